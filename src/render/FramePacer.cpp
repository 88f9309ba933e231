/*
 * Moves a due time on by one period per call and returns the time left.
 */
#include "render/FramePacer.h"

namespace render {

double FramePacer::Wait(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    next_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / static_cast<double>(targetFrameRate);
  // The first call waits a full period.
  if (next_ < 0.0) next_ = now;
  next_ += period;
  const double wait = next_ - now;
  if (wait < 0.0) {
    next_ = now;
    return 0.0;
  }
  return wait;
}

}  // namespace render
