/*
 * Builds a servable folder tree in two phases: planning fills a map from served path to content,
 * and writing puts that map on disk. Both song lists are decrypted to collect names, ids and URLs,
 * which decide the level, preview, audio and picture files to look up, while the lists themselves
 * go out as their encrypted bytes. Absent song files become warnings; conflicting or unusable
 * paths stop the plan through a shared error string. Writing expects a successful plan, and the
 * version file is composed last because it carries digests of the lists and the manifest.
 */
#include "tools/ServerPack.h"

#include <algorithm>
#include <ostream>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "net/ContentManifest.h"
#include "tempodash/BuildSettings.h"
#include "tools/ContentTool.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

// Drops the leading "/" of a server path constant.
std::string Rel(const char* serverPath) { return std::string(serverPath).substr(1); }

// Removes every trailing slash, so "BASE//" becomes "BASE". UrlPath adds one slash of its own when
// it compares prefixes, and a slash left here would make ordinary song URLs miss that prefix.
std::string TrimSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

ServerPack::ServerPack(Options options) : options_(std::move(options)) {
  options_.baseUrl = TrimSlashes(options_.baseUrl);
}

void ServerPack::Warn(std::string message) {
  if (std::find(warnings_.begin(), warnings_.end(), message) == warnings_.end())
    warnings_.push_back(std::move(message));
}

bool ServerPack::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Tries the exact name first, then any file with the same stem. The caller picks the served path
// itself, so a source with another extension does not change where it is served.
std::optional<fs::path> ServerPack::Find(const fs::path& dir, const std::string& stem,
                                         const std::string& extension) const {
  std::error_code ec;
  if (fs::is_regular_file(dir / (stem + extension), ec)) return dir / (stem + extension);
  // Any other extension, as the game's resource lookup allows; the first name wins.
  std::vector<fs::path> matches;
  if (fs::is_directory(dir, ec))
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && it->path().stem() == stem) matches.push_back(it->path());
  if (matches.empty()) return std::nullopt;
  // Directory iteration order is unspecified, so taking the smallest path keeps the choice the
  // same from run to run.
  return *std::min_element(matches.begin(), matches.end());
}

// Accepts a path twice when both plans agree. Copies are compared by source path and generated
// files by bytes, so two equal files in different places still count as a conflict.
bool ServerPack::Add(const std::string& path, Planned file) {
  auto [it, added] = files_.emplace(path, file);
  if (added) return true;
  bool same = it->second.source.empty() ? it->second.bytes == file.bytes && file.source.empty()
                                        : it->second.source == file.source;
  if (same) return true;
  return Fail("refusing to serve two different files at " + path);
}

// Plans one encrypted list and appends its songs to songs_. A missing list is a warning and still
// a success, with digest left as the caller passed it.
bool ServerPack::AddList(const std::string& resource, const std::string& servedPath, std::string& digest) {
  auto file = Find(options_.resources / "GameData", resource, ".json");
  if (!file) {
    Warn("no built GameData/" + resource + "; " + servedPath + " is left out");
    return true;
  }
  auto bytes = engine::FileUtil::ReadAll(*file);
  if (!bytes) return Fail("cannot read " + file->string());
  Json list;
  try {
    list = JsonText::Parse(AESUtils::AESDecrypt(*bytes, GameConfig::aesKey()));
  } catch (const std::exception& e) {
    return Fail(file->string() + " does not open with the data-file key: " + e.what());
  }
  if (!list.is_array()) return Fail(file->string() + " is not a list of song records");
  for (const Json& record : list) {
    if (!(record.is_array() || record.is_object()) || record.size() < 17)
      return Fail(file->string() + " holds a song record with fewer than 17 values");
    std::vector<Json> values;
    for (const Json& v : record) values.push_back(v);
    Song song;
    try {
      // The last three digits form the id that names the picture: a cell of "2017" gives 17, so
      // AddSong looks for Pictures/17. The songlist command reduces ids the same way.
      song.songId = std::stoi(JsonText::CellText(values[0])) % 1000;
      song.name = JsonText::CellText(values[1]);
      song.songUrl = JsonText::CellText(values[6]);
      song.imgUrl = JsonText::CellText(values[8]);
    } catch (const std::exception& e) {
      return Fail(file->string() + " holds an unreadable song record: " + e.what());
    }
    // The name is later joined into level, preview and audio paths, so it is checked before the
    // song is kept.
    if (!ContentServer::IsSafeName(song.name))
      return Fail("refusing song name \"" + song.name + "\" from " + file->string() +
                  ": it cannot be used as a file name");
    songs_.push_back(song);
  }
  // The digest covers the encrypted bytes as served, not the decoded text, and must be taken
  // before the next statement moves them away.
  digest = MD5Utils::GetMD5HashFromBytes(*bytes);
  return Add(servedPath, {std::move(*bytes), {}});
}

// A true result with an empty path means there is nothing to place, so callers must test the path
// as well. With base "BASE", "BASE/music/Song.mp3" gives "music/Song.mp3".
bool ServerPack::UrlPath(const std::string& url, const std::string& what, const std::string& songName,
                         std::string& path) {
  path.clear();
  if (url.empty()) return true;
  // The added slash keeps "BASE2/x" from counting as below "BASE".
  const std::string prefix = options_.baseUrl + "/";
  if (url.rfind(prefix, 0) != 0) {
    Warn("the " + what + " of " + songName + " is not below " + options_.baseUrl + " (" + url + "); left out");
    return true;
  }
  std::string rest = url.substr(prefix.size());
  if (rest.find_first_of("?#") != std::string::npos)
    return Fail("refusing the " + what + " URL of " + songName + ": a served file takes no query (" + url + ")");
  size_t start = 0;
  // The <= lets a trailing slash produce a last, empty segment that is checked like the others:
  // for "a/" the second pass starts at 2, equal to the size.
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    if (slash == std::string::npos) slash = rest.size();
    // Decoding comes before the check, so the name tested is the one that ends up in the path.
    auto segment = ContentServer::UnescapePath(rest.substr(start, slash - start));
    if (!segment || !ContentServer::IsSafeName(*segment))
      return Fail("refusing the " + what + " URL of " + songName + ": its path would leave the tree (" + url + ")");
    path += (path.empty() ? "" : "/") + *segment;
    start = slash + 1;
  }
  // The lists, level files and previews have fixed places; a song's URL must
  // not point into them, or its file would replace one of theirs.
  for (const char* folder :
       {ContentServer::kVersionPath, ContentServer::kLevelFolder, ContentServer::kAuditionFolder}) {
    std::string reserved = Rel(folder);
    // A constant that names a file is cut back to its folder, so "a/b.json" reserves all of "a/".
    if (reserved.back() != '/') reserved = reserved.substr(0, reserved.rfind('/') + 1);
    if (path.rfind(reserved, 0) == 0)
      return Fail("refusing the " + what + " URL of " + songName + ": it points into " + reserved + " (" + url + ")");
  }
  return true;
}

bool ServerPack::AddSong(const Song& song) {
  const std::string& n = song.name;
  // The URLs are checked whether or not their files are built: a list that
  // names a path outside the tree is refused as a whole.
  std::string audioPath, picturePath;
  if (!UrlPath(song.songUrl, "audio", n, audioPath) || !UrlPath(song.imgUrl, "picture", n, picturePath)) return false;
  for (const char* kind : {"-hard", "-terrain"}) {
    if (auto level = Find(options_.resources / "Level", n + kind, ".json")) {
      if (!Add(Rel(ContentServer::kLevelFolder) + n + kind + ".json", {{}, *level})) return false;
    } else {
      Warn("no built level file Level/" + n + kind + "; left out");
    }
  }
  // Without a preview folder the clips come from Songs under the resources, the subfolder name
  // synth-all uses for its previews.
  const fs::path previews = options_.previews.empty() ? options_.resources / "Songs" : options_.previews;
  if (auto preview = Find(previews, n, ".mp3")) {
    if (!Add(Rel(ContentServer::kAuditionFolder) + n + ".mp3", {{}, *preview})) return false;
  } else {
    Warn("no preview " + (previews / (n + ".mp3")).string() + "; left out");
  }
  if (!audioPath.empty()) {
    // The source is found by song name while its place comes from the URL, so the two names may
    // differ. Two songs whose URLs give one path fail in Add unless they share the source.
    if (auto audio = Find(options_.resources / "Musics", n, ".mp3")) {
      if (!Add(audioPath, {{}, *audio})) return false;
    } else {
      Warn("no built audio Musics/" + n + "; left out");
    }
  }
  if (!picturePath.empty()) {
    const std::string id = std::to_string(song.songId);
    if (auto picture = Find(options_.resources / "Pictures", id, ".png")) {
      if (!Add(picturePath, {{}, *picture})) return false;
    } else {
      Warn("no built picture Pictures/" + id + " for " + n + "; left out");
    }
  }
  return true;
}

bool ServerPack::AddPromotion() {
  const fs::path dir = options_.promotion.empty() ? options_.resources.parent_path() / "promotion" : options_.promotion;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    // Only a folder asked for by name must be there; a tree without promotion art serves none.
    if (!options_.promotion.empty()) return Fail("no promotion folder at " + dir.string());
    return true;
  }
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // The generic form uses forward slashes on every platform, matching the other keys of the
    // plan.
    const std::string rel = fs::relative(it->path(), dir, ec).generic_string();
    if (ec || rel.empty() || rel.rfind("..", 0) == 0) continue;
    if (!Add(std::string(kPromotionFolder) + rel, {{}, it->path()})) return false;
  }
  return true;
}

// Must run after every other file except the version file is planned, because the entries are a
// snapshot of files_. The version file holds this manifest's digest, so listing it here would be
// circular.
bool ServerPack::PlanManifest(std::string& text) {
  std::map<std::string, ContentManifest::Entry> entries;
  for (const auto& [path, file] : files_) {
    ContentManifest::Entry& e = entries[path];
    if (file.source.empty()) {
      e.size = static_cast<int64_t>(file.bytes.size());
      e.md5 = MD5Utils::GetMD5HashFromBytes(file.bytes);
      continue;
    }
    std::error_code ec;
    // Size and digest are taken from the source now, but Write reads it again, so sources must
    // stay unchanged between the two phases.
    e.size = static_cast<int64_t>(fs::file_size(file.source, ec));
    if (ec) return Fail("cannot read " + file.source.string());
    try {
      e.md5 = MD5Utils::GetMD5HashFromFile(file.source.string());
    } catch (const std::exception& ex) {
      return Fail("cannot read " + file.source.string() + ": " + ex.what());
    }
  }
  text = ContentManifest::Write(entries);
  return Add(Rel(ContentServer::kManifestPath), {text, {}});
}

// Starts from an empty plan, so it can be called again. The order matters: the lists supply the
// songs, the songs supply their files, the manifest covers all of those, and the version file
// needs the manifest's digest.
bool ServerPack::Plan() {
  files_.clear();
  songs_.clear();
  warnings_.clear();
  std::error_code ec;
  if (!fs::is_directory(options_.resources, ec)) return Fail("no resources folder at " + options_.resources.string());
  std::string md5, dailyMd5;
  if (!AddList("SongList_v2", Rel(ContentServer::kSongListPath), md5)) return false;
  if (!AddList("DailySongList", Rel(ContentServer::kDailySongListPath), dailyMd5)) return false;
  // A daily song is usually also in the song list; its files are planned once
  // (Add accepts the same file twice) and its warnings given once.
  for (const Song& song : songs_)
    if (!AddSong(song)) return false;
  if (!AddPromotion()) return false;
  // The legal texts, where the terms panel links on the content server (when built).
  for (const char* text : {"protocol/tos.txt", "protocol/privacy.txt"}) {
    const fs::path source = options_.resources / text;
    // Served under the same relative path as in the resources; a text that is not built is skipped
    // without a warning.
    if (fs::is_regular_file(source, ec) && !Add(text, {{}, source})) return false;
  }
  std::string manifest;
  if (!PlanManifest(manifest)) return false;
  Json version = Json::object();
  version["version"] = options_.appVersion;
  // Stays empty when the list was not built, as AddList then leaves it untouched.
  version["md5"] = md5;
  version["dailysongmd5"] = dailyMd5;
  version["update"] = options_.update ? "true" : "false";
  version["manifestmd5"] = MD5Utils::GetMD5HashFromBytes(manifest);
  return Add(Rel(ContentServer::kVersionPath), {version.dump(2) + "\n", {}});
}

// Stops at the first failure and leaves the files already written. Because the version file comes
// last, a failure before it leaves an existing version file as it was.
bool ServerPack::Write() {
  const fs::path root = fs::weakly_canonical(options_.out);
  // Songs' files first, then the lists and the manifest, then the version file:
  // a server that is live while the tree is refreshed never announces a list
  // before its files.
  auto rank = [](const std::string& path) {
    if (path == Rel(ContentServer::kVersionPath)) return 2;
    if (path == Rel(ContentServer::kManifestPath)) return 1;
    if (path == Rel(ContentServer::kSongListPath) || path == Rel(ContentServer::kDailySongListPath)) return 1;
    return 0;
  };
  std::vector<const std::pair<const std::string, Planned>*> order;
  for (const auto& entry : files_) order.push_back(&entry);
  // A stable sort keeps the map's path order within each rank, so the write order is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return rank(a->first) < rank(b->first); });
  for (const auto* entry : order) {
    const auto& [path, file] = *entry;
    fs::path target = (root / path).lexically_normal();
    // Every path was checked when planned; this catches a planning slip.
    auto [end, _] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    // The comparison goes component by component, so a sibling such as "out2" does not pass for
    // "out"; the target is inside when all of root's components matched.
    if (end != root.end()) return Fail("refusing to write outside the tree: " + path);
    std::string bytes = file.bytes;
    if (!file.source.empty()) {
      auto copied = engine::FileUtil::ReadAll(file.source);
      if (!copied) return Fail("cannot read " + file.source.string());
      bytes = std::move(*copied);
    }
    if (!engine::FileUtil::WriteAtomic(target, bytes)) return Fail("cannot write " + target.string());
  }
  return true;
}

namespace {

int PackServer(const Args& args, CommandIO& io) {
  OptionParser parser({"--resources", "--previews", "--promotion", "--base-url", "--app-version"}, {"--update"});
  std::string error;
  if (!parser.Parse(args, error) || parser.positional().size() != 1) {
    io.err << "tempodash-content: " << (error.empty() ? "pack-server needs OUT" : error) << "\n";
    return 2;
  }
  ServerPack::Options options;
  options.out = parser.positional()[0];
  options.resources = parser.Value("--resources", Settings::Get().resourcesDir);
  options.previews = parser.Value("--previews");
  options.promotion = parser.Value("--promotion");
  options.baseUrl = parser.Value("--base-url", Settings::Get().contentUrl);
  options.appVersion = parser.Value("--app-version", build::kAppVersion);
  options.update = parser.Has("--update");
  ServerPack pack(options);
  bool ok = pack.Plan();
  // Warnings are printed even when planning failed, ahead of the error itself.
  for (const std::string& w : pack.warnings()) io.err << "tempodash-content: warning: " << w << "\n";
  if (ok) ok = pack.Write();
  if (!ok) {
    io.err << "tempodash-content: pack-server: " << pack.error() << "\n";
    return 1;
  }
  io.out << "packed " << pack.fileCount() << " files into " << options.out.string() << "\n";
  return 0;
}

}  // namespace

void ServerPack::Register(ContentTool& tool) {
  tool.Add(
      "pack-server",
      "pack-server [--resources DIR] [--previews DIR] [--promotion DIR] [--base-url URL] [--app-version V] [--update] OUT",
      PackServer);
}

}  // namespace tempodash::tools
