/*
 * Builds a page with a row per bindable action and keeps the rows' key texts in step with
 * KeyBindings, which holds the bindings. A click on a row starts a capture there; Update later
 * sees that the capture has ended and redraws the rows. The capturing_ flag marks a capture begun
 * from this page, so that closing or disabling it can cancel a key press still awaited.
 */
#include "menus/ControlsSection.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/DisplaySection.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::InputAction;
using engine::KeyBindings;
using engine::TextAnchor;
using Kind = UIStyle::ButtonKind;

ControlsSection* ControlsSection::Build(GameObject& root, GameObject* dialog, GameObject* buttonParent,
                                        const glm::vec2& at) {
  auto* section = root.AddComponent<ControlsSection>();
  auto ref = section->SelfRef<ControlsSection>();
  UIStyle::Wire(UIStyle::MakeButton(buttonParent, "controlsBtn", "Controls", Kind::Link, {170, 56}, at), ref,
                &ControlsSection::Open);

  GameObject* p = UIStyle::Dialog(dialog, "controls", {640, 960})->gameObject();
  UIStyle::Heading(p, "Title", "Controls", {460, 70}, {0, 420});
  for (size_t i = 0; i < KeyBindings::kActions.size(); ++i) {
    const InputAction action = KeyBindings::kActions[i];
    // Rows step down by 90 from y = 300, so the sixth sits at 300 - 450 = -150; a seventh, at
    // -240, would run into the buttons at -280.
    const float y = 300.0f - 90.0f * static_cast<float>(i);
    const std::string name = KeyBindings::Name(action);
    UIStyle::Label(p, name + "Label", KeyBindings::Label(action), {220, 60}, {-170, y}, UIStyle::kBodySize,
                   FontStyle::Bold, UIStyle::kText, TextAnchor::MiddleLeft);
    auto* key = UIStyle::MakeButton(p, name + "Key", "", Kind::Secondary, {300, 70}, {120, y});
    // The click comes after this loop has ended, so the action is captured by value and the
    // section through a Ref, which turns the click into nothing once the section is gone.
    key->onClick.Connect([ref, action] {
      if (ControlsSection* s = ref.Get()) s->Rebind(action);
    });
    section->keyTexts[i] = key->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SelfRef<engine::Text>();
  }
  UIStyle::Wire(UIStyle::MakeButton(p, "resetKeysBtn", "Reset keys", Kind::Secondary, {260, 80}, {-140, -280}), ref,
                &ControlsSection::ResetKeys);
  UIStyle::Wire(UIStyle::MakeButton(p, "displayBtn", "Display", Kind::Secondary, {260, 80}, {140, -280}), ref,
                &ControlsSection::OpenDisplay);
  UIStyle::Wire(UIStyle::MakeButton(p, "backBtn", "Back", Kind::Secondary, {260, 80}, {0, -420}), ref,
                &ControlsSection::Close);
  p->SetActive(false);
  section->page = p->SelfRef();
  section->display = DisplaySection::Build(root, dialog)->SelfRef<DisplaySection>();
  return section;
}

std::string ControlsSection::KeysText(InputAction action) {
  std::string out;
  for (const std::string& key : KeyBindings::Keys(action)) out += (out.empty() ? "" : " / ") + key;
  return out;
}

void ControlsSection::Open() {
  Refresh();
  if (GameObject* o = page.Get()) o->SetActive(true);
}

void ControlsSection::Close() {
  // A capture left running would bind the next key pressed after the page is hidden.
  if (capturing_) KeyBindings::CancelCapture();
  capturing_ = false;
  if (GameObject* o = page.Get()) o->SetActive(false);
}

void ControlsSection::Rebind(InputAction action) {
  KeyBindings::BeginCapture(action);
  capturing_ = true;
  Refresh();
}

void ControlsSection::ResetKeys() {
  // Cancelled before the reset, so a waiting capture cannot put a new key over the restored
  // defaults.
  KeyBindings::CancelCapture();
  capturing_ = false;
  KeyBindings::ResetAll();
  Refresh();
}

void ControlsSection::OpenDisplay() {
  if (DisplaySection* d = display.Get()) d->Open();
}

void ControlsSection::Update() {
  // The key arrives from the front end between frames.
  if (capturing_ && !KeyBindings::Capturing()) {
    // Cleared first, so the rows are redrawn once per capture and not on every later frame.
    capturing_ = false;
    Refresh();
  }
}

// Covers the settings being disabled without Close, when Update no longer runs to see the capture
// end.
void ControlsSection::OnDisable() {
  if (capturing_) KeyBindings::CancelCapture();
  capturing_ = false;
}

// `waiting` means something only while `capturing` is true; its default value could match a row,
// hence the test of both.
void ControlsSection::Refresh() {
  InputAction waiting{};
  const bool capturing = KeyBindings::Capturing(&waiting);
  for (size_t i = 0; i < KeyBindings::kActions.size(); ++i)
    if (engine::Text* t = keyTexts[i].Get())
      t->SetText(capturing && waiting == KeyBindings::kActions[i] ? kPressAKey : KeysText(KeyBindings::kActions[i]));
}

}  // namespace tempodash
