#pragma once
// The player's settings: music and sound volume, vibration strength and
// steering sensitivity, with a practice strip in which a marker follows the
// finger at the chosen sensitivity. Every control writes its value into the
// player's record at once and takes effect at once; nothing is saved on close.
//
// Opened from the main view (with the rate button) and from the run's pause
// button (with restart and home, the rows raised to make room for them).
// Whoever opens it calls SetIsGameing right after showing it.
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Slider;
class Text;
struct PointerEventData;
}  // namespace engine

namespace tempodash {

class SettingPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/SetPanel";
  // How far the rows rise during a run, in canvas units.
  static constexpr float kRaise = 126.8f;
  static constexpr int kRateReward = 100;
  static void RegisterTemplate();

  // Scene objects of the template.
  engine::Ref<engine::GameObject> imageRate;
  std::array<engine::Ref<engine::GameObject>, 3> fixItems;
  engine::Ref<engine::GameObject> shoter, sensitivityBtn, FbImage, restartBtn, homeBtn, moveMin, moveMax;
  engine::Ref<engine::GameObject> bgmTouch, soundTouch, vibrTouch, sensiTouch, shooterTouch;
  engine::Ref<engine::Slider> bgmSlider, soundSlider, shakeSlider;
  engine::Ref<engine::Text> sensitivityText, addCoinText;
  // The menu form's footnote and its timing wizard's button, where the run form has its buttons.
  engine::Ref<engine::GameObject> menuNote, calibrateBtn;
  // The ghost car's switch (menu form only); its label says the setting.
  engine::Ref<engine::GameObject> ghostBtn;

  float sensitivity = 0.0f;
  bool isGameing = false;
  float maxX = 300.0f;
  float minX = -300.0f;
  std::array<glm::vec3, 3> fixItemPos{};
  glm::vec2 touchPoint{0.0f};
  glm::vec2 lastPos{0.0f};

  void Awake() override;
  void Start() override;
  void RefreshUI() override;
  void AndroidKeyBack() override { CloseClick(); }

  void SetIsGameing(bool value);
  void CloseClick();
  void RestartGame();
  void GoHome();
  void RateForUs();
  void OpenCalibration();
  void ToggleGhost();
  static std::string GhostLabel(bool on);

  void BgmOnBeginDrag(engine::PointerEventData& e);
  void BgmOnDrag(engine::PointerEventData& e);
  void SoundOnBeginDrag(engine::PointerEventData& e);
  void SoundOnDrag(engine::PointerEventData& e);
  void VibrOnBeginDrag(engine::PointerEventData& e);
  void VibrOnDrag(engine::PointerEventData& e);
  void SensiOnBeginDrag(engine::PointerEventData& e);
  void SensiOnDrag(engine::PointerEventData& e);
  void ShotOnBeginDrag(engine::PointerEventData& e);
  void ShotOnDrag(engine::PointerEventData& e);

  void SetBGMValue();
  void SetSoundsValue();
  void SetShakeValue();
  void ChangeSensitivity(float value);

  // The value a touch at `screen` gives on the bar `touch` (0..1 at the ends,
  // snapped to 0 and 1 within a thousandth of them).
  static float TouchValue(engine::GameObject* touch, const glm::vec2& screen);
  // Vibration milliseconds for a bar value: the nearest whole number, a half to the even one.
  static int ShakeMs(float bar);

 private:
  void PlaceKnob(float value);
  void ShowGhost();
  glm::vec2 LocalPoint(engine::GameObject* area, const glm::vec2& screen) const;
  bool leaving_ = false;
};

}  // namespace tempodash
