/*
 * Builds a label on a canvas of its own and keeps it up to date with the measured frame rate.
 * Update collects frames and real time until the measuring span has passed, then turns them into a
 * rate and starts over; between measurements the label repeats the last value.
 */
#include "ui/ShowFPS.h"

#include <charconv>

#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace tempodash {

namespace {
constexpr int kOnTop = 30000;  // above every panel's canvas
}

void ShowFPS::Awake() {
  // A canvas of its own at one unit per pixel, so the label keeps its pixel
  // place and size on any screen.
  engine::GameObject* o = engine::GameObject::Create("FPS", gameObject());
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(kOnTop);
  canvas->SetReferenceResolution(
      {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  engine::GameObject* l = engine::GameObject::Create("Label", o);
  l->AddComponent<engine::RectTransform>()->Place({0.0f, 1.0f}, {300.0f, 300.0f}, {50.0f, -20.0f});
  auto* text = l->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  text->SetText(LabelText());
  canvas_ = canvas->SelfRef<engine::Canvas>();
  // Starts from the current count, so pictures shown before the counter existed are not measured.
  shownBefore_ = engine::Time::presentedFrames;
  label_ = text->SelfRef<engine::Text>();
}

void ShowFPS::Start() { engine::Application::SetTargetFrameRate(TargetFrame); }

void ShowFPS::Update() {
  // Real frames over real time: a paused game (time scale 0) still draws.
  const long long shown = engine::Time::presentedFrames;
  // Adds the pictures shown since the last update, which may be 0 or several. While the front end
  // reports none, each update counts as one frame.
  m_FrameCount += shown > 0 ? static_cast<int>(shown - shownBefore_) : 1;
  shownBefore_ = shown;
  timePassed += engine::Time::unscaledDeltaTime;
  // Divides by the time really passed, not the nominal span: 60 frames in 2.01 seconds give about
  // 29.85.
  if (timePassed > fpsMeasuringDelta) {
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    m_FrameCount = 0;
    timePassed = 0.0f;
  }
  // Follows a resized window, which would otherwise scale the label.
  if (engine::Canvas* canvas = canvas_.Get())
    canvas->SetReferenceResolution(
        {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  if (engine::Text* text = label_.Get()) text->SetText(LabelText());
}

// to_chars writes the shortest digits that read back as the same float, so 29.5 gives "FPS: 29.5";
// before the first measurement it is "FPS: 0".
std::string ShowFPS::LabelText() const {
  char digits[32];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, m_FPS);
  return "FPS: " + (ec == std::errc() ? std::string(digits, end) : std::string("0"));
}

}  // namespace tempodash
