// Arbitrary bytes as the record file on the device: the store opens it,
// moves it aside or keeps the record in memory, and the launch step and
// every gate of the record work on what it reads, never crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DateTime.h"
#include "data/PlayerLocalData.h"
#include "engine/io/PlayerPrefs.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  fuzz::FuzzWorld::Write(world.dataDir() + "/" + engine::PlayerPrefs::kFileName,
                         std::string(reinterpret_cast<const char*>(data), size));
  PlayerLocalData::InitData();
  if (PlayerLocalData::GetSelectThemes().empty()) std::abort();
  PlayerLocalData::CanShowDaily();
  PlayerLocalData::CanShowRate();
  PlayerLocalData::SetCoin(-30);
  if (PlayerLocalData::Coin() != 0) std::abort();
  engine::KeyValueStore& store = engine::PlayerPrefs::Store();
  store.All();
  if (!store.SetInt("fuzzProbe", 5) || store.GetInt("fuzzProbe") != 5) std::abort();
  return 0;
}
