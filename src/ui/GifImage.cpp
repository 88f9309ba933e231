/*
 * Turns the bytes of a GIF into registered sprites and steps an image through them. SetGifFromUrl
 * fetches the bytes from the web or from disk, while SetGif is handed them; both end in Decoded,
 * which fills m_gifTextureList and moves the state to Ready. From there Play sets a deadline in
 * m_delayTime that Update compares with the game clock to change frames. The state decides which
 * calls are accepted, and load_ ties an answer to the request that asked for it.
 */
#include "ui/GifImage.h"

#include <atomic>

#include <glm/gtc/quaternion.hpp>

#include "engine/io/FileUtil.h"
#include "engine/media/GifDecoder.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/util/Log.h"
#include "engine/web/WebClient.h"

namespace tempodash {

namespace {
// Sprites are registered by name, so each decoded GIF takes a new number; two images, or two loads
// of one image, never share frame names.
std::string FramePrefix() {
  static std::atomic<unsigned> serial{0};
  return "GifImage/" + std::to_string(++serial) + "/";
}

// The file a "file://" address names (local paths arrive as "file:///" + path).
std::string LocalPath(const std::string& url) {
  std::string path = url.substr(7);
  while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
  return path;
}

// Takes its arguments by value because the routine is still waiting when the caller's own strings
// are gone.
engine::Routine ReadLater(std::string path, std::function<void(std::optional<std::string>)> done) {
  co_await engine::NextFrame();
  done(engine::FileUtil::ReadAll(path));
}
}  // namespace

void GifImage::Awake() {
  if (!m_rawImage.Get())
    if (auto* image = gameObject()->GetComponent<engine::Image>()) m_rawImage = image->SelfRef<engine::Image>();
}

void GifImage::Start() {
  if (m_loadOnStart) SetGifFromUrl(m_loadOnStartUrl, true);
}

void GifImage::DebugLog(const std::string& line) const {
  if (m_outputDebugLog) engine::Log::Debug(line);
}

// An empty address or a load in progress ends the call without running `result`, and so does a
// failed load.
void GifImage::SetGifFromUrl(const std::string& url, bool autoPlay, std::function<void()> result) {
  if (url.empty()) {
    DebugLog("URL is nothing.");
    return;
  }
  if (nowState == State::Loading) {
    engine::Log::Warning("Already loading.");
    return;
  }
  nowState = State::Loading;
  // The answer below carries this number and is dropped if another load has begun by then.
  const int load = ++load_;
  auto self = SelfRef<GifImage>();
  // Shared by the web and disk paths. It holds a Ref instead of `this`, because the component may
  // be destroyed before the answer comes.
  auto arrived = [self, load, autoPlay, result, url](bool ok, const std::string& body, const std::string& error) {
    GifImage* g = self.Get();
    if (!g || g->load_ != load || g->nowState != State::Loading) return;
    if (!ok) {
      engine::Log::Error("File load error:" + engine::WebRequest::ForLog(url) + " " + error);
      g->nowState = State::None;
      return;
    }
    // Clearing waits until the bytes are here, so the previous picture stays up during the fetch.
    // Clear also sets None, hence Loading is set again for the decoding.
    g->Clear();
    g->nowState = State::Loading;
    engine::GifDecoder::Decode(
        body, [g, autoPlay, &result](engine::GifData data) { g->Decoded(std::move(data), autoPlay, result); });
  };
  if (engine::WebRequest::IsAllowedUrl(url)) {
    engine::WebClient::Current().Send(engine::WebRequest::Get(url).SetTimeout(30000), self,
                                      [arrived](const engine::WebResponse& r) { arrived(r.ok(), r.body, r.error); });
    return;
  }
  const std::string full = url.rfind("file://", 0) == 0 ? url : "file:///" + url;
  DebugLog("gif: " + full);
  StartCoroutine(ReadLater(LocalPath(full), [arrived](std::optional<std::string> bytes) {
    if (bytes) arrived(true, *bytes, "");
    else arrived(false, "", "cannot read the file");
  }));
}

void GifImage::SetGif(const std::string& data, bool autoPlay) {
  if (data.empty()) {
    engine::Log::Error("data is nothing.");
    return;
  }
  if (nowState == State::Loading) {
    engine::Log::Warning("Already loading.");
    return;
  }
  // Clear during a fetch leaves load_ as it was, so a new number is what keeps that older answer
  // from replacing this GIF.
  ++load_;
  Clear();
  nowState = State::Loading;
  engine::GifDecoder::Decode(data, [this, autoPlay](engine::GifData gif) { Decoded(std::move(gif), autoPlay, {}); });
}

// Both loading calls finish here, with the old frames already cleared. A GIF without frames goes
// back to None; otherwise the frames are registered before the state becomes Ready.
void GifImage::Decoded(engine::GifData data, bool autoPlay, const std::function<void()>& result) {
  if (data.frames.empty()) {
    engine::Log::Error("Gif texture get error.");
    nowState = State::None;
    return;
  }
  const std::string prefix = FramePrefix();
  for (size_t i = 0; i < data.frames.size(); ++i) {
    GifTexture frame;
    frame.sprite = prefix + std::to_string(i);
    frame.texture = data.frames[i].texture;
    frame.delay = data.frames[i].delay;
    engine::Sprites::Register(engine::SpriteLoader::FromTexture(frame.sprite, frame.texture));
    m_gifTextureList.push_back(std::move(frame));
  }
  loopCount = data.loopCount;
  width = data.width;
  height = data.height;
  nowState = State::Ready;
  // Width is kept and height follows the GIF: a 400 x 300 file on a rect 200 wide gives a height
  // of 150. The width check avoids a division by zero.
  if (engine::RectTransform* fit = m_imgAspectCtrl.Get(); fit && width > 0) {
    const float w = fit->sizeDelta().x;
    fit->SetSizeDelta({w, w * static_cast<float>(height) / static_cast<float>(width)});
  }
  // Undoes the spin that Update applied during loading, so the GIF is shown upright.
  if (m_rotateOnLoading)
    if (engine::Image* image = m_rawImage.Get())
      image->gameObject()->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  if (autoPlay) {
    // Runs before Play, so the callback still finds the state at Ready and no frame on screen.
    if (result) result();
    Play();
  }
}

// `index` must lie within m_gifTextureList. Enabling the image here undoes the switching off in
// Clear.
void GifImage::ShowFrame(int index) {
  m_gifTextureIndex = index;
  if (engine::Image* image = m_rawImage.Get()) {
    image->SetSprite(m_gifTextureList[static_cast<size_t>(index)].sprite);
    image->SetEnabled(true);
  }
}

// Starts from the first frame and a fresh loop count, so it is accepted only in Ready; a paused
// GIF goes on through Resume.
void GifImage::Play() {
  if (nowState != State::Ready) {
    engine::Log::Warning("State is not READY.");
    return;
  }
  if (!m_rawImage.Get() || m_gifTextureList.empty()) {
    engine::Log::Error("Raw Image or GIF Texture is nothing.");
    return;
  }
  ShowFrame(0);
  nowState = State::Playing;
  m_nowLoopCount = 0;
  m_delayTime = engine::Time::time + m_gifTextureList[0].delay;
}

void GifImage::Update() {
  if (nowState == State::Loading && m_rotateOnLoading) {
    if (engine::Image* image = m_rawImage.Get()) {
      engine::Transform& t = image->gameObject()->transform();
      t.SetLocalRotation(t.localRotation() *
                         glm::angleAxis(glm::radians(-kLoadingSpin * engine::Time::deltaTime), glm::vec3(0, 0, 1)));
    }
    return;
  }
  // At most one frame is advanced per update, and its delay counts from now, so a slow update
  // stretches the animation instead of skipping frames.
  if (nowState != State::Playing || m_gifTextureList.empty() || engine::Time::time < m_delayTime) return;
  int next = m_gifTextureIndex + 1;
  if (next >= static_cast<int>(m_gifTextureList.size())) {
    next = 0;
    // A loop counts when the last frame's delay has passed. With loopCount 2 the second wrap makes
    // the count 2 and stops; Stop changes just the state, so the GIF comes to rest on frame 0.
    if (loopCount > 0) {
      ++m_nowLoopCount;
      if (m_nowLoopCount >= loopCount) Stop();
    }
  }
  ShowFrame(next);
  m_delayTime = engine::Time::time + m_gifTextureList[static_cast<size_t>(next)].delay;
}

void GifImage::Pause() {
  if (nowState != State::Playing) {
    engine::Log::Warning("State is not Playing.");
    return;
  }
  // Stores a duration, not a moment: with the deadline at 10.5 and a pause at 10.2, 0.3 is left,
  // and resuming at 20.0 sets the deadline to 20.3.
  pausedLeft_ = m_delayTime - engine::Time::time;
  nowState = State::Pause;
}

void GifImage::Resume() {
  if (nowState != State::Pause) {
    engine::Log::Warning("State is not Pause.");
    return;
  }
  // The frame on screen keeps the part of its delay it had left.
  m_delayTime = engine::Time::time + pausedLeft_;
  nowState = State::Playing;
}

// Frames and picture are kept, so Play can start again without another load.
void GifImage::Stop() {
  if (nowState != State::Playing && nowState != State::Pause) {
    engine::Log::Warning("State is not Playing and Pause.");
    return;
  }
  nowState = State::Ready;
}

void GifImage::Clear() {
  // An image without a frame would draw as a plain rectangle: it is switched off until the next frame.
  if (engine::Image* image = m_rawImage.Get()) {
    image->SetSprite("");
    image->SetEnabled(false);
  }
  // The names are read from the list, so the sprites must be unregistered before it is emptied.
  for (const GifTexture& frame : m_gifTextureList) engine::Sprites::Unregister(frame.sprite);
  m_gifTextureList.clear();
  m_gifTextureIndex = 0;
  nowState = State::None;
}

void GifImage::OnDisable() {
  // A load in flight stops with the object; the next load must not find it "already loading".
  if (nowState == State::Loading) {
    ++load_;
    nowState = State::None;
  }
}

// The sprite registry is outside this object, so the frames would otherwise stay registered after
// it.
void GifImage::OnDestroy() { Clear(); }

}  // namespace tempodash
