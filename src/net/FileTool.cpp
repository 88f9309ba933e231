/*
 * Fetches single files, audio clips and pictures as coroutines, and offers helpers for paths and
 * folders. A web fetch sends its request through WebClient and suspends until the answer is in;
 * clips and pictures can also come straight from a local path. Failures are logged rather than
 * thrown, and DownLoadFile and GetAudioClipFromPatch pass them on to their callback as well. The
 * two folder functions share Walk and differ in how they filter names and what they do with each
 * file.
 */
#include "net/FileTool.h"

#include <filesystem>
#include <fstream>

#include "core/ContentServer.h"
#include "core/MD5Utils.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/util/Log.h"
#include "engine/web/WebClient.h"

namespace tempodash::LumetraTools {

namespace fs = std::filesystem;

namespace {
// Compares whole path components: "a/../b" is refused, while "a..b/c" passes.
bool HasParentStep(const fs::path& p) {
  for (auto& part : p)
    if (part == "..") return true;
  return false;
}
}  // namespace

std::string FileTool::MediaUrl(const std::string& url) { return url.rfind("http", 0) == 0 ? url : "file://" + url; }

// The strings and callbacks are taken by value because the routine outlives the call that starts
// it and needs its own copies after each suspension.
engine::Routine FileTool::DownLoadFile(std::string url, std::string savePath, std::function<void(bool)> complete,
                                       std::function<void(float)> progress) {
  if (savePath.empty() || HasParentStep(savePath)) {
    engine::Log::Debug("down fail:" + engine::WebRequest::ForLog(url) + "   unsafe save path");
    if (complete) complete(false);
    co_return;
  }
  CreatFilePath(savePath);
  auto op = engine::WebClient::Current().Send(
      engine::WebRequest::Get(url).SetTimeout(kTimeOutSeconds * 1000).SetMaxBody(kMaxBodyBytes));
  co_await engine::WaitForWebRequest(op);
  const engine::WebResponse& r = op->response();
  if (!r.ok()) {
    engine::Log::Debug("down fail:" + engine::WebRequest::ForLog(url) + "   " + r.error);
    if (complete) complete(false);
    co_return;
  }
  const std::string& body = r.body;
  // Blocks go to a sibling ".temp" file, so a routine stopped between frames leaves savePath as it
  // was.
  const fs::path temp = savePath + ".temp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  // A body of 50000 bytes is written as 20480, 20480 and 9040 over three frames, with progress at
  // about 0.41, 0.82 and 1. An empty body skips the loop, reports no progress and still yields an
  // empty file.
  while (out && written < body.size()) {
    size_t n = std::min(kWriteBlock, body.size() - written);
    out.write(body.data() + written, static_cast<std::streamsize>(n));
    written += n;
    if (progress) progress(static_cast<float>(static_cast<double>(written) / static_cast<double>(body.size())));
    co_await engine::NextFrame();
  }
  // Closing flushes what the stream still buffers and can itself fail, so the stream is tested,
  // and the file renamed, only afterwards.
  out.close();
  std::error_code ec;
  if (!out.fail()) fs::rename(temp, savePath, ec);
  if (out.fail() || ec) {
    fs::remove(temp, ec);
    engine::Log::Debug("down fail:" + engine::WebRequest::ForLog(url) + "   cannot write the file");
    if (complete) complete(false);
    co_return;
  }
  if (complete) complete(true);
}

engine::Routine FileTool::GetAudioClipFromPatch(std::string url,
                                                std::function<void(std::shared_ptr<engine::AudioClip>)> CompleteEvent) {
  std::string media = MediaUrl(url);
  engine::Log::Debug("audio: " + engine::WebRequest::ForLog(media));
  std::shared_ptr<engine::AudioClip> clip;
  std::string error;
  if (media.rfind("file://", 0) == 0) {
    fs::path file = media.substr(7);
    std::error_code ec;
    if (!fs::exists(file, ec)) error = "no such file";
    else if (!(clip = engine::AudioClip::FromFile(file, file.stem().string()))) error = "not an audio file";
  } else {
    // Fetched clips are kept in a cache folder: a clip plays from its file.
    fs::path cache = fs::path(engine::Application::persistentDataPath()) / "WebCache" /
                     (MD5Utils::GetMD5HashFromBytes(media) + ".mp3");
    // The file is named by the MD5 of the URL, so the same URL maps to the same cache file. The
    // request is sent on every call; nothing here looks for an earlier copy first.
    auto op = engine::WebClient::Current().Send(
        engine::WebRequest::Get(media).SetTimeout(kTimeOutSeconds * 1000).SetMaxBody(kMaxAudioBytes).SaveTo(cache));
    co_await engine::WaitForWebRequest(op);
    if (!op->response().ok()) error = op->response().error.empty() ? "no answer" : op->response().error;
    else if (!(clip = engine::AudioClip::FromFile(cache, fs::path(url).stem().string()))) error = "not an audio file";
  }
  // Both branches end here, so a failed load is logged once and the callback then receives the
  // null clip.
  if (!clip) engine::Log::Error("读取音频失败:" + error);
  if (CompleteEvent) CompleteEvent(clip);
}

engine::Routine FileTool::IEGetSprite2dFromUrl(std::string url, std::function<void(const engine::Sprite&)> result) {
  if (url.empty()) {
    engine::Log::Debug("URL is nothing.");
    co_return;
  }
  std::string bytes;
  if (url.rfind("http", 0) != 0) {
    std::error_code ec;
    if (!fs::is_regular_file(url, ec)) {
      engine::Log::Debug("URL is not Exists.");
      co_return;
    }
    // Yields a frame before the read, which blocks the thread until the whole file is in memory.
    co_await engine::NextFrame();
    std::optional<std::string> read = engine::FileUtil::ReadAll(url);
    if (!read) {
      engine::Log::Debug("==error message cannot read the file");
      co_return;
    }
    bytes = std::move(*read);
  } else {
    auto op = engine::WebClient::Current().Send(
        engine::WebRequest::Get(url).SetTimeout(kTimeOutSeconds * 1000).SetMaxBody(kMaxBodyBytes));
    co_await engine::WaitForWebRequest(op);
    if (!op->response().ok()) {
      engine::Log::Debug("==error message" + op->response().error);
      co_return;
    }
    bytes = op->response().body;
  }
  std::shared_ptr<engine::Texture> texture = engine::SpriteLoader::Decode(bytes);
  if (!texture) {
    engine::Log::Debug("==error message not a picture");
    co_return;
  }
  // The sprite is named after the last path component: "pics/b.png" gives "b.png".
  engine::Sprite sprite = engine::SpriteLoader::FromTexture(fs::path(url).filename().string(), std::move(texture));
  if (result) result(sprite);
}

void FileTool::CreatFilePath(const std::string& filepath) {
  fs::path parent = fs::path(filepath).parent_path();
  // A bare file name has no parent folder, so there is nothing to create.
  if (parent.empty()) return;
  std::error_code ec;
  // Errors are swallowed in ec; the caller notices a missing folder when opening the file fails.
  fs::create_directories(parent, ec);
}

std::string FileTool::RemoveExpandName(const std::string& name) {
  auto dot = name.rfind('.');
  auto slash = name.find_last_of("/\\");
  // A dot before the last separator belongs to a folder, so "v1.2/song" is returned unchanged.
  // Only the last extension goes: "a.tar.gz" becomes "a.tar".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

namespace {
// Files of `dir` in listing order, then each subfolder in turn.
void Walk(const fs::path& dir, const std::function<void(const fs::path&)>& onFile) {
  // With the error code, a folder that cannot be opened is walked as if it were empty instead of
  // throwing.
  std::error_code ec;
  std::vector<fs::path> subdirs;
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_directory(ec)) subdirs.push_back(entry.path());
    else if (entry.is_regular_file(ec)) onFile(entry.path());
  }
  for (auto& d : subdirs) Walk(d, onFile);
}
bool EndsWith(const std::string& s, const std::string& tail) {
  // The length test comes first because the unsigned subtraction would wrap for a string shorter
  // than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::vector<std::string> FileTool::GetAllFileNamesByPath(const std::string& path,
                                                         const std::vector<std::string>* expandNames) {
  std::vector<std::string> out;
  Walk(path, [&](const fs::path& file) {
    std::string name = file.filename().string();
    // Extensions are given without their dot: "mp3" accepts "a.mp3" but not "amp3". The comparison
    // is case-sensitive, so "a.MP3" fails.
    bool pass = false;
    if (!expandNames) pass = true;
    else if (expandNames->empty()) pass = name.find('.') == std::string::npos;
    else
      for (auto& ext : *expandNames) pass = pass || EndsWith(name, "." + ext);
    if (pass) out.push_back(file.string());
  });
  return out;
}

void FileTool::RecursionFileExecute(const std::string& path, const std::string* expandName,
                                    const FileExecuteHandle& handle) {
  Walk(path, [&](const fs::path& file) {
    if (expandName && !EndsWith(file.filename().string(), "." + *expandName)) return;
    // The try block wraps a single file, so a handler that throws a standard exception is logged
    // and the walk goes on with the next one.
    try {
      handle(file.string());
    } catch (const std::exception& e) {
      engine::Log::Error("RecursionFileExecute Error :" + path + " Exception:" + e.what());
    }
  });
}

std::string FileTool::SafePathInFolder(const std::string& folder, const std::string& fileName) {
  // An empty result means the name was refused, so callers must test for it before using the path.
  if (!ContentServer::IsSafeName(fileName)) return {};
  return (fs::path(folder) / fileName).string();
}

}  // namespace tempodash::LumetraTools
