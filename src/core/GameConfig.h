#pragma once
// The game's fixed values: balance numbers, record defaults, content-server
// paths, device paths and the car material table. Server addresses, keys and
// ids are deployment settings (Settings); the getters here read them.
#include <array>
#include <string>

namespace tempodash {

class GameConfig {
 public:
  static constexpr int dePower = 11;
  static constexpr int addVideoCoin = 60;
  static constexpr int defaultCoin = 0;
  static constexpr int maxTheme = 12;
  static constexpr int deThemeID = 1;
  static constexpr float reviveTime = 5.0f;
  static constexpr int reviveCoin = 100;
  static constexpr float deSensitivity = 0.0f;
  static constexpr float maxSensitivity = 1.0f;
  static constexpr int deVibration = 20;
  static constexpr int maxVibration = 100;
  static constexpr float deBgmVolume = 0.5f;
  static constexpr float deSoundsVolume = 0.5f;
  static constexpr int deRankNum = 100;
  static constexpr int unlockMatchNum = 20;
  static constexpr const char* myLocalId = "8888";

  // Deployment settings.
  static const std::string& aesKey();
  static const std::string& PaintAesKey();
  static const std::string& packName();
  static const std::string& packName_ios();
  static const std::string& appid_ios();
  static const std::string& umengKey_android();
  static const std::string& umengKey_ios();

  // Content server: the base URL followed by the path.
  static std::string versionURL();
  static std::string songlistURL();
  static std::string dailySongURL();
  static std::string songLevelURL();
  static std::string auditionSongURL();

  // Built-in resources.
  static constexpr const char* songlistLocalPatch = "GameData/SongList_v2";
  static constexpr const char* dailySongLocalPatch = "GameData/DailySongList";

  // Device paths under the persistent data folder. Folder paths end with "/"
  // so that a file name is appended directly.
  static std::string auditionLocalSongURL();
  static std::string versionPatch();
  static std::string songlistPatch();
  static std::string songLevelPatch();
  static std::string dailySongPatch();

  static constexpr std::array<int, 2> ChestRewardsWeight{60, 40};
  static constexpr std::array<int, 11> CarThemeIds{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
  // The texture slot that a paint replaces.
  static constexpr const char* BaseMap = "_BaseMap";
  // Per car id - 1, the text that names its paintable materials.
  static constexpr std::array<const char*, 12> CarMaterName{"Free_Car_Texture_Atlas_Lights",
                                                            "Car2_body",
                                                            "Car3_body3",
                                                            "Car4_1",
                                                            "Car4_1",
                                                            "Car6_body",
                                                            "Car7_2",
                                                            "Car8_3",
                                                            "Car9_3",
                                                            "Car10",
                                                            "Car11_2",
                                                            "Car12_3"};
  // CarMaterName for a car id from 1 to maxTheme; "" outside that range.
  static std::string CarMaterialName(int carId);
};

}  // namespace tempodash
