/*
 * Runs the settings panel's controls. A drag becomes a value from 0 to 1 through TouchValue; the
 * volume and vibration handlers put it on a slider, and the matching setter reads it back from
 * there, writes the player's record and applies it. RefreshUI goes the other way, from the record
 * to the widgets. The isGameing flag chooses between the menu form and the run form, and
 * SetIsGameing places the rows from the positions Awake recorded, so Awake has to come first.
 */
#include "menus/SettingPanel.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "ads/AdController.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "level/GhostRun.h"
#include "platform/PlatformTool.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/UIManager.h"
#include "ui/Vibration.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using MainBus = EventManager<MainSceneEvent>;
using GameBus = EventManager<GameSceneEvent>;

namespace {
constexpr const char* kMainScene = "MainScene";

// A missing object or one without a rect counts as zero wide, which TouchValue checks before it
// divides.
float Width(GameObject* o) {
  auto* rt = o ? engine::RectTransform::Of(o) : nullptr;
  return rt ? rt->size().x : 0.0f;
}
void SetLocalX(GameObject* o, float x) {
  if (!o) return;
  glm::vec3 p = o->transform().localPosition();
  o->transform().SetLocalPosition({x, p.y, 0.0f});
}
// Sets the bar without raising its change event; the handlers call the matching setter themselves.
void ShowBar(const engine::Ref<engine::Slider>& s, float value) {
  if (engine::Slider* slider = s.Get()) slider->SetValueWithoutNotify(value);
}
float BarValue(const engine::Ref<engine::Slider>& s) {
  engine::Slider* slider = s.Get();
  return slider ? slider->value() : 0.0f;
}
std::string TwoDecimals(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}
}  // namespace

// Records where the rows stand before any raise. SetIsGameing measures from these positions, so
// without them the rows would jump to the origin.
void SettingPanel::Awake() {
  for (size_t i = 0; i < fixItems.size(); ++i)
    if (GameObject* row = fixItems[i].Get()) fixItemPos[i] = row->transform().localPosition();
  // A run resumed past the panel (a keyboard's steering reaches the road
  // whatever covers it) must not drive on under the open settings.
  GameBus::AddListener(GameSceneEvent::GameResume, this, [this](engine::Component*) {
    if (isGameing && gameObject()->activeSelf()) UIManager::Instance()->HidePanel(UIType::SETTING, true);
  });
}

void SettingPanel::Start() {
  if (engine::Text* t = addCoinText.Get()) {
    std::string badge = "+";
    badge += std::to_string(kRateReward);
    t->SetText(badge);
  }
  // The end nodes' positions replace the default limits of -300 and 300; a missing node leaves its
  // default.
  if (GameObject* o = moveMin.Get()) minX = o->transform().localPosition().x;
  if (GameObject* o = moveMax.Get()) maxX = o->transform().localPosition().x;
}

void SettingPanel::RefreshUI() {
  // Showing the panel again makes the home button usable, even if an earlier departure never
  // reported completion.
  leaving_ = false;
  SetActive(restartBtn, isGameing);
  SetActive(homeBtn, isGameing);
  ShowBar(bgmSlider, PlayerLocalData::BgmVolume());
  ShowBar(soundSlider, PlayerLocalData::SoundsVolume());
  // The record holds whole units from the bar's 0 to 100, so 40 shows as 0.4; ShakeMs is the way
  // back.
  ShowBar(shakeSlider, static_cast<float>(PlayerLocalData::Vibration()) / 100.0f);
  sensitivity = PlayerLocalData::Sensitivity();
  if (engine::Text* t = sensitivityText.Get()) t->SetText(TwoDecimals(sensitivity));
  PlaceKnob(sensitivity);
  ShowGhost();
}

void SettingPanel::SetIsGameing(bool value) {
  isGameing = value;
  SetActive(restartBtn, value);
  SetActive(homeBtn, value);
  SetActive(imageRate, !value);
  SetActive(menuNote, !value);
  SetActive(calibrateBtn, !value);
  SetActive(ghostBtn, !value);
  for (size_t i = 0; i < fixItems.size(); ++i) {
    GameObject* row = fixItems[i].Get();
    if (!row) continue;
    // Starts from the recorded position, not the current one, so repeated calls do not add up: a
    // row at y 130 goes to 256.8 however often a run opens the panel.
    glm::vec3 p = fixItemPos[i];
    if (value) p.y += kRaise;
    row->transform().SetLocalPosition(p);
  }
}

void SettingPanel::PlaceKnob(float value) {
  const float w = Width(sensiTouch.Get());
  // Inverse of TouchValue, with x counted from the bar's middle: on a bar 270 wide, 0.75 gives
  // 202.5 - 135 = 67.5.
  SetLocalX(sensitivityBtn.Get(), value * w - w * 0.5f);
}

glm::vec2 SettingPanel::LocalPoint(GameObject* area, const glm::vec2& screen) const {
  glm::vec2 local{0.0f};
  auto* rt = area ? engine::RectTransform::Of(area) : nullptr;
  if (!rt || !rt->ScreenToLocal(screen, local)) return {0.0f, 0.0f};
  return local;
}

float SettingPanel::TouchValue(GameObject* touch, const glm::vec2& screen) {
  auto* rt = touch ? engine::RectTransform::Of(touch) : nullptr;
  glm::vec2 local{0.0f};
  if (!rt || !rt->ScreenToLocal(screen, local)) local = {0.0f, 0.0f};
  const float w = Width(touch);
  if (w <= 0.0f) return 0.0f;
  // Shifts x from the middle to the left end, then scales: 67.5 on a width of 270 gives 202.5 /
  // 270 = 0.75. A failed conversion leaves x at 0, which reads as 0.5.
  float value = (local.x + w * 0.5f) / w;
  // A finger never lands exactly on an end: near enough counts as the end,
  // and past the end as the end too.
  if (value > 0.999f) value = 1.0f;
  else if (value < 0.001f) value = 0.0f;
  return value;
}

int SettingPanel::ShakeMs(float bar) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // put back afterwards. A bar at 0.125 gives 12.5 and so 12, while 0.375 gives 37.5 and so 38.
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const int ms = static_cast<int>(std::nearbyint(static_cast<double>(bar) * 100.0));
  std::fesetround(old);
  return ms;
}

// Music.
void SettingPanel::BgmOnBeginDrag(engine::PointerEventData& e) { BgmOnDrag(e); }
void SettingPanel::BgmOnDrag(engine::PointerEventData& e) {
  ShowBar(bgmSlider, TouchValue(bgmTouch.Get(), e.position));
  SetBGMValue();
}
void SettingPanel::SetBGMValue() {
  const float v = BarValue(bgmSlider);
  AudioManager::Instance()->SetBgmVolume(v);
  // Recorded before the event goes out, so a listener that reads the record finds the new volume.
  PlayerLocalData::SetBgmVolume(v);
  MainBus::PostNotification(MainSceneEvent::BgmVolume, this);
}

// Sound.
void SettingPanel::SoundOnBeginDrag(engine::PointerEventData& e) { SoundOnDrag(e); }
void SettingPanel::SoundOnDrag(engine::PointerEventData& e) {
  ShowBar(soundSlider, TouchValue(soundTouch.Get(), e.position));
  SetSoundsValue();
}
void SettingPanel::SetSoundsValue() {
  const float v = BarValue(soundSlider);
  // The record first: a sound first played from now on starts at the new volume too.
  PlayerLocalData::SetSoundsVolume(v);
  AudioManager::Instance()->SetSoundVolume(v);
}

// Vibration: every step of the bar would buzz the phone, so a drag changes it
// only in steps of more than a tenth.
void SettingPanel::VibrOnBeginDrag(engine::PointerEventData& e) {
  // The first touch is taken however small the change; the step limit applies only to the drag
  // that follows.
  ShowBar(shakeSlider, TouchValue(vibrTouch.Get(), e.position));
  SetShakeValue();
}
void SettingPanel::VibrOnDrag(engine::PointerEventData& e) {
  const float v = TouchValue(vibrTouch.Get(), e.position);
  // Measured from the last accepted value, not the last event, so a slow drag still adds up: from
  // 0.5, a move to 0.55 is ignored and one to 0.62 is taken.
  if (std::fabs(v - BarValue(shakeSlider)) <= 0.1f) return;
  ShowBar(shakeSlider, v);
  SetShakeValue();
}
void SettingPanel::SetShakeValue() {
  const int ms = ShakeMs(BarValue(shakeSlider));
  PlayerLocalData::SetVibration(ms);
  Vibration::Vibrate(ms);
}

// Sensitivity.
void SettingPanel::SensiOnBeginDrag(engine::PointerEventData& e) { SensiOnDrag(e); }
void SettingPanel::SensiOnDrag(engine::PointerEventData& e) {
  const float v = TouchValue(sensiTouch.Get(), e.position);
  PlaceKnob(v);
  sensitivity = v;
  ChangeSensitivity(v);
}
void SettingPanel::ChangeSensitivity(float value) {
  if (engine::Text* t = sensitivityText.Get()) t->SetText(TwoDecimals(value));
  PlayerLocalData::SetSensitivity(value);
}

// Practice strip: the marker moves as the car would, faster with more sensitivity.
void SettingPanel::ShotOnBeginDrag(engine::PointerEventData& e) {
  // Sets the starting point, so the first drag event moves the marker by the finger's travel and
  // not to the finger.
  touchPoint = LocalPoint(shooterTouch.Get(), e.position);
}
void SettingPanel::ShotOnDrag(engine::PointerEventData& e) {
  const glm::vec2 now = LocalPoint(shooterTouch.Get(), e.position);
  if (GameObject* marker = shoter.Get()) {
    // At sensitivity 0 the marker keeps pace with the finger; at 0.5 a move of 20 units shifts it
    // by 30. The value comes from the record, so a change on the bar above counts at once.
    float x = marker->transform().localPosition().x + (now.x - touchPoint.x) * (1.0f + PlayerLocalData::Sensitivity());
    if (x < minX) x = minX;
    else if (x > maxX) x = maxX;
    SetLocalX(marker, x);
  }
  // Updated even while the marker is held at an end, so it turns back as soon as the finger does.
  touchPoint = now;
}

// Buttons.
void SettingPanel::CloseClick() {
  PlayClick();
  MainBus::PostNotification(MainSceneEvent::RefreshCoinLife, this);
  UIManager::Instance()->HidePanel(UIType::SETTING, true);
  // The run drives on after its resume countdown.
  if (isGameing) GameBus::PostNotification(GameSceneEvent::ResumeTouch, this);
}

void SettingPanel::RestartGame() {
  AdController::InterstitialBetweenScreens();
  PlayClick();
  UIManager::Instance()->HideAllPanel(false);
  GameBus::PostNotification(GameSceneEvent::Restart, this);
}

// Leaves the run for the main scene. The flag is raised only once the scene is known to exist, so
// a failed try can be repeated, while further presses during a load start neither a second load
// nor another ad.
void SettingPanel::GoHome() {
  if (leaving_) return;
  PlayClick();
  if (!engine::SceneManager::IsRegistered(kMainScene)) {
    // Nowhere to go: the panel stays open and the run stays paused.
    engine::Log::Error("SettingPanel: no scene \"MainScene\" to go home to");
    return;
  }
  leaving_ = true;
  AdController::InterstitialBetweenScreens();
  if (PlayerLocalData::IsFirstPlay()) PlayerLocalData::SetIsFirstPlay(false);
  UIManager::Instance()->HidePanel(UIType::SETTING, false);
  auto op = engine::Engine::Instance()->Scenes().LoadSceneAsync(kMainScene);
  // The panel may be gone when the load completes, so it is held by reference and looked up again.
  // The game-over event and the main view follow either way, with a null sender if the panel is
  // gone.
  op->completed.Connect([self = SelfRef<SettingPanel>()](engine::AsyncOperation&) {
    SettingPanel* p = self.Get();
    if (p) p->leaving_ = false;
    GameBus::PostNotification(GameSceneEvent::OverGame, p);
    UIManager::Instance()->ShowPanel(UIType::MAIN, false);
  });
}

std::string SettingPanel::GhostLabel(bool on) { return on ? "Ghost car: on" : "Ghost car: off"; }

void SettingPanel::ToggleGhost() {
  PlayClick();
  // The setting lives in GhostRun alone; the label is drawn again from it, so the two cannot drift
  // apart.
  GhostRun::SetEnabled(!GhostRun::Enabled());
  ShowGhost();
}

void SettingPanel::ShowGhost() {
  if (GameObject* b = ghostBtn.Get())
    if (GameObject* label = b->FindChild("Text"))
      label->GetComponent<engine::Text>()->SetText(GhostLabel(GhostRun::Enabled()));
}

void SettingPanel::OpenCalibration() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::CALIBRATION, true);
}

void SettingPanel::RateForUs() {
  PlayClick();
  PlatformTool::RateForUs();
}

}  // namespace tempodash
