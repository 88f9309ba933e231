#pragma once
// pack-server: lays out a content-server tree from the built resources, ready
// for any static web server. The tree's root is the content server's base URL:
//   TempoDash/conf/version_v2.json       version, song list digests, update flag
//   TempoDash/conf/SongList_v2.json      the encrypted song list, byte for byte
//   TempoDash/conf/DailySongList.json    the encrypted daily song list
//   TempoDash/conf/manifest.json         size and MD5 of every file above and below;
//                                        the version file's "manifestmd5" is its digest
//   TempoDash/level/<Name>-hard.json     every listed song's encrypted level files
//   TempoDash/level/<Name>-terrain.json
//   music/audition/<Name>.mp3            previews
//   <path of SongUrl> and <path of ImgUrl>  each song's full audio and picture
//   Promotion/...                        the promotion server's folder (promo-art's
//                                        output), the game's default promotion address
// Everything is planned before anything is written, so a song list that would
// make a path leave the tree is refused without touching OUT.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tempodash::tools {

class ContentTool;

class ServerPack {
 public:
  struct Options {
    std::filesystem::path resources;  // the build's resources folder
    std::filesystem::path previews;  // preview clips; empty: resources/Audition
    std::filesystem::path promotion;  // promotion folder; empty: "promotion" beside the resources
    std::filesystem::path out;
    std::string baseUrl;  // where the tree will be served; song URLs below it become files
    std::string appVersion;  // "version" of the version file
    bool update = false;  // "update": "true" asks players to update
  };

  explicit ServerPack(Options options);
  // Plans the tree; false with error() set when the inputs are unusable.
  bool Plan();
  // Writes the planned files; false with error() set on a write failure.
  bool Write();

  const std::vector<std::string>& warnings() const { return warnings_; }
  const std::string& error() const { return error_; }
  size_t fileCount() const { return files_.size(); }

  static void Register(ContentTool& tool);

 private:
  struct Song {
    std::string name;
    int songId = 0;
    std::string songUrl;
    std::string imgUrl;
  };
  // A planned file: bytes made here, or a copy of a built file.
  struct Planned {
    std::string bytes;
    std::filesystem::path source;
  };

  static constexpr const char* kPromotionFolder = "Promotion/";
  bool AddPromotion();
  // The manifest of every file planned so far, added to the plan.
  bool PlanManifest(std::string& text);
  bool AddList(const std::string& resource, const std::string& servedPath, std::string& digest);
  bool AddSong(const Song& song);
  // The path under OUT that `url` names; empty when the URL is empty or not
  // below the base URL. False (error set) when it would leave the tree.
  bool UrlPath(const std::string& url, const std::string& what, const std::string& songName, std::string& path);
  bool Add(const std::string& path, Planned file);
  std::optional<std::filesystem::path> Find(const std::filesystem::path& dir, const std::string& stem,
                                            const std::string& extension) const;
  void Warn(std::string message);
  bool Fail(std::string message);

  Options options_;
  std::map<std::string, Planned> files_;  // path under OUT -> file
  std::vector<Song> songs_;
  std::vector<std::string> warnings_;
  std::string error_;
};

}  // namespace tempodash::tools
