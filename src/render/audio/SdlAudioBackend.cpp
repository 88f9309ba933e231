#include "render/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/util/Log.h"
#include "render/audio/AudioMixer.h"
#include "render/audio/EffectChannel.h"

namespace render {

namespace {

// How long the start-up waits for a steady device: longer than the half
// second a sound server's new stream was seen to stall, short enough not to
// hold up a game whose device never settles (it then plays as it can).
constexpr double kSteadyTimeout = 2.0;

// A source's voice: music on the frame-counting mixer, or an effect on an
// SDL2_mixer channel, chosen by the length of the clip it is given. Volume
// and looping are kept here so that they carry over a change of clip.
class DeviceVoice : public engine::AudioVoice {
 public:
  DeviceVoice(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<const bool> open)
      : mixer_(std::move(mixer)), open_(std::move(open)), id_(mixer_->AddVoice()) {}
  ~DeviceVoice() override { mixer_->RemoveVoice(id_); }

  void SetClip(std::shared_ptr<engine::AudioClip> clip) override {
    std::shared_ptr<const PcmData> pcm;
    int64_t length = 0;
    if (clip) {
      length = static_cast<int64_t>(static_cast<double>(clip->length()) * mixer_->rate() + 0.5);
      if (!clip->filePath().empty()) {
        std::string error;
        pcm = PcmData::Load(clip->filePath(), mixer_->rate(), &error);
        if (!pcm) engine::Log::Error("audio: " + clip->name() + " plays silent: " + error);
      }
    }
    mixer_->Stop(id_);
    effect_.reset();
    if (pcm && static_cast<double>(pcm->frames()) <= AudioDeviceOptions::kEffectSeconds * pcm->rate) {
      mixer_->SetSound(id_, nullptr, 0);
      effect_ = std::make_unique<EffectChannel>(std::move(pcm), open_);
      effect_->SetVolume(volume_);
      effect_->SetLoop(loop_);
    } else {
      // Music, or a clip known only by its length, which still keeps time.
      mixer_->SetSound(id_, std::move(pcm), length);
    }
  }
  void Play() override { effect_ ? effect_->Play(SdlAudioBackend::Now()) : mixer_->Play(id_, SdlAudioBackend::Now()); }
  void Pause() override { effect_ ? effect_->Pause(SdlAudioBackend::Now()) : mixer_->Pause(id_); }
  void Stop() override { effect_ ? effect_->Stop() : mixer_->Stop(id_); }
  bool IsPlaying() const override { return effect_ ? effect_->IsPlaying() : mixer_->IsPlaying(id_); }
  float Time() const override {
    const double now = SdlAudioBackend::Now();
    return static_cast<float>(effect_ ? effect_->Time(now) : mixer_->Time(id_, now));
  }
  void SetTime(float seconds) override {
    effect_ ? effect_->SetTime(seconds, SdlAudioBackend::Now()) : mixer_->SetTime(id_, seconds, SdlAudioBackend::Now());
  }
  void SetVolume(float volume) override {
    volume_ = volume;
    mixer_->SetVolume(id_, volume);
    if (effect_) effect_->SetVolume(volume);
  }
  void SetRate(float rate) override { mixer_->SetRate(id_, rate); }
  void SetLoop(bool loop) override {
    loop_ = loop;
    mixer_->SetLoop(id_, loop);
    if (effect_) effect_->SetLoop(loop);
  }

 private:
  std::shared_ptr<AudioMixer> mixer_;
  std::shared_ptr<const bool> open_;
  int id_;
  std::unique_ptr<EffectChannel> effect_;
  float volume_ = 1.0f;
  bool loop_ = false;
};

}  // namespace

double SdlAudioBackend::Now() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

std::string SdlAudioBackend::Driver() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

// Runs first in SDL2_mixer's device callback, on the audio thread; the
// effects are mixed on top of what it writes.
void SdlAudioBackend::MusicHook(void* self, unsigned char* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const double now = Now();
  const double period = static_cast<double>(backend->mixer_->bufferFrames()) / backend->mixer_->rate();
  const bool onTime = backend->lastCallback_ > 0.0 && now - backend->lastCallback_ <= 2.5 * period;
  backend->steady_.store(onTime ? backend->steady_.load() + 1 : 0);
  backend->lastCallback_ = now;
  backend->mixer_->Mix(reinterpret_cast<int16_t*>(stream), length / 4, now);
}

bool SdlAudioBackend::WaitUntilSteady(double timeoutSeconds) {
  const double until = Now() + timeoutSeconds;
  while (steady_.load() < kSteadyCallbacks) {
    if (Now() >= until) return false;
    SDL_Delay(5);
  }
  return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(const AudioDeviceOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  // Format and buffer size are fixed: SDL converts and re-buffers for the
  // hardware, so every callback hands over exactly one buffer of ours.
  if (Mix_OpenAudioDevice(options.rate, AUDIO_S16SYS, 2, options.bufferFrames, nullptr, 0) != 0) {
    if (error) *error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  backend->mixer_ = std::make_shared<AudioMixer>(rate, options.bufferFrames);
  *backend->open_ = true;
  Mix_AllocateChannels(options.effectChannels);
  Mix_HookMusic(&SdlAudioBackend::MusicHook, backend.get());
  // One silent effect through a channel at once: the first effect of a run
  // must not be the first to run SDL2_mixer's channel mixing, whose code a
  // freshly started game may still have to read from disk inside the audio
  // callback - long enough for the sound server to run dry.
  static Uint8 silence[4 * 256] = {};
  if (Mix_Chunk* primer = Mix_QuickLoad_RAW(silence, sizeof silence)) {
    Mix_VolumeChunk(primer, 0);
    Mix_PlayChannel(-1, primer, 0);
    backend->primer_ = primer;
  }
  return backend;
}

bool SdlAudioBackend::Install(engine::AudioSystem& audio, const AudioDeviceOptions& options) {
  std::string error;
  auto backend = Create(options, &error);
  if (!backend) {
    engine::Log::Info("audio: " + error + "; sounds are silent");
    return false;
  }
  const double opened = Now();
  const bool steady = backend->WaitUntilSteady(kSteadyTimeout);
  const auto waited = std::to_string(static_cast<int>((Now() - opened) * 1000.0)) + " ms";
  engine::Log::Info("audio: " + Driver() + " device, " + std::to_string(backend->mixer().rate()) + " Hz, " +
                    std::to_string(backend->mixer().bufferFrames()) + "-frame buffers, " +
                    (steady ? "steady after " + waited : "still irregular after " + waited));
  audio.SetBackend(std::move(backend));
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (*open_) {
    Mix_HookMusic(nullptr, nullptr);
    if (primer_) Mix_FreeChunk(primer_);
    Mix_CloseAudio();
    *open_ = false;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<engine::AudioVoice> SdlAudioBackend::CreateVoice() {
  return std::make_unique<DeviceVoice>(mixer_, open_);
}

void SdlAudioBackend::Advance(float) {}

}  // namespace render
