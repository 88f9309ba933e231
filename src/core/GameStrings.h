#pragma once
// Short messages the player sees in the tip panel.
namespace tempodash {

struct GameStrings {
  static constexpr const char* checkNetworke = "Please check your network!";
  static constexpr const char* unlimited = "Max";
  static constexpr const char* updateVersion = "Please update your app version!";
  static constexpr const char* lackofCoin = "Lack of cash.";
  static constexpr const char* energyFull = "Energy is full.";
  static constexpr const char* levelUnusable = "This song's level cannot be played.";
};

}  // namespace tempodash
