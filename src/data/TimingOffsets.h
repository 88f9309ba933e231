#pragma once
// The player's timing offsets, in whole milliseconds, kept in the record:
// how late the player hears the music (the audio offset: the run's notes and
// its miss check move by it) and how late the screen shows a frame (the visual
// offset: the drawn track objects move against it). Both are 0 until the player
// calibrates or sets them, and always stay within +-kLimitMs.
namespace tempodash {

class TimingOffsets {
 public:
  static constexpr int kLimitMs = 300;
  static constexpr const char* kAudioKey = "AudioOffsetMs";
  static constexpr const char* kVisualKey = "VisualOffsetMs";

  static int AudioMs();
  static int VisualMs();
  // Values beyond the limit store the limit.
  static void SetAudioMs(int ms);
  static void SetVisualMs(int ms);
  static int Clamp(int ms);
};

}  // namespace tempodash
