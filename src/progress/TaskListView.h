#pragma once
// The task panel's recycling list of TaskItem rows: the achievements (0) or
// the daily tasks (1) of the task manager. The rows hold the manager's own
// records, so what a row collects is what the manager stores.
#include "data/TaskManager.h"
#include "ui/LoopScrollContent.h"

namespace tempodash {

class TaskListView : public LoopScrollContent {
 public:
  TaskManager::TaskList taskList;

  // 0 achievements, 1 daily tasks; any other value keeps the list shown.
  void ReloadData(int type) override;
  void SetItemData(engine::GameObject* item, int index) override;
};

}  // namespace tempodash
