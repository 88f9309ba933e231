// Arbitrary text as the stored daily song list: today's song is picked (and
// moved on a day later) from whatever records load, or there is none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "data/ChallengeManager.h"
#include "data/PlayerLocalData.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  fuzz::FuzzWorld::WriteEncrypted(GameConfig::dailySongPatch(), std::string(reinterpret_cast<const char*>(data), size));
  PlayerLocalData::InitData();
  DateTime::SetClock([] { return DateTime{2026, 3, 1, 10, 0, 0}; });
  ChallengeManager* daily = ChallengeManager::Instance();
  auto today = daily->GetTodaySong();
  if (!today && !daily->GetAllSongList().empty()) std::abort();
  for (const auto& song : daily->SongDataList()) daily->GetLevelListBySongID(song->SongID());
  DateTime::SetClock([] { return DateTime{2026, 3, 2, 10, 0, 0}; });
  daily->GetTodaySong();
  ChallengeManager::SaveAcieveHaveGet(ChallengeManager::kThreeStars, 1);
  ChallengeManager::AcieveHaveGet(ChallengeManager::kThreeCrowns);
  DateTime::SetClock({});
  return 0;
}
