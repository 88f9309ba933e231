/*
 * Sends pulses of 10 ms or more to Vibrator; shorter, zero and negative ones end here.
 */
#include "ui/Vibration.h"

#include "platform/Vibrator.h"

namespace tempodash {

void Vibration::Init() {}

void Vibration::Vibrate(long milliseconds) {
  if (milliseconds < 10) return;
  Vibrator::Vibrate(milliseconds);
}

}  // namespace tempodash
