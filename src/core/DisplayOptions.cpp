/*
 * Keeps the display and comfort choices in PlayerPrefs and checks window sizes and frame caps both
 * when saving and when reading. Each accepted change raises a shared generation number. The
 * comfort getters answer from a cached copy that Comforts reloads when that number or the data
 * folder differs, whereas the other settings are read from the record on each call.
 */
#include "core/DisplayOptions.h"

#include <algorithm>
#include <cstdio>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace tempodash {

using engine::PlayerPrefs;

namespace {
int& GenerationCount() {
  static int generation = 0;
  return generation;
}

// A missing key reads as 0, and a value other than 1 also counts as off.
bool Flag(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }

// The comfort options are asked every frame of a run: they are read from the
// record once per change (or per data folder) and kept here.
struct Comfort {
  std::string folder;
  // The count starts at 0, so -1 makes the first call load the record.
  int generation = -1;
  bool reduceMotion = false, highContrast = false, largerText = false;
};

const Comfort& Comforts() {
  static Comfort c;
  const std::string& folder = engine::Application::persistentDataPath();
  // A write to PlayerPrefs that skips Changed() is not seen here until the next change or folder
  // switch.
  if (c.generation != GenerationCount() || c.folder != folder) {
    c.folder = folder;
    c.generation = GenerationCount();
    c.reduceMotion = Flag(DisplayOptions::kReduceMotionKey);
    c.highContrast = Flag(DisplayOptions::kHighContrastKey);
    c.largerText = Flag(DisplayOptions::kLargerTextKey);
  }
  return c;
}
}  // namespace

void DisplayOptions::Changed() { ++GenerationCount(); }
int DisplayOptions::Generation() { return GenerationCount(); }

bool DisplayOptions::Fullscreen() { return Flag(kFullscreenKey); }
void DisplayOptions::SetFullscreen(bool on) {
  PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
  Changed();
}

bool DisplayOptions::ParseSize(const std::string& text, glm::ivec2& out) {
  int w = 0, h = 0;
  char tail = 0;
  // The %c catches trailing text: "1280x720" converts two items and passes, "1280x720p" converts
  // three and is refused.
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
  if (w < 320 || h < 240 || w > 7680 || h > 4320) return false;
  out = {w, h};
  return true;
}

std::string DisplayOptions::SizeText(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

bool DisplayOptions::HasWindowSize() {
  glm::ivec2 size;
  return ParseSize(PlayerPrefs::GetString(kWindowSizeKey), size);
}

glm::ivec2 DisplayOptions::WindowSize() {
  glm::ivec2 size;
  return ParseSize(PlayerPrefs::GetString(kWindowSizeKey), size) ? size : kWindowSizes[0];
}

void DisplayOptions::SetWindowSize(glm::ivec2 size) {
  glm::ivec2 checked;
  // Going through the text applies the same limits as reading, so a size that WindowSize would
  // refuse is not stored here.
  if (!ParseSize(SizeText(size), checked)) return;
  PlayerPrefs::SetString(kWindowSizeKey, SizeText(checked));
  Changed();
}

int DisplayOptions::FrameCap() {
  const int cap = PlayerPrefs::GetInt(kFrameCapKey, 0);
  // A stored cap that is not in the list reads as 0.
  return std::find(kFrameCaps.begin(), kFrameCaps.end(), cap) != kFrameCaps.end() ? cap : 0;
}

void DisplayOptions::SetFrameCap(int framesPerSecond) {
  if (std::find(kFrameCaps.begin(), kFrameCaps.end(), framesPerSecond) == kFrameCaps.end()) return;
  PlayerPrefs::SetInt(kFrameCapKey, framesPerSecond);
  Changed();
}

bool DisplayOptions::ReduceMotion() { return Comforts().reduceMotion; }
void DisplayOptions::SetReduceMotion(bool on) {
  PlayerPrefs::SetInt(kReduceMotionKey, on ? 1 : 0);
  Changed();
}

bool DisplayOptions::HighContrastRoad() { return Comforts().highContrast; }
void DisplayOptions::SetHighContrastRoad(bool on) {
  PlayerPrefs::SetInt(kHighContrastKey, on ? 1 : 0);
  Changed();
}

bool DisplayOptions::LargerText() { return Comforts().largerText; }
void DisplayOptions::SetLargerText(bool on) {
  PlayerPrefs::SetInt(kLargerTextKey, on ? 1 : 0);
  Changed();
  // Comes after Changed(), so that LargerText() already gives the new value when the scale is
  // worked out.
  ApplyTextScale();
}

void DisplayOptions::ApplyTextScale() { engine::Text::SetSizeScale(TextScale()); }

}  // namespace tempodash
