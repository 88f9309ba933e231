#pragma once
// What the game fixes about the content server: its paths under the base URL
// and where each file is kept on the device. The server only ever receives
// plain GETs; files are stored byte for byte as served.
#include <optional>
#include <string>

namespace tempodash {

class ContentServer {
 public:
  static constexpr const char* kVersionPath = "/TempoDash/conf/version_v2.json";
  static constexpr const char* kSongListPath = "/TempoDash/conf/SongList_v2.json";
  static constexpr const char* kDailySongListPath = "/TempoDash/conf/DailySongList.json";
  static constexpr const char* kLevelFolder = "/TempoDash/level/";
  static constexpr const char* kAuditionFolder = "/music/audition/";
  // Path, size and digest of every other file the server holds; the version
  // file carries its digest as "manifestmd5".
  static constexpr const char* kManifestPath = "/TempoDash/conf/manifest.json";

  // True for a song name that can be used as one path component or URL
  // segment: not empty, not "." or "..", no separators, no control
  // characters. A name from the server that fails this must never reach a
  // file path.
  static bool IsSafeName(const std::string& name);
  // Full URLs and device paths of a song's files.
  static std::string NoteFileUrl(const std::string& songName);
  static std::string TerrainFileUrl(const std::string& songName);
  static std::string PreviewUrl(const std::string& songName);
  static std::string NoteFileDevicePath(const std::string& songName);
  static std::string TerrainFileDevicePath(const std::string& songName);
  static std::string PreviewDevicePath(const std::string& songName);
  // Where a song's audio is kept: songName.mp3 in the data folder, as
  // downloaded; the player's own songs that did not come as MP3 are kept as
  // songName.wav, which is taken when it is there and the MP3 is not.
  static std::string AudioDevicePath(const std::string& songName);
  // Percent-encodes what a URL path segment cannot carry as is (spaces and the like).
  static std::string EscapePathSegment(const std::string& segment);
  // "%20" and the like back to bytes, as a static server does before it looks
  // for the file; empty on a malformed escape.
  static std::optional<std::string> UnescapePath(const std::string& text);
};

}  // namespace tempodash
