#pragma once
// The click every button of the UI plays when the player presses it.
#include "core/MusicName.h"
#include "ui/AudioManager.h"

namespace tempodash {

inline void PlayClick() { AudioManager::Instance()->PlaySound(MusicName::btn, true, false); }

}  // namespace tempodash
