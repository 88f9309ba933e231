#pragma once
// Plays the game's short sounds by name ("Sounds/" + name), one reusable audio
// source per name, created on first use and kept for the process, so a sound
// played every frame never costs more than one source and a replay cuts the
// previous playback. Also owns the optional looping menu music source.
//
// New sources take the sound and music volumes stored in the player's record.
#include <initializer_list>
#include <map>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class AudioSource;
}

namespace tempodash {

class AudioManager : public engine::Component {
 public:
  // The manager; creates a persistent "AudioManager" object when none exists.
  static AudioManager* Instance();
  static AudioManager* _instance;

  bool turnBGM = true;
  bool turnSound = true;
  engine::AudioSource* BGM = nullptr;
  std::map<std::string, engine::AudioSource*> audioDict;

  void PlaySound(const std::string& name, bool isRePlay, bool isLoop);
  // Readies the named sounds without playing them, so that the first time
  // one plays it does not wait for its file to be read.
  void LoadSounds(std::initializer_list<const char*> names);
  void StopSound(const std::string& name);
  void SetSoundVolume(float value);
  void SetBgmVolume(float value);
  void PlayBGM();
  void StopBGM();
  void PauseBGM();
  void PlayAudio(engine::AudioSource* audio);

  ~AudioManager() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AudioSource* SoundSource(const std::string& name);
  // What Awake does; Instance() runs it early when the engine defers Awake.
  void Init();
  bool initialised_ = false;
};

}  // namespace tempodash
