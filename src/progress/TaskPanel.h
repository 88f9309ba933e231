#pragma once
// The task panel: daily tasks and achievements in two tabs over one
// recycling list, the player's coins and energy on top, and a red dot on
// each tab that has a reward waiting. It always opens on the daily tab.
//
// The template "UIPanel/TaskPanel" is a tall dialog: counters and close on
// top, the tab bar, the rows filling the rest of the screen's height.
#include <array>
#include <string>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class TaskListView;

class TaskPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/TaskPanel";

  engine::Ref<engine::Image> achiveBtn, dailyBtn;
  std::array<std::string, 2> btnSp;
  std::array<std::string, 2> iconSp;
  engine::Ref<TaskListView> taskView;
  engine::Ref<engine::Image> acIcon, daIcon;
  engine::Ref<engine::GameObject> acRed, daRed;
  engine::Ref<engine::Text> lifeText, coinText, timeText;

  static void RegisterTemplate();

  void RefreshUI() override;
  // 0 achievements, 1 daily tasks; other values do nothing.
  void ShowType(int type);
  void RefreshCoin();
  void RefreshLife();
  void CloseClick();
  void AndroidKeyBack() override { CloseClick(); }
  // The tab shown (-1 before the first).
  int shownType() const { return shownType_; }

  void Start() override;
  void Update() override;

 private:
  void RefreshRed();
  int shownType_ = -1;
};

}  // namespace tempodash
