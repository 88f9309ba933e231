/*
 * Runs the task screen: two tabs over one list, red dots for rewards waiting to be claimed, and
 * the coin and energy counters. RefreshUI sets up the whole screen and opens the daily tab;
 * ShowType then switches between tabs and reloads the list. After Start, a TaskRedRefresh event
 * brings counters and dots up to date without reloading the list.
 */
#include "progress/TaskPanel.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/TaskListView.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

void TaskPanel::Start() {
  // The listener holds a Ref, not a bare pointer, and does nothing once the panel is gone.
  auto self = SelfRef<TaskPanel>();
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::TaskRedRefresh, this, [self](engine::Component*) {
    TaskPanel* p = self.Get();
    if (!p) return;
    p->RefreshCoin();
    p->RefreshLife();
    p->RefreshRed();
  });
}

void TaskPanel::RefreshUI() {
  RefreshRed();
  // Sorting comes before ShowType, which loads the daily list into the view.
  TaskManager::Instance()->SortDailyTaskList();
  ShowType(1);
  RefreshCoin();
  RefreshLife();
}

void TaskPanel::RefreshRed() {
  TaskManager* tasks = TaskManager::Instance();
  if (engine::GameObject* dot = acRed.Get()) dot->SetActive(tasks->GetCanAchiveTaskReward());
  if (engine::GameObject* dot = daRed.Get()) dot->SetActive(tasks->GetCanDailyTaskReward());
}

// Any type but 0 and 1 is ignored before a sound is played. RefreshUI comes through here too, so
// it also plays the click.
void TaskPanel::ShowType(int type) {
  if (type != 0 && type != 1) return;
  PlayClick();
  shownType_ = type;
  // The open tab is a solid pill with a dark label; the other is only its label.
  auto mark = [](engine::Image* tab, bool on) {
    if (!tab) return;
    glm::vec4 c = tab->color();
    // Only the alpha changes, so the tab's own colour is still there when it is opened again.
    tab->SetColor({c.r, c.g, c.b, on ? 1.0f : 0.0f});
    if (engine::GameObject* label = tab->gameObject()->FindChild("Text"))
      if (auto* text = label->GetComponent<engine::Text>())
        text->SetColor(on ? glm::vec4(0.05f, 0.07f, 0.14f, 1.0f) : UIStyle::kTextMuted);
  };
  mark(achiveBtn.Get(), type == 0);
  mark(dailyBtn.Get(), type == 1);
  if (TaskListView* list = taskView.Get()) list->ReloadData(type);
}

void TaskPanel::RefreshCoin() {
  if (engine::Text* t = coinText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
  // The event is posted even when the panel has no coin label.
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

void TaskPanel::RefreshLife() {
  // Energy is unlimited for the player.
  if (engine::Text* t = lifeText.Get()) t->SetText("Max");
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

void TaskPanel::CloseClick() { UIManager::Instance()->HidePanel(UIType::TASK, true); }

// Checked each frame, so the label is hidden again if something turns it on.
void TaskPanel::Update() {
  // No refill countdown with unlimited energy.
  if (engine::Text* t = timeText.Get())
    if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

}  // namespace tempodash
