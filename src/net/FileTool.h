#pragma once
// One-off fetches for the screens and the file helpers they share. The fetches
// are routines: the caller starts them on one of its behaviours
// (StartCoroutine) and they stop when that behaviour is disabled or destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
struct Sprite;
}  // namespace engine

namespace tempodash::LumetraTools {

using FileExecuteHandle = std::function<void(const std::string& filePath)>;

class FileTool {
 public:
  static constexpr int kTimeOutSeconds = 30;
  static constexpr size_t kWriteBlock = 20480;
  // The most a one-off fetch (a promotion file, a picture) may weigh: it is
  // held in memory whole before it is written or decoded.
  static constexpr int64_t kMaxBodyBytes = 16 * 1024 * 1024;
  // A fetched song goes to disk as it arrives; this only stops an endless answer.
  static constexpr int64_t kMaxAudioBytes = 256 * 1024 * 1024;

  // Fetches `url` into `savePath`, spreading the disk writes over frames (one
  // block per frame). The file appears under its name only once complete; a
  // failed fetch leaves an existing file untouched. Either callback may be empty.
  static engine::Routine DownLoadFile(std::string url, std::string savePath,
                                      std::function<void(bool)> OnDownloadCompleteEvent,
                                      std::function<void(float)> OnDownloadProgressEvent);
  // Loads an MP3 clip from a local path or an http(s) URL; calls back exactly
  // once, with null on failure.
  static engine::Routine GetAudioClipFromPatch(std::string url,
                                               std::function<void(std::shared_ptr<engine::AudioClip>)> CompleteEvent);

  // Loads a PNG or JPEG from a local path or an http(s) URL as an unregistered
  // sprite covering the whole picture; calls back only on success.
  static engine::Routine IEGetSprite2dFromUrl(std::string url, std::function<void(const engine::Sprite&)> result);

  static void CreatFilePath(const std::string& filepath);
  static std::string RemoveExpandName(const std::string& name);
  // Every file below `path`, depth first: a folder's files, then its subfolders.
  // `expandNames` null: every file; empty: only names without a "."; else the
  // names ending in "." + one of them.
  static std::vector<std::string> GetAllFileNamesByPath(const std::string& path,
                                                        const std::vector<std::string>* expandNames);
  static void RecursionFileExecute(const std::string& path, const std::string* expandName,
                                   const FileExecuteHandle& handle);
  // folder + "/" + fileName when fileName is a plain name that stays in the
  // folder (see ContentServer::IsSafeName); "" otherwise. Names that come
  // from a server go through this before they touch the disk.
  static std::string SafePathInFolder(const std::string& folder, const std::string& fileName);
  // "file://" + path for a local path; http(s) URLs unchanged.
  static std::string MediaUrl(const std::string& url);
};

}  // namespace tempodash::LumetraTools
