/*
 * Maps the names used in code to clip names, which often differ: hit plays "note" and btn plays
 * "tap". Renaming a constant changes nothing at run time, while changing its string asks for
 * another clip. AllClips is built from the constants, so they must be declared above it. A new
 * distinct clip needs an entry there and a larger array size: an entry too many does not compile,
 * and a size too large leaves null pointers at the end.
 */
#pragma once
// Names of the sound clips played through the audio manager ("Sounds/" + name).
#include <array>

namespace tempodash {

struct MusicName {
  static constexpr const char* bgm = "mainBGM";
  static constexpr const char* btn = "tap";
  static constexpr const char* start = "start";
  static constexpr const char* unlock = "unlock_song";
  static constexpr const char* popIn = "popIn";
  static constexpr const char* popOut = "popOut";
  static constexpr const char* getStar = "getStar";
  static constexpr const char* fullCombo = "fullCombo";
  static constexpr const char* complete = "complete";
  static constexpr const char* completeEndless = "completeEndless";
  static constexpr const char* error = "error";
  static constexpr const char* getgold = "getCash";
  static constexpr const char* getEnergy = "getEnergy";
  static constexpr const char* star_01 = "star_01";
  static constexpr const char* star_03 = "star_03";
  static constexpr const char* hitStar = "star";
  static constexpr const char* bomb = "bomb";
  static constexpr const char* typeFour_2 = "passGold4_2";
  static constexpr const char* miss = "miss";
  static constexpr const char* pay = "pay";
  // Shares its clip with getgold, so AllClips lists "getCash" once, through getgold, and has 28
  // entries for 29 constants.
  static constexpr const char* brokeCoin = "getCash";
  static constexpr const char* fever = "fever";
  static constexpr const char* landing = "landing";
  static constexpr const char* hit = "note";
  static constexpr const char* fall = "fall";
  static constexpr const char* dead = "dead";
  static constexpr const char* fireworks = "fireworks";
  static constexpr const char* drift = "drift";
  static constexpr const char* star_02 = "star_02";

  // Every distinct clip name, for content builds and preloading.
  static constexpr std::array<const char*, 28> AllClips{
      bgm,   btn,     start,     unlock,  popIn,   popOut,    getStar, fullCombo,  complete, completeEndless,
      error, getgold, getEnergy, star_01, star_03, hitStar,   bomb,    typeFour_2, miss,     pay,
      fever, landing, hit,       fall,    dead,    fireworks, drift,   star_02};
};

}  // namespace tempodash
