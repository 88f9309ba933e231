// Arbitrary text as the player's paint list (stored as an encrypted envelope
// in the record): it loads or gives way to the built-in list, and every
// paint query of the garage and the chests answers without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  PlayerLocalData::InitData();
  PlayerLocalData::SetPaintList(
      AESUtils::AESEncrypt(std::string(reinterpret_cast<const char*>(data), size), GameConfig::aesKey()));
  DataManager* catalogue = DataManager::Instance();
  for (int id = 0; id <= GameConfig::maxTheme + 1; ++id) {
    catalogue->GetPointListById(id);
    catalogue->GetSelectPointListById(id);
    catalogue->GetRandomPointListById(id);
  }
  catalogue->GetPointListByAllLock();
  if (!catalogue->ThemeDataList().empty()) catalogue->UpadtePointList(catalogue->ThemeDataList().front());
  return 0;
}
