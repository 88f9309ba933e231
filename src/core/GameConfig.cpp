/*
 * Joins the deployment settings and the device's data folder into the addresses, paths and ids
 * that the game asks for. Nothing is cached here: each getter reads its source again on every
 * call, and the address and path getters build a new string from it. Car ids are the one input,
 * checked against the table's range before use.
 */
#include "core/GameConfig.h"

#include "core/ContentServer.h"
#include "core/Settings.h"
#include "engine/io/Application.h"

namespace tempodash {

// These getters hand out references into the settings object, not copies, so a caller that must
// keep a value should copy it.
const std::string& GameConfig::aesKey() { return Settings::Get().aesKey; }
const std::string& GameConfig::PaintAesKey() { return Settings::Get().paintAesKey; }
const std::string& GameConfig::packName() { return Settings::Get().packName; }
const std::string& GameConfig::packName_ios() { return Settings::Get().packNameIos; }
const std::string& GameConfig::appid_ios() { return Settings::Get().appIdIos; }
const std::string& GameConfig::umengKey_android() { return Settings::Get().analyticsKey; }
const std::string& GameConfig::umengKey_ios() { return Settings::Get().analyticsKeyIos; }

// Base and path are joined with no separator added, so the slash between them must come from one
// of the two.
std::string GameConfig::versionURL() { return Settings::Get().contentUrl + ContentServer::kVersionPath; }
std::string GameConfig::songlistURL() { return Settings::Get().contentUrl + ContentServer::kSongListPath; }
std::string GameConfig::dailySongURL() { return Settings::Get().contentUrl + ContentServer::kDailySongListPath; }
std::string GameConfig::songLevelURL() { return Settings::Get().contentUrl + ContentServer::kLevelFolder; }
std::string GameConfig::auditionSongURL() { return Settings::Get().contentUrl + ContentServer::kAuditionFolder; }

namespace {
const std::string& P() { return engine::Application::persistentDataPath(); }
}  // namespace

std::string GameConfig::auditionLocalSongURL() { return P() + "/Audition/"; }
std::string GameConfig::versionPatch() { return P() + "/GameData/version_v2.json"; }
std::string GameConfig::songlistPatch() { return P() + "/GameData/SongList_v2.json"; }
std::string GameConfig::songLevelPatch() { return P() + "/Level/"; }
std::string GameConfig::dailySongPatch() { return P() + "/GameData/DailySongList.json"; }

// Ids start at 1 and the table at 0: id 1 reads entry 0, id 12 the last entry, and 0 or 13 gives
// "". Raising maxTheme needs a longer table too, since the check trusts it.
std::string GameConfig::CarMaterialName(int carId) {
  if (carId < 1 || carId > maxTheme) return "";
  return CarMaterName[static_cast<size_t>(carId - 1)];
}

}  // namespace tempodash
