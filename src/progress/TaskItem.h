#pragma once
// One row of the task list: the kind's icon, the text with its target, a
// progress bar with "value/target", the reward and either the collect button
// (target reached), the bar (still counting) or the done mark (a daily task
// collected today). Collecting pays the reward into the player's record.
#include <array>
#include <memory>
#include <string>

#include "data/TaskData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class TaskItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/TaskItem";
  static constexpr float kRowHeight = 160.0f;
  static constexpr int kTextSize = 28;
  static constexpr int kTextMinSize = 20;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> progress;  // the fill; its parent is the bar
  engine::Ref<engine::Image> rewardIcon;
  engine::Ref<engine::GameObject> compeletIcon;
  engine::Ref<engine::Text> desText, progressText, valueText;
  std::array<std::string, 6> iconSp;  // one per task kind, in type order
  std::array<std::string, 2> btnSp;
  std::array<std::string, 2> rewardSp;  // coins, energy
  std::array<std::string, 2> progressSp;
  engine::Ref<engine::GameObject> getBtn;
  std::shared_ptr<TaskData> curData;
  bool getRewarded = false;

  static void RegisterTemplate();
  // The row's text: `describe` with the target in its "{0}".
  static std::string Describe(const TaskData& data);

  void InitData(const std::shared_ptr<TaskData>& data, int index);
  void RefreshData();
  void BtnGetClick();
  int index() const { return index_; }

 private:
  int index_ = -1;
};

}  // namespace tempodash
