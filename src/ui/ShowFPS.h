#pragma once
// The frame-rate counter: it caps the app at `TargetFrame` frames a second
// when it starts, counts frames (the pictures shown, where the front end
// counts them: a slow turn the window splits into several engine frames is
// one picture), and every `fpsMeasuringDelta` seconds of
// real time shows the rate measured over them as "FPS: " and the number, in
// orange at the top left of the screen (a label 300 x 300 pixels at (50, 20)
// from the top-left corner, font size 40), above every other canvas. Only a
// developer's aid: the window game adds it when asked (--fps).
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace tempodash {

class ShowFPS : public engine::Component {
 public:
  float fpsMeasuringDelta = 2.0f;
  int TargetFrame = 30;
  float timePassed = 0.0f;
  int m_FrameCount = 0;
  float m_FPS = 0.0f;

  void Awake() override;
  void Start() override;
  void Update() override;

  // What the label shows.
  std::string LabelText() const;
  engine::Text* label() const { return label_.Get(); }

 private:
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Text> label_;
  long long shownBefore_ = 0;  // the front end's picture count at the last update
};

}  // namespace tempodash
