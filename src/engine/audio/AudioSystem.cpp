/*
 * Keeps one audio back end, silent until replaced, and advances it by the unscaled frame time in
 * LateFrame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem& AudioSystem::Get() { return Engine::Instance()->System<AudioSystem>(); }

void AudioSystem::LateFrame() { backend_->Advance(Time::unscaledDeltaTime); }

}  // namespace engine
