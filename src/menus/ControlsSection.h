#pragma once
// The settings' "Controls" page: one row per action (steer left and right,
// pause, back, confirm, restart) with the keys bound to it. Pressing a row's
// key button shows "Press a key" and binds the next key pressed to that action
// alone; "Reset keys" restores the default keys. The page also opens the
// "Display" page. A page over the settings dialog, closed with its back
// button; opened from the settings' "Controls" button in either form.
//
// A behaviour on the settings root; Build adds the page and its button.
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/KeyBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class DisplaySection;

class ControlsSection : public engine::Component {
 public:
  static constexpr const char* kPressAKey = "Press a key";

  // Adds the page to `dialog` and its opening button to `buttonParent` at `at`.
  static ControlsSection* Build(engine::GameObject& root, engine::GameObject* dialog, engine::GameObject* buttonParent,
                                const glm::vec2& at);

  engine::Ref<engine::GameObject> page;
  std::array<engine::Ref<engine::Text>, engine::KeyBindings::kActionCount> keyTexts;
  engine::Ref<DisplaySection> display;

  void Open();
  void Close();
  void Rebind(engine::InputAction action);
  void ResetKeys();
  void OpenDisplay();
  void Update() override;
  void OnDisable() override;

  // "Left / A".
  static std::string KeysText(engine::InputAction action);

 private:
  void Refresh();
  bool capturing_ = false;
};

}  // namespace tempodash
