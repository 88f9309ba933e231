#include "render/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/util/Log.h"
#include "render/audio/AudioMixer.h"

namespace render {

namespace {

class DeviceVoice : public engine::AudioVoice {
 public:
  explicit DeviceVoice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)), id_(mixer_->AddVoice()) {}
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
    mixer_->SetSound(id_, std::move(pcm), length);
  }
  void Play() override { mixer_->Play(id_); }
  void Pause() override { mixer_->Pause(id_); }
  void Stop() override { mixer_->Stop(id_); }
  bool IsPlaying() const override { return mixer_->IsPlaying(id_); }
  float Time() const override { return static_cast<float>(mixer_->Time(id_, SdlAudioBackend::Now())); }
  void SetTime(float seconds) override { mixer_->SetTime(id_, seconds); }
  void SetVolume(float volume) override { mixer_->SetVolume(id_, volume); }
  void SetLoop(bool loop) override { mixer_->SetLoop(id_, loop); }

 private:
  std::shared_ptr<AudioMixer> mixer_;
  int id_;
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

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->mixer_->Mix(reinterpret_cast<int16_t*>(stream), length / 4, Now());
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(const AudioDeviceOptions& options, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec want{}, have{};
  want.freq = options.rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(options.bufferFrames);
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  // Format and buffer size are fixed: SDL converts and re-buffers for the
  // hardware, so every callback hands over exactly one buffer of ours.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (backend->device_ == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->mixer_ = std::make_shared<AudioMixer>(have.freq, have.samples);
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

bool SdlAudioBackend::Install(engine::AudioSystem& audio, const AudioDeviceOptions& options) {
  std::string error;
  auto backend = Create(options, &error);
  if (!backend) {
    engine::Log::Info("audio: " + error + "; sounds are silent");
    return false;
  }
  engine::Log::Info("audio: " + Driver() + " device, " + std::to_string(backend->mixer().rate()) + " Hz, " +
                    std::to_string(backend->mixer().bufferFrames()) + "-frame buffers");
  audio.SetBackend(std::move(backend));
  return true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<engine::AudioVoice> SdlAudioBackend::CreateVoice() { return std::make_unique<DeviceVoice>(mixer_); }

void SdlAudioBackend::Advance(float) {}

}  // namespace render
