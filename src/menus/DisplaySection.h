#pragma once
// The settings' "Display" page: full screen, the window's size, the frame-rate
// cap, and the comfort options (reduce motion, a high-contrast road, larger
// text). Each row's button shows the value and steps to the next one; the
// value goes into the player's record at once and the window applies it on
// its next frame. Opened from the "Controls" page; closed with its back button.
//
// A behaviour on the settings root; Build adds the page.
#include <array>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class DisplaySection : public engine::Component {
 public:
  enum class Row { Fullscreen, WindowSize, FrameCap, ReduceMotion, HighContrastRoad, LargerText };
  static constexpr int kRowCount = 6;

  static DisplaySection* Build(engine::GameObject& root, engine::GameObject* dialog);

  engine::Ref<engine::GameObject> page;
  std::array<engine::Ref<engine::Text>, kRowCount> valueTexts;

  void Open();
  void Close();
  // Steps the row's value to the next one.
  void Step(Row row);
  // Follows changes made elsewhere (F11) while the page is open.
  void Update() override;
  // "On", "1600x900", "60 fps", ...
  static std::string ValueText(Row row);

 private:
  void Refresh();
  int shown_ = -1;  // the options' generation the page shows
};

}  // namespace tempodash
