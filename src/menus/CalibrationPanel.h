#pragma once
// The timing wizard, opened from the settings. Step one plays a steady click
// track (kClicks clicks, kBeat apart) and takes the player's taps (Space or a
// click on the circle); their median lateness becomes the audio offset. Step
// two goes on clicking and flashes the circle: the player moves the flash,
// 1 ms at a time (Left and Right, or - and +), until it comes with the click;
// that is the visual offset. Up and Down (or - and + of the audio row) move
// the audio offset by hand. Every change is written into the record at once.
//
// The panel keeps its own clock, summed from the frames it sees: clicks,
// flashes and taps are all stamped on it in Update, so a frame's delay
// touches them alike.
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class CalibrationPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/CalibrationPanel";
  static constexpr double kBeat = 0.5;
  static constexpr int kClicks = 12;
  // Silence before the first click, and how long the circle stays lit.
  static constexpr double kLeadIn = 1.0;
  static constexpr double kFlashTime = 0.1;
  static constexpr const char* kClickSound = "note";
  static void RegisterTemplate();

  enum class Step { Idle, Tapping, Visual };

  // Scene objects of the template.
  engine::Ref<engine::Text> hintText, resultText, audioText, visualText;
  engine::Ref<engine::Image> mark;

  void Update() override;
  void RefreshUI() override;
  void OnHide(bool animation) override;
  void AndroidKeyBack() override { CloseClick(); }

  void StartClick();
  void CloseClick();
  // A tap on the beat (the circle's press; Space comes through Update).
  void Tap() { pendingTap_ = true; }
  void ChangeAudio(int ms);
  void ChangeVisual(int ms);

  Step step() const { return step_; }
  double clock() const { return clock_; }
  // When the first click of the tap test sounds, on the panel's clock.
  double firstClick() const { return firstClick_; }
  const std::vector<double>& taps() const { return taps_; }
  // Clicks played and flashes shown since the panel opened.
  int clicksPlayed() const { return clicksPlayed_; }
  int flashesShown() const { return flashesShown_; }

  // "40 ms", "-3 ms".
  static std::string Ms(int ms);

 private:
  void Click();
  void Flash();
  void FinishTaps();
  void ShowOffsets();
  void SetHint(const std::string& text);
  void SetResult(const std::string& text);
  void ScheduleFlash();

  Step step_ = Step::Idle;
  double clock_ = 0.0;
  double firstClick_ = 0.0;
  double nextClick_ = 0.0;
  double nextFlash_ = 0.0;
  double flashOff_ = 0.0;
  int clicksLeft_ = 0;
  int clicksPlayed_ = 0;
  int flashesShown_ = 0;
  bool pendingTap_ = false;
  std::vector<double> taps_;
};

}  // namespace tempodash
