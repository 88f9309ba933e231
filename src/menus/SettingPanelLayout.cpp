// The settings panel's template: a dialog with the rate banner on top, three
// groups of rows (the two volumes; vibration and sensitivity; the practice
// strip) and the run's restart and home buttons at the bottom.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CloudSaveSection.h"
#include "menus/ControlsSection.h"
#include "menus/SettingPanel.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::PointerEventData;
using engine::TextAnchor;
using Kind = UIStyle::ButtonKind;

namespace {
using Handler = void (SettingPanel::*)(PointerEventData&);

// The bars' common geometry, in dialog units.
constexpr float kBarWidth = 270.0f;
// With a width of 270 the bars run from -80 to 190.
constexpr float kBarX = 55.0f;
// Labels are 160 wide around this point and end at -105, which leaves 25 units before the bars.
constexpr float kLabelX = -185.0f;

// Makes a bare rect placed from the middle of its parent, so positions in this layout are offsets
// from the parent's centre, with y growing upwards.
GameObject* Node(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  return o;
}

engine::Image* Shape(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                     const char* sprite, const glm::vec4& color) {
  return UIStyle::Picture(parent, name, sprite, size, pos, color);
}

// An invisible area over a bar that takes its drags.
GameObject* TouchArea(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                      engine::Ref<SettingPanel> panel, Handler begin, Handler drag) {
  auto* o = Node(parent, name, size, pos);
  auto* hit = o->AddComponent<engine::Image>();
  hit->SetSprite(UIStyle::kWhiteSprite);
  // Fully transparent: the image is there to be hit by the pointer, not to be seen.
  hit->SetColor({1, 1, 1, 0});
  auto* handlers = o->AddComponent<engine::PointerHandlers>();
  // Holds the panel by reference and looks it up on each event, so a drag that arrives after the
  // panel is gone does nothing. The member pointer lets one function serve all the bars and the
  // practice strip.
  handlers->onBeginDrag.Connect([panel, begin](PointerEventData& e) {
    if (SettingPanel* p = panel.Get()) (p->*begin)(e);
  });
  handlers->onDrag.Connect([panel, drag](PointerEventData& e) {
    if (SettingPanel* p = panel.Get()) (p->*drag)(e);
  });
  return o;
}

void RowLabel(GameObject* row, const std::string& text, float y) {
  UIStyle::Label(row, text + "Label", text, {160, 50}, {kLabelX, y}, 28, FontStyle::Bold, UIStyle::kText,
                 TextAnchor::MiddleLeft);
}

// A value bar: a dim track, a teal fill up to the value and a round handle.
engine::Slider* Bar(GameObject* row, const std::string& name, float y) {
  auto* track = Shape(row, name, {kBarWidth, 14}, {kBarX, y}, UIStyle::kPillSprite, UIStyle::kPanelInner);
  GameObject* o = track->gameObject();
  auto* slider = o->AddComponent<engine::Slider>();
  // The slider only shows and stores a value. Drags go to the touch area over it, whose handlers
  // snap the ends and write the record.
  slider->SetInteractable(false);
  auto* fill = Shape(o, "Fill", {0, 0}, {0, 0}, UIStyle::kPillSprite, UIStyle::kTeal);
  auto* fillRect = engine::RectTransform::Of(fill->gameObject());
  // Anchored to the corners with no extra size, the fill takes its extent from its anchors alone
  // and starts with no width of its own.
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->SetSizeDelta({0, 0});
  slider->SetFillRect(fillRect);
  auto* handle = Shape(o, "Handle", {40, 40}, {0, 0}, UIStyle::kCircleSprite, UIStyle::kText);
  slider->SetHandleRect(engine::RectTransform::Of(handle->gameObject()));
  return slider;
}
}  // namespace

// Registers the function that builds the panel. Objects made later lie over earlier ones, so the
// order of the calls matters as well as the positions. The widgets the panel works with at run
// time are handed to its fields here, and a field left unset makes the code that uses it skip that
// widget.
void SettingPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Dialog(&root, "bg", {640, 960});
    GameObject* b = body->gameObject();
    // The panel wakes when the build ends, so Awake finds the rows wired below.
    auto* panel = root.AddComponent<SettingPanel>();
    // Handlers get this reference and not the raw pointer, as they may be called after the panel
    // is gone.
    auto ref = panel->SelfRef<SettingPanel>();

    UIStyle::Heading(b, "Title", "Settings", {460, 70}, {0, 420});
    UIStyle::Wire(UIStyle::CloseButton(b, "closeBtn", {262, 420}), ref, &SettingPanel::CloseClick);

    // The rate banner (outside a run only).
    auto* rate = UIStyle::MakeButton(b, "imageRate", "", Kind::Secondary, {560, 110}, {0, 300});
    UIStyle::Wire(rate, ref, &SettingPanel::RateForUs);
    GameObject* r = rate->gameObject();
    // The banner carries its own stars and labels, so the button's built-in text object is
    // removed.
    if (GameObject* label = r->FindChild("Text")) GameObject::Destroy(label);
    // Five stars 30 wide and 30 apart, centred from -240 to -120, so they touch. Their left edge,
    // -255, is also that of the title below: -105 - 150.
    for (int i = 0; i < 5; ++i)
      Shape(r, "star" + std::to_string(i), {30, 30}, {-240.0f + 30.0f * static_cast<float>(i), 18},
            UIStyle::kStarSprite, UIStyle::kGold);
    UIStyle::Label(r, "rateTitle", "Enjoying the ride?", {300, 40}, {-105, -22}, UIStyle::kSmallSize, FontStyle::Bold,
                   UIStyle::kText, TextAnchor::MiddleLeft);
    UIStyle::Label(r, "rateAction", "Rate us", {130, 50}, {100, 0}, UIStyle::kBodySize, FontStyle::Bold,
                   UIStyle::kGold);
    auto* badge = Shape(r, "FbImage", {96, 46}, {224, 0}, UIStyle::kPillSprite, UIStyle::kGold);
    panel->FbImage = badge->gameObject()->SelfRef();
    // Left empty here; Start fills in the reward, so the amount is kept only in kRateReward.
    panel->addCoinText = UIStyle::Label(badge->gameObject(), "addCoinText", "", {96, 40}, {0, 0}, UIStyle::kSmallSize,
                                        FontStyle::Bold, UIStyle::kPanel)
                             ->SelfRef<engine::Text>();
    panel->imageRate = r->SelfRef();

    // Rows 1: the two volumes.
    GameObject* volumes = Node(b, "fixItem0", {560, 200}, {0, 130});
    auto* volumeBg = Shape(volumes, "bg", {580, 200}, {0, 0}, UIStyle::kPanelSprite, UIStyle::kPanelInner);
    // Same colour as before, but at 0.45 opacity, so the bars' tracks, drawn in the full colour,
    // still stand out.
    volumeBg->SetColor({UIStyle::kPanelInner.r, UIStyle::kPanelInner.g, UIStyle::kPanelInner.b, 0.45f});
    RowLabel(volumes, "Music", 45);
    panel->bgmSlider = Bar(volumes, "bgmSlider", 45)->SelfRef<engine::Slider>();
    // The area must share the bar's width and centre, since TouchValue measures on the area and
    // the result is shown on the bar. It is 80 high for the finger's sake; with rows at 45 and -45
    // the two areas span 5 to 85 and -85 to -5 and do not overlap.
    panel->bgmTouch = TouchArea(volumes, "bgmTouch", {kBarWidth, 80}, {kBarX, 45}, ref, &SettingPanel::BgmOnBeginDrag,
                                &SettingPanel::BgmOnDrag)
                          ->SelfRef();
    RowLabel(volumes, "Sound", -45);
    panel->soundSlider = Bar(volumes, "soundSlider", -45)->SelfRef<engine::Slider>();
    panel->soundTouch = TouchArea(volumes, "soundTouch", {kBarWidth, 80}, {kBarX, -45}, ref,
                                  &SettingPanel::SoundOnBeginDrag, &SettingPanel::SoundOnDrag)
                            ->SelfRef();

    // Rows 2: vibration and steering sensitivity.
    GameObject* controls = Node(b, "fixItem1", {560, 200}, {0, -90});
    auto* controlsBg = Shape(controls, "bg", {580, 200}, {0, 0}, UIStyle::kPanelSprite, UIStyle::kPanelInner);
    controlsBg->SetColor({UIStyle::kPanelInner.r, UIStyle::kPanelInner.g, UIStyle::kPanelInner.b, 0.45f});
    RowLabel(controls, "Vibration", 45);
    panel->shakeSlider = Bar(controls, "shakeSlider", 45)->SelfRef<engine::Slider>();
    panel->vibrTouch = TouchArea(controls, "vibrTouch", {kBarWidth, 80}, {kBarX, 45}, ref,
                                 &SettingPanel::VibrOnBeginDrag, &SettingPanel::VibrOnDrag)
                           ->SelfRef();
    RowLabel(controls, "Steering", -45);
    // A plain track without a slider: PlaceKnob moves the knob itself. The knob is a child of the
    // track, so its x counts from the bar's middle, as PlaceKnob expects.
    GameObject* sensiBar =
        Shape(controls, "sensiBar", {kBarWidth, 14}, {kBarX, -45}, UIStyle::kPillSprite, UIStyle::kPanelInner)
            ->gameObject();
    auto* knob = Shape(sensiBar, "sensitivityBtn", {40, 40}, {0, 0}, UIStyle::kCircleSprite, UIStyle::kPink);
    panel->sensitivityBtn = knob->gameObject()->SelfRef();
    // Shows 0.00 only until RefreshUI writes the recorded value. Its left edge at 198 clears the
    // bar's end at 190.
    panel->sensitivityText = UIStyle::Label(controls, "sensitivityText", "0.00", {80, 44}, {238, -45},
                                            UIStyle::kSmallSize, FontStyle::Bold, UIStyle::kPink)
                                 ->SelfRef<engine::Text>();
    // PlaceKnob takes its width from this area too, so a width other than the track's would put
    // the knob off the finger's place.
    panel->sensiTouch = TouchArea(controls, "sensiTouch", {kBarWidth, 80}, {kBarX, -45}, ref,
                                  &SettingPanel::SensiOnBeginDrag, &SettingPanel::SensiOnDrag)
                            ->SelfRef();

    // Rows 3: the practice strip.
    GameObject* practice = Node(b, "fixItem2", {560, 190}, {0, -290});
    UIStyle::Label(practice, "practiceLabel", "Try the steering", {560, 40}, {0, 70}, UIStyle::kSmallSize,
                   FontStyle::Regular, UIStyle::kTextMuted);
    auto* strip = Shape(practice, "strip", {560, 120}, {0, -20}, UIStyle::kPanelSprite, UIStyle::kPanelInner);
    GameObject* s = strip->gameObject();
    // Five lines at -200, -100, 0, 100 and 200; the 2 added to the name makes them lane0 to lane4.
    for (int lane = -2; lane <= 2; ++lane)
      Shape(s, "lane" + std::to_string(lane + 2), {4, 90}, {100.0f * static_cast<float>(lane), 0},
            UIStyle::kWhiteSprite, {1, 1, 1, 0.12f});
    // Empty nodes that count only for their x, which Start reads as the marker's limits. They
    // share the marker's parent so that the local positions compare. At 240 the marker, 32 in
    // radius, reaches 272 and stays inside the strip's edge at 280.
    panel->moveMin = Node(s, "moveMin", {1, 1}, {-240, 0})->SelfRef();
    panel->moveMax = Node(s, "moveMax", {1, 1}, {240, 0})->SelfRef();
    auto* marker = Shape(s, "shoter", {64, 64}, {0, 0}, UIStyle::kCircleSprite, UIStyle::kTeal);
    Shape(marker->gameObject(), "core", {26, 26}, {0, 0}, UIStyle::kCircleSprite, UIStyle::kText);
    panel->shoter = marker->gameObject()->SelfRef();
    // Covers the whole strip, so a drag can begin anywhere on it and not just on the marker.
    panel->shooterTouch =
        TouchArea(s, "shooterTouch", {560, 120}, {0, 0}, ref, &SettingPanel::ShotOnBeginDrag, &SettingPanel::ShotOnDrag)
            ->SelfRef();

    // Awake stores the rows' positions under these same indices. The array has exactly three
    // places, so another group needs both arrays in the header enlarged.
    panel->fixItems = {volumes->SelfRef(), controls->SelfRef(), practice->SelfRef()};

    panel->menuNote = UIStyle::Label(b, "menuNote", "Every change is saved at once.", {560, 40}, {0, -395},
                                     UIStyle::kSmallSize, FontStyle::Regular, UIStyle::kTextMuted)
                          ->gameObject()
                          ->SelfRef();
    // Under the footnote, side by side: the cloud save page, the ghost switch and the timing wizard
    // (the page and the wizard outside a run only, as the footnote). The cloud save page
    // is built after them, so that it lies over them when open.
    auto* calibrate = UIStyle::MakeButton(b, "calibrateBtn", "Timing", Kind::Link, {190, 50}, {200, -443});
    UIStyle::Wire(calibrate, ref, &SettingPanel::OpenCalibration);
    panel->calibrateBtn = calibrate->gameObject()->SelfRef();

    // The text given here is only a start; ShowGhost replaces it with the real setting on each
    // refresh, finding the label by its name, Text.
    auto* ghost = UIStyle::MakeButton(b, "ghostBtn", SettingPanel::GhostLabel(true), Kind::Link, {190, 50}, {0, -443});
    UIStyle::Wire(ghost, ref, &SettingPanel::ToggleGhost);
    panel->ghostBtn = ghost->gameObject()->SelfRef();
    // Takes the footnote's object, so menuNote has to be assigned before this call.
    CloudSaveSection::Build(root, b, panel->menuNote.Get());

    // The run's buttons.
    auto* restart =
        UIStyle::MakeButton(b, "restartBtn", "Restart", Kind::Secondary, {260, UIStyle::kButtonHeight}, {-140, -380});
    UIStyle::Wire(restart, ref, &SettingPanel::RestartGame);
    panel->restartBtn = restart->gameObject()->SelfRef();
    auto* home = UIStyle::MakeButton(b, "homeBtn", "Home", Kind::Primary, {260, UIStyle::kButtonHeight}, {140, -380});
    UIStyle::Wire(home, ref, &SettingPanel::GoHome);
    panel->homeBtn = home->gameObject()->SelfRef();

    // Keys, the window and the comfort options, on pages over all of the above.
    ControlsSection::Build(root, b, b, {-225, 420});

    // Hands the inherited panel code the dialog body and the group on the root, which covers the
    // dimmed backdrop as well.
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
