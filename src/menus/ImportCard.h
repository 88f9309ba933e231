#pragma once
// The card that shows the import of the player's own song: the file's name,
// what the import is doing with a bar that fills as it goes, and a button
// that puts the card away ("Hide" while it works: the import goes on without
// it; "OK" once it has ended). It ends with the outcome: the song added to
// the Mine tab, or why the file could not be imported.
//
// It sits on the UI canvas above every screen, at the bottom edge, and takes
// only the touches on its own body. The import controller builds and feeds it.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class ImportCard : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ImportCard";
  static constexpr glm::vec2 kSize{620, 150};

  // Builds the card (hidden) under `canvas`.
  static ImportCard* Create(engine::GameObject* canvas);

  // The import of `file` is at `share` (0..1), doing `stage`.
  void ShowWorking(const std::string& file, double share, const std::string& stage);
  void ShowDone(const std::string& title, const std::string& message, bool ok);
  void Hide();
  bool shown() const;
  // The player put the card away.
  std::function<void()> onDismiss;

  engine::Text* title() const { return title_.Get(); }
  engine::Text* message() const { return message_.Get(); }
  engine::Image* bar() const { return bar_.Get(); }
  engine::Button* button() const { return button_.Get(); }

 private:
  void Show();

  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> message_;
  engine::Ref<engine::Image> bar_;
  engine::Ref<engine::GameObject> track_;
  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Text> buttonText_;
};

}  // namespace tempodash
