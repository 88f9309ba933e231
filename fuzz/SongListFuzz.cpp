// Arbitrary text as the stored song list (the content server's list after
// decryption): the catalogue loads what it can, falls back or stays empty,
// and every list the screens ask for is built without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  fuzz::FuzzWorld::WriteEncrypted(GameConfig::songlistPatch(), std::string(reinterpret_cast<const char*>(data), size));
  PlayerLocalData::InitData();
  DataManager* catalogue = DataManager::Instance();
  const auto& normal = catalogue->GetAllSongList("normal");
  for (size_t i = 0; i < normal.size(); ++i)
    if (normal[i]->listIndex != static_cast<int>(i)) std::abort();
  catalogue->GetHotSongList();
  catalogue->GetNewSongList();
  catalogue->GetFavoriteSongList();
  catalogue->GetAllUnlockSongList();
  for (const auto& song : catalogue->SongDataList()) {
    catalogue->GetLevelListBySongID(song->SongID());
    if (catalogue->GetLevelDataByLevelID(song->LevelID()) == nullptr) std::abort();
    song->SetLevelScore(song->LevelScore() + 1);
    song->SetFavorite(!song->IsFavorite());
  }
  if (!normal.empty()) {
    PlayerLocalData::GetNextPlaySongDataMain(static_cast<int>(normal.size()));
    PlayerLocalData::GetNextPlaySongData(static_cast<int>(normal.size()) - 1);
  }
  return 0;
}
