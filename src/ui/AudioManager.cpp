/*
 * Keeps one manager reachable through a static pointer and plays sounds through audio sources
 * attached to its own object. Sounds go through a lookup that creates and caches a source by name,
 * while the music has a separate source made on the first PlayBGM. The two switches, turnSound and
 * turnBGM, are checked only when something is asked to play, so flipping one does not stop what is
 * already playing.
 */
#include "ui/AudioManager.h"

#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"

namespace tempodash {

AudioManager* AudioManager::_instance = nullptr;

AudioManager* AudioManager::Instance() {
  if (!_instance) {
    auto* o = engine::GameObject::Create("AudioManager");
    auto* manager = o->AddComponent<AudioManager>();
    // Inside a scene or template build the engine wakes new behaviours only
    // when the build ends, but whoever asked needs the manager now.
    if (!_instance) manager->Init();
  }
  return _instance;
}

AudioManager::~AudioManager() {
  if (_instance == this) _instance = nullptr;
}

void AudioManager::Awake() { Init(); }

// Runs from Awake and possibly earlier from Instance, so the flag makes the second call do
// nothing. A second manager returns here without registering, and the first one stays in charge.
void AudioManager::Init() {
  if (initialised_ || (_instance && _instance != this)) return;
  initialised_ = true;
  _instance = this;
  // Only an object without a parent is made persistent here; a manager placed under another object
  // shares its parent's lifetime.
  if (!gameObject()->parent()) engine::Engine::Instance()->Scenes().DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
  // Only the registered manager clears the pointer, so destroying a duplicate leaves the real one
  // reachable.
  if (_instance == this) _instance = nullptr;
}

engine::AudioSource* AudioManager::SoundSource(const std::string& name) {
  auto it = audioDict.find(name);
  if (it == audioDict.end()) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::Load(std::string("Sounds/") + name));
    // The stored volume is read only when the source is created; later changes reach it through
    // SetSoundVolume.
    source->SetVolume(PlayerLocalData::SoundsVolume());
    it = audioDict.emplace(name, source).first;
  }
  return it->second;
}

void AudioManager::LoadSounds(std::initializer_list<const char*> names) {
  for (const char* name : names) SoundSource(name);
}

void AudioManager::PlaySound(const std::string& name, bool isRePlay, bool isLoop) {
  if (!turnSound) return;
  engine::AudioSource* source = SoundSource(name);
  // The loop flag is applied even when a playing sound is left to run on, so a call with isRePlay
  // false can still change whether it repeats.
  source->SetLoop(isLoop);
  if (!source->isPlaying() || isRePlay) {
    source->Stop();
    source->Play();
  }
}

void AudioManager::StopSound(const std::string& name) {
  // Looks the name up directly instead of through SoundSource, so stopping a sound that was never
  // used does not load it.
  if (auto it = audioDict.find(name); it != audioDict.end()) it->second->Stop();
}

void AudioManager::SetSoundVolume(float value) {
  for (auto& [name, source] : audioDict) source->SetVolume(value);
}

// Does nothing before the music source exists; PlayBGM gives a new source the volume in the
// player's record, not the value passed here.
void AudioManager::SetBgmVolume(float value) {
  if (BGM) BGM->SetVolume(value);
}

void AudioManager::PlayBGM() {
  if (!turnBGM) return;
  if (!BGM) {
    BGM = gameObject()->AddComponent<engine::AudioSource>();
    BGM->SetClip(engine::AudioClip::Load(std::string("Sounds/") + MusicName::bgm));
    BGM->SetVolume(PlayerLocalData::BgmVolume());
  }
  if (!BGM->isPlaying()) {
    BGM->SetLoop(true);
    BGM->Play();
  }
}

void AudioManager::StopBGM() {
  if (BGM) BGM->Stop();
}

void AudioManager::PauseBGM() {
  if (BGM) BGM->Pause();
}

void AudioManager::PlayAudio(engine::AudioSource* audio) {
  if (turnSound && audio) audio->Play();
}

}  // namespace tempodash
