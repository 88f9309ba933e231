#pragma once
// Plays an animated GIF on an image: fetches the file (a local path or a web
// address), decodes its frames and shows them one after another at their own
// delays, looping as often as the file asks (0 = forever). Each frame is a
// picture sprite of its own, released by Clear() and when the object goes.
//
// States: None (nothing loaded) -> Loading -> Ready -> Playing <-> Pause;
// Stop() returns to Ready, Clear() to None.
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class RectTransform;
struct GifData;
}  // namespace engine

namespace tempodash {

class GifImage : public engine::Component {
 public:
  enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };
  enum class FilterMode { Point, Bilinear, Trilinear };
  enum class WrapMode { Repeat, Clamp };
  struct GifTexture {
    std::string sprite;  // the registered sprite showing this frame
    engine::TexturePtr texture;
    float delay = 0.1f;
  };
  static constexpr float kLoadingSpin = 30.0f;  // degrees per second

  engine::Ref<engine::Image> m_rawImage;
  // Kept at the GIF's aspect: its height follows its width (optional).
  engine::Ref<engine::RectTransform> m_imgAspectCtrl;
  FilterMode m_filterMode = FilterMode::Point;
  WrapMode m_wrapMode = WrapMode::Clamp;
  bool m_loadOnStart = false;
  std::string m_loadOnStartUrl;
  bool m_rotateOnLoading = false;
  bool m_outputDebugLog = false;
  std::vector<GifTexture> m_gifTextureList;
  float m_delayTime = 0.0f;
  int m_gifTextureIndex = 0;
  int m_nowLoopCount = 0;
  State nowState = State::None;
  int loopCount = 0;
  int width = 0;
  int height = 0;

  // `result` runs once the GIF is ready, only when `autoPlay` is set.
  void SetGifFromUrl(const std::string& url, bool autoPlay, std::function<void()> result = {});
  void SetGif(const std::string& data, bool autoPlay);
  void Play();
  void Pause();
  void Resume();
  void Stop();
  void Clear();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Decoded(engine::GifData data, bool autoPlay, const std::function<void()>& result);
  void ShowFrame(int index);
  void DebugLog(const std::string& line) const;

  float pausedLeft_ = 0.0f;  // time left of the current frame when paused
  int load_ = 0;  // counts loads, so an answer to an abandoned one is dropped
};

}  // namespace tempodash
