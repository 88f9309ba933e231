// The timing wizard's template: the steps' hint, the circle that flashes and
// takes taps, the tap test's button, the two offsets with their 1 ms steps,
// and the result of the last tap test.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/CalibrationPanel.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {
// One offset: its name, "-", the value in ms and "+".
engine::Text* OffsetRow(GameObject* body, const std::string& name, const std::string& label, float y,
                        engine::Ref<CalibrationPanel> panel, void (CalibrationPanel::*change)(int)) {
  UIStyle::Label(body, name + "Label", label, {200, 60}, {-170, y}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kText,
                 engine::TextAnchor::MiddleLeft);
  // The step is both the sign that picks the button's name, label and place and the milliseconds
  // it adds. Minus sits at x 20 and plus at 230, each 105 from the value's centre at 125.
  for (int step : {-1, 1}) {
    auto* button = UIStyle::MakeButton(body, name + (step < 0 ? "Minus" : "Plus"), step < 0 ? "-" : "+",
                                       Kind::Secondary, {80, 80}, {step < 0 ? 20.0f : 230.0f, y});
    // The member pointer lets one row builder serve both offsets. The Ref is looked up at each
    // press, so a press does nothing once the panel is gone.
    button->onClick.Connect([panel, change, step] {
      if (CalibrationPanel* p = panel.Get()) (p->*change)(step);
    });
  }
  // The value's label is returned so that the caller can keep a Ref to it; its text is a
  // placeholder until ShowOffsets writes the stored offset.
  return UIStyle::Label(body, name + "Text", "0 ms", {130, 60}, {125, y}, UIStyle::kBodySize, FontStyle::Bold,
                        UIStyle::kGold);
}
}  // namespace

void CalibrationPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {640, 960})->gameObject();
    auto* panel = root.AddComponent<CalibrationPanel>();
    // The component is added before the widgets because their callbacks capture this Ref.
    auto ref = panel->SelfRef<CalibrationPanel>();

    UIStyle::Heading(b, "Title", "Timing", {460, 70}, {0, 420});
    UIStyle::Wire(UIStyle::CloseButton(b, "closeBtn", {262, 420}), ref, &CalibrationPanel::CloseClick);
    // Left empty here, as RefreshUI and the steps themselves set the hint.
    panel->hintText =
        UIStyle::Label(b, "hintText", "", {560, 100}, {0, 320}, UIStyle::kSmallSize)->SelfRef<engine::Text>();

    auto* mark = UIStyle::Picture(b, "mark", UIStyle::kCircleSprite, {220, 220}, {0, 130}, UIStyle::kTeal);
    // The circle has to be a raycast target, or the pointer handler below would get no presses.
    mark->SetRaycastTarget(true);
    panel->mark = mark->SelfRef<engine::Image>();
    auto* handlers = mark->gameObject()->AddComponent<engine::PointerHandlers>();
    // Listens for the press and not the release, so the time a finger stays down doesn't add to
    // the measured lateness. Tap only raises a flag, which the panel's Update then stamps with its
    // clock.
    handlers->onPointerDown.Connect([ref](engine::PointerEventData&) {
      if (CalibrationPanel* p = ref.Get()) p->Tap();
    });

    UIStyle::Wire(
        UIStyle::MakeButton(b, "startBtn", "Tap test", Kind::Primary, {300, UIStyle::kButtonHeight}, {0, -60}), ref,
        &CalibrationPanel::StartClick);
    // ShowOffsets later writes through this Ref and the visual row's.
    panel->audioText =
        OffsetRow(b, "audio", "Audio", -180, ref, &CalibrationPanel::ChangeAudio)->SelfRef<engine::Text>();
    panel->visualText =
        OffsetRow(b, "visual", "Visual", -280, ref, &CalibrationPanel::ChangeVisual)->SelfRef<engine::Text>();
    // Stays empty until a tap test ends, and is emptied again when the next one starts.
    panel->resultText = UIStyle::Label(b, "resultText", "", {560, 80}, {0, -390}, UIStyle::kSmallSize,
                                       FontStyle::Regular, UIStyle::kTextMuted)
                            ->SelfRef<engine::Text>();

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
