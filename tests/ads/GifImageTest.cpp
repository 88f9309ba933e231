// The GIF player: decoding a tiny three-frame GIF, its states and the
// messages of calls in the wrong state, and frames shown at their delays.
#include <gtest/gtest.h>

#include <functional>

#include <string>

#include "engine/io/FileUtil.h"
#include "engine/media/GifDecoder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestEnvironment.h"
#include "ui/GifImage.h"

namespace tempodash::test {
namespace {

using State = GifImage::State;

// 2 x 2 pixels, three frames (all red, all green, all blue) of 0.1, 0.2 and
// 0.3 s, looping twice (NETSCAPE2.0).
const unsigned char kGif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x02, 0x00, 0xf1, 0x00, 0x00, 0xff, 0x00,
                              0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x21, 0xff, 0x0b, 0x4e, 0x45,
                              0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x02, 0x00, 0x00, 0x21,
                              0xf9, 0x04, 0x04, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02,
                              0x00, 0x00, 0x02, 0x04, 0x04, 0x41, 0x10, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x14, 0x00,
                              0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x0c,
                              0xc3, 0x30, 0x05, 0x00, 0x21, 0xf9, 0x04, 0x04, 0x1e, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
                              0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x14, 0x45, 0x51, 0x05, 0x00, 0x3b};

// The length is passed explicitly because the data holds zero bytes, at which a plain C string
// would end.
std::string GifBytes() { return std::string(reinterpret_cast<const char*>(kGif), sizeof kGif); }

class GifImageTest : public EngineTest {
 protected:
  // The base set-up comes first because objects need the engine. The player and the Image sit on
  // one object, and a step runs before the test makes its first call.
  void SetUp() override {
    EngineTest::SetUp();
    auto* o = engine::GameObject::Create("gif");
    image = o->AddComponent<engine::Image>();
    gif = o->AddComponent<GifImage>();
    Step();
  }
  // The colour the image shows now (the first pixel of its frame).
  std::string Shown() const {
    // The image holds only a sprite name, so a released frame reads as "none". The channels are
    // tested in order, which is enough because each frame has a single pure colour; white would
    // read as "red".
    auto sprite = engine::Sprites::Find(image->sprite());
    if (!sprite || !sprite->texture) return "none";
    const auto& p = sprite->texture->pixels;
    return p[0] == 255 ? "red" : p[1] == 255 ? "green" : p[2] == 255 ? "blue" : "other";
  }
  engine::Image* image = nullptr;
  GifImage* gif = nullptr;
};

TEST_F(GifImageTest, DecodesFramesDelaysLoopsAndSize) {
  engine::GifData data = engine::GifDecoder::Decode(GifBytes());
  ASSERT_EQ(data.frames.size(), 3u);
  EXPECT_EQ(data.width, 2);
  EXPECT_EQ(data.height, 2);
  EXPECT_EQ(data.loopCount, 2);
  EXPECT_FLOAT_EQ(data.frames[0].delay, 0.1f);
  EXPECT_FLOAT_EQ(data.frames[2].delay, 0.3f);
  EXPECT_EQ(data.frames[1].texture->pixels[1], 255) << "the second frame is green";
  // Cut before its first picture, the bytes give no frames rather than a crash; cut anywhere, no crash.
  for (size_t cut : {size_t{0}, size_t{6}, size_t{13}, size_t{30}})
    EXPECT_TRUE(engine::GifDecoder::Decode(GifBytes().substr(0, cut)).frames.empty()) << cut;
  // The results are ignored on purpose: these cuts may fall after a complete picture, so either
  // outcome is allowed as long as decoding returns.
  for (size_t cut = 31; cut < sizeof kGif; ++cut) engine::GifDecoder::Decode(GifBytes().substr(0, cut));
}

TEST_F(GifImageTest, CallsInTheWrongStateSayWhy) {
  LogCapture log;
  // Hides the fixture's Image member of the same name: inside this test `image` is the player,
  // held in a local so that the lambdas can capture it by value.
  GifImage* image = gif;
  struct Case {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[image] { image->Play(); }, "State is not READY."},
      {[image] { image->Pause(); }, "State is not Playing."},
      {[image] { image->Resume(); }, "State is not Pause."},
      {[image] { image->Stop(); }, "State is not Playing and Pause."},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_TRUE(log.Contains(c.message)) << c.message;
    // A refused call only logs; it must leave the state as it was.
    EXPECT_EQ(gif->nowState, State::None);
  }
  gif->SetGif("", true);
  EXPECT_TRUE(log.Contains("data is nothing."));
}

TEST_F(GifImageTest, PlaysEachFrameForItsDelayAndStopsAfterItsLoops) {
  gif->SetGif(GifBytes(), false);
  ASSERT_EQ(gif->nowState, State::Ready);
  EXPECT_EQ(gif->loopCount, 2);
  gif->Play();
  ASSERT_EQ(gif->nowState, State::Playing);
  EXPECT_EQ(Shown(), "red");
  // Steps of 10 ms: red for 0.1 s, green for 0.2 s, blue for 0.3 s.
  std::string seen;
  // Two loops of 0.6 s take 120 steps. The limit of 130 leaves a little room and still ends the
  // loop if the player never stops.
  for (int i = 0; i < 130 && gif->nowState == State::Playing; ++i) {
    Step(1, 0.01f);
    const std::string now = Shown();
    // Adds a colour only when it differs from the last word in `seen`, so many steps on one frame
    // leave a single entry.
    if (seen.empty() || seen.substr(seen.rfind(' ') + 1) != now) seen += " " + now;
  }
  EXPECT_EQ(seen, " red green blue red green blue red") << "two loops, then back on the first frame";
  EXPECT_EQ(gif->nowState, State::Ready);

  gif->Play();
  // Red has used 0.05 s of its 0.1 s when it is paused. After resuming, four steps reach 0.09 s,
  // still red, and three more reach 0.12 s, green. A delay restarted by Resume would stand at 0.07
  // s and still show red, so the last check tells the two apart.
  Step(5, 0.01f);
  gif->Pause();
  EXPECT_EQ(gif->nowState, State::Pause);
  Step(100, 0.01f);
  EXPECT_EQ(Shown(), "red") << "a paused GIF holds its frame";
  gif->Resume();
  Step(4, 0.01f);
  EXPECT_EQ(Shown(), "red") << "the frame keeps the rest of its delay";
  Step(3, 0.01f);
  EXPECT_EQ(Shown(), "green");
  gif->Stop();
  EXPECT_EQ(gif->nowState, State::Ready);

  // The name is taken before Clear, as the check needs the frame that was on show until then.
  const std::string frame = image->sprite();
  gif->Clear();
  EXPECT_EQ(gif->nowState, State::None);
  EXPECT_FALSE(engine::Sprites::Exists(frame)) << "cleared frames are released";
  EXPECT_TRUE(gif->m_gifTextureList.empty());
}

TEST_F(GifImageTest, LoadsFromAFileAndReportsBadOnes) {
  const std::string good = dataDir->str() + "/good.gif";
  const std::string bad = dataDir->str() + "/bad.gif";
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(good, GifBytes()));
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(bad, "not a gif at all"));
  LogCapture log;
  int ready = 0;
  gif->SetGifFromUrl(good, true, [&] { ++ready; });
  // Loading finishes in a later step, not inside the call. Until then a second request is refused
  // with a message and the first one carries on.
  EXPECT_EQ(gif->nowState, State::Loading);
  gif->SetGifFromUrl(good, true);
  EXPECT_TRUE(log.Contains("Already loading."));
  Step(2);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(gif->nowState, State::Playing);

  gif->Clear();
  gif->SetGifFromUrl(dataDir->str() + "/missing.gif", true);
  Step(2);
  EXPECT_TRUE(log.Contains("File load error:"));
  // A failed load has to fall back to None; left in Loading, the player would refuse the next
  // request as already loading.
  EXPECT_EQ(gif->nowState, State::None);

  gif->SetGifFromUrl(bad, true);
  Step(2);
  EXPECT_TRUE(log.Contains("Gif texture get error."));
  EXPECT_EQ(gif->nowState, State::None);
  // The callback was given to the first load alone, and the failed loads after it must not run it
  // again.
  EXPECT_EQ(ready, 1);
}

}  // namespace
}  // namespace tempodash::test
