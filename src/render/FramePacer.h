#pragma once
// Holds the window loop to the app's target frame rate: asked after each
// frame, it says how long to wait so that frames start 1 / rate seconds
// apart. A frame that ran late restarts the schedule from its end rather than
// letting the next frames hurry to catch up. A rate of 0 or below means no
// cap (the display's vsync, if any, paces the loop).
namespace render {

class FramePacer {
 public:
  // `now` in seconds of a steady clock; returns the seconds to wait (0: go on at once).
  double Wait(double now, int targetFrameRate);

 private:
  double next_ = -1.0;  // when the next frame is due; below 0: no schedule yet
};

}  // namespace render
