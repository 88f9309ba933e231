#include "data/TimingOffsets.h"

#include <algorithm>

#include "engine/io/PlayerPrefs.h"

namespace tempodash {

using engine::PlayerPrefs;

int TimingOffsets::Clamp(int ms) { return std::clamp(ms, -kLimitMs, kLimitMs); }

// A value edited outside the game is held to the limit when it is read too.
int TimingOffsets::AudioMs() { return Clamp(PlayerPrefs::GetInt(kAudioKey, 0)); }
int TimingOffsets::VisualMs() { return Clamp(PlayerPrefs::GetInt(kVisualKey, 0)); }
void TimingOffsets::SetAudioMs(int ms) { PlayerPrefs::SetInt(kAudioKey, Clamp(ms)); }
void TimingOffsets::SetVisualMs(int ms) { PlayerPrefs::SetInt(kVisualKey, Clamp(ms)); }

}  // namespace tempodash
