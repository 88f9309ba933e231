/*
 * Loads one of the task manager's lists and binds its records to rows by index.
 */
#include "progress/TaskListView.h"

#include "engine/object/GameObject.h"
#include "progress/TaskItem.h"

namespace tempodash {

void TaskListView::ReloadData(int type) {
  if (type == 0) taskList = TaskManager::Instance()->AchiveTaskList();
  else if (type == 1) taskList = TaskManager::Instance()->DailyTaskList();
  // The count must be set before InitView, which starts the view for the new list.
  listCount = static_cast<int>(taskList.size());
  InitView();
}

void TaskListView::SetItemData(engine::GameObject* item, int index) {
  if (taskList.empty() || !item || index < 0 || index >= static_cast<int>(taskList.size())) return;
  if (auto* row = item->GetComponent<TaskItem>()) row->InitData(taskList[static_cast<size_t>(index)], index);
}

}  // namespace tempodash
