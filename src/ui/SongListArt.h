#pragma once
// The song list's icons and the round cover look, painted in code as small
// anti-aliased pictures: stars of the three grades, the heart, the play
// triangle, the leaderboard podium, the preview note and pause bars, and the
// default cover. Registered once as picture sprites under "SongList/...".
#include <memory>
#include <string>

#include "engine/graphics/Material.h"

namespace tempodash {

class SongListArt {
 public:
  static constexpr const char* kStarEmpty = "SongList/starEmpty";
  static constexpr const char* kStar = "SongList/star";
  static constexpr const char* kStarFull = "SongList/starFull";  // first tier complete
  static constexpr const char* kStarSecond = "SongList/starSecond";  // second tier (crowns)
  static constexpr const char* kHeartOff = "SongList/heartOff";
  static constexpr const char* kHeartOn = "SongList/heartOn";
  static constexpr const char* kPlay = "SongList/play";
  static constexpr const char* kRank = "SongList/rank";
  static constexpr const char* kListen = "SongList/listen";
  static constexpr const char* kPause = "SongList/pause";
  static constexpr const char* kCoin = "SongList/coin";
  static constexpr const char* kDefaultCover = "SongList/defaultCover";

  // Idempotent.
  static void RegisterSprites();
  // The cover cut to a disc with a faint rim (the row spins it while its preview plays).
  static void RoundCover(engine::Texture& cover);
  // The cover picture at `path` made round, or null when the file is broken: an 8-pixel picture
  // is what a failed image fetch leaves behind, and an undecodable file is as broken. With
  // `deleteBroken` a broken device copy is deleted, so that it is fetched again.
  static std::shared_ptr<engine::Texture> LoadCover(const std::string& path, bool deleteBroken);
  // Puts the cover at `path` in place of the picture `held` names (one loaded from a file, freed
  // here) and returns the sprite to show: the new cover, registered under `prefix` and a number and
  // kept in `held`, or `fallback` when the file is broken.
  static std::string SwapCover(std::string& held, const std::string& path, bool deleteBroken, const std::string& prefix,
                               const std::string& fallback);
  // Frees the picture `held` names, if any.
  static void ReleaseCover(std::string& held);

  // Where song `songId`'s cover is kept on the device once fetched.
  static std::string CoverFile(int songId);
  // Where its cover comes from: the game's own picture (loaded round, its
  // sprite in `sprite`), else the device copy at `file`, else nowhere yet:
  // the caller fetches it from the song's address to `file`.
  struct CoverSource {
    enum class Kind { BuiltIn, OnDevice, ToFetch } kind;
    std::string sprite;
    std::string file;
  };
  static CoverSource FindCover(int songId);
};

}  // namespace tempodash
