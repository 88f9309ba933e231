#pragma once
// The settings' "Cloud save" page: the account's link code, to type on
// another device, and "Use another device's code": a keypad of the code's
// letters that signs this device in to that account and syncs, so both hold
// the larger values of their progress. A code the server does not know
// changes nothing. Opened from the settings' footnote row (menu form only);
// a page over the settings dialog, closed with its back button.
//
// A behaviour on the settings root; Build adds the page and its button.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class CloudSaveSection : public engine::Component {
 public:
  static constexpr const char* kKeys = "ABCDEFGHJKMNPQRSTVWXYZ0123456789";
  static constexpr size_t kCodeLength = 16;
  static constexpr const char* kNoCode = "Not signed in yet";
  static constexpr const char* kLinking = "Linking...";
  static constexpr const char* kLinked = "Linked: progress merged.";
  static constexpr const char* kRefused = "That code was not accepted.";

  // Adds the page to `dialog` and its opening button to `buttonParent`.
  static CloudSaveSection* Build(engine::GameObject& root, engine::GameObject* dialog,
                                 engine::GameObject* buttonParent);

  engine::Ref<engine::GameObject> page;
  engine::Ref<engine::Text> codeText, entryText, statusText;

  void Open();
  void Close();
  void Key(char c);
  void Erase();
  void LinkClick();
  const std::string& entry() const { return entry_; }

 private:
  void Refresh();

  std::string entry_;
  bool linking_ = false;
};

}  // namespace tempodash
