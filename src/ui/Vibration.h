#pragma once
// Haptics. On the desktop the duration goes to the platform's vibrator
// stand-in (which rumbles a connected gamepad); durations below 10 ms are
// dropped, as on the phone.
namespace tempodash {

class Vibration {
 public:
  static void Init();
  static void Vibrate(long milliseconds);
  // The phone's API level; 0 on the desktop.
  static int AndroidVersion() { return 0; }
};

}  // namespace tempodash
