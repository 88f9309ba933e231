// Arbitrary text as the task file: the lists hold the tasks that read, with
// their stored counters, and progress, sorting and claims work on them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/io/Resources.h"
#include "fuzz/FuzzWorld.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  engine::Resources::AddMemory(TaskManager::kTaskFile, std::string(reinterpret_cast<const char*>(data), size));
  PlayerLocalData::InitData();
  TaskManager* tasks = TaskManager::Instance();
  tasks->LoadData();
  for (int type = 0; type < 8; ++type) tasks->AddCompValueByType(static_cast<TaskData::TaskType>(type), 1000000000);
  tasks->UpdateDailyTask();
  tasks->SortDailyTaskList();
  tasks->GetCanReward();
  for (int round = 0; round < 3; ++round) {
    for (const auto& task : tasks->DailyTaskList()) tasks->ClaimReward(*task);
    for (const auto& task : tasks->AchiveTaskList()) tasks->ClaimReward(*task);
  }
  return 0;
}
