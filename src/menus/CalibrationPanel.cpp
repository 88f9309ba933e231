/*
 * Measures an audio and a visual timing offset against a grid of clicks, on one clock that Update
 * sums from unscaled frame time. StartClick lays the grid, Update plays the clicks that are due
 * and collects the taps, and FinishTaps turns those into the audio offset and moves on to the
 * flashes. Changing the visual offset in that second step moves the next flash. Going back to Idle
 * stops both clicks and flashes.
 */
#include "menus/CalibrationPanel.h"

#include <cmath>

#include "core/MusicName.h"
#include "data/TimingOffsets.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "menus/TapOffset.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

namespace {
constexpr const char* kIdleHint = "Tap Space or the circle on every click.";
constexpr const char* kTapHint = "Tap on every click...";
constexpr const char* kVisualHint = "Move the flash onto the click: Left and Right, or - and +.";
constexpr float kDimAlpha = 0.25f;
}  // namespace

std::string CalibrationPanel::Ms(int ms) { return std::to_string(ms) + " ms"; }

void CalibrationPanel::RefreshUI() {
  step_ = Step::Idle;
  taps_.clear();
  pendingTap_ = false;
  AudioManager::Instance()->LoadSounds({kClickSound});
  SetHint(kIdleHint);
  SetResult("");
  ShowOffsets();
  // Starts the circle dim even if the panel was last closed in the middle of a flash.
  if (engine::Image* m = mark.Get()) m->SetAlpha(kDimAlpha);
}

void CalibrationPanel::OnHide(bool animation) {
  step_ = Step::Idle;
  UIBase::OnHide(animation);
}

void CalibrationPanel::StartClick() {
  PlayClick();
  step_ = Step::Tapping;
  taps_.clear();
  pendingTap_ = false;
  // With the button pressed at clock 4.0, the first click falls at 5.0 and the twelfth at 10.5.
  firstClick_ = nextClick_ = clock_ + kLeadIn;
  clicksLeft_ = kClicks;
  SetHint(kTapHint);
  SetResult("");
}

void CalibrationPanel::CloseClick() {
  PlayClick();
  UIManager::Instance()->HidePanel(UIType::CALIBRATION, true);
}

void CalibrationPanel::ChangeAudio(int ms) {
  TimingOffsets::SetAudioMs(TimingOffsets::AudioMs() + ms);
  ShowOffsets();
}

void CalibrationPanel::ChangeVisual(int ms) {
  TimingOffsets::SetVisualMs(TimingOffsets::VisualMs() + ms);
  ShowOffsets();
  // The flash time already set was worked out from the old offset, so it has to be computed again.
  if (step_ == Step::Visual) ScheduleFlash();
}

void CalibrationPanel::Update() {
  clock_ += engine::Time::unscaledDeltaTime;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Space)) pendingTap_ = true;
  if (Input::GetKeyDown(KeyCode::Left)) ChangeVisual(-1);
  if (Input::GetKeyDown(KeyCode::Right)) ChangeVisual(1);
  if (Input::GetKeyDown(KeyCode::Up)) ChangeAudio(1);
  if (Input::GetKeyDown(KeyCode::Down)) ChangeAudio(-1);
  if (pendingTap_ && step_ == Step::Tapping) taps_.push_back(clock_);
  // Cleared whatever the step, so a tap outside the tap test is dropped and can't count as the
  // first tap of a later one.
  pendingTap_ = false;

  if (step_ != Step::Idle && clock_ >= nextClick_ && (step_ == Step::Visual || clicksLeft_ > 0)) {
    Click();
    // Steps from the planned time and not from clock_, so a late frame doesn't shift the clicks
    // that follow.
    nextClick_ += kBeat;
    // After the twelfth click at 10.5, nextClick_ is 11.0, so the check below ends the test at
    // 10.75. In the Visual step the count stays 0 and the clicks go on without limit.
    if (clicksLeft_ > 0) --clicksLeft_;
  }
  // The last click's taps may come up to half a beat after it.
  if (step_ == Step::Tapping && clicksLeft_ == 0 && clock_ >= nextClick_ - kBeat * 0.5) FinishTaps();
  if (step_ == Step::Visual && clock_ >= nextFlash_) {
    Flash();
    nextFlash_ += kBeat;
  }
  // A flashOff_ of 0 means that no flash is waiting to be dimmed.
  if (flashOff_ > 0.0 && clock_ >= flashOff_) {
    flashOff_ = 0.0;
    if (engine::Image* m = mark.Get()) m->SetAlpha(kDimAlpha);
  }
}

void CalibrationPanel::Click() {
  ++clicksPlayed_;
  AudioManager::Instance()->PlaySound(kClickSound, true, false);
}

void CalibrationPanel::Flash() {
  ++flashesShown_;
  flashOff_ = clock_ + kFlashTime;
  if (engine::Image* m = mark.Get()) m->SetAlpha(1.0f);
}

void CalibrationPanel::FinishTaps() {
  // Without an estimate the stored audio offset is kept, but the panel still goes on to the visual
  // step. nextClick_ is left alone, so the clicks carry on along the same grid.
  const std::optional<int> late = TapOffset::EstimateMs(taps_, firstClick_, kBeat, kClicks);
  if (late) {
    TimingOffsets::SetAudioMs(*late);
    SetResult("Your taps came " + Ms(std::abs(*late)) + (*late < 0 ? " early." : " late."));
  } else {
    SetResult("Too few taps on the clicks: the audio offset stays. Try again.");
  }
  ShowOffsets();
  step_ = Step::Visual;
  SetHint(kVisualHint);
  ScheduleFlash();
}

// The flash of each click comes the visual offset before it, on the clicks' own grid.
void CalibrationPanel::ScheduleFlash() {
  const double lead = TimingOffsets::VisualMs() / 1000.0;
  // Picks the first grid beat whose flash is still ahead. With the first click at 5.0, the clock
  // at 10.75 and an offset of 40 ms, k is floor(11.58) + 1 = 12 and the flash comes at 10.96, just
  // before the click at 11.0. A negative offset puts the flash after its click.
  const double k = std::floor((clock_ + lead - firstClick_) / kBeat) + 1.0;
  nextFlash_ = firstClick_ + k * kBeat - lead;
}

void CalibrationPanel::ShowOffsets() {
  if (engine::Text* t = audioText.Get()) t->SetText(Ms(TimingOffsets::AudioMs()));
  if (engine::Text* t = visualText.Get()) t->SetText(Ms(TimingOffsets::VisualMs()));
}

void CalibrationPanel::SetHint(const std::string& text) {
  if (engine::Text* t = hintText.Get()) t->SetText(text);
}

void CalibrationPanel::SetResult(const std::string& text) {
  if (engine::Text* t = resultText.Get()) t->SetText(text);
}

}  // namespace tempodash
