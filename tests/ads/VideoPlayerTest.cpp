// The house video's player: clip descriptions, which frame shows when, the
// player's clock, a damaged frame, and the built promotional clip itself.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "platform/VideoClip.h"
#include "platform/VideoPlayer.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

// Checks the clip description parser, the choice of frame for a moment, the player's clock and the
// built promotional clip. Most tests need no real artwork: FramePng encodes tiny pictures whose
// first red value is a tag, with Append collecting the encoder's output. The player fixture stores
// such pictures in memory under the clip's frame names, and Shown reads the tag back from the
// image, which tells which frame is on screen. Time moves only when a test steps the host.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// A 4 x 2 frame whose first pixel's red channel is `tag`.
std::string FramePng(unsigned char tag) {
  // Four bytes per pixel in the order red, green, blue, alpha, all at 255, so index 0 is the first
  // pixel's red and the picture is opaque.
  std::vector<unsigned char> rgba(4 * 2 * 4, 255);
  rgba[0] = tag;
  std::string png;
  // The last argument is the length of a row in bytes, 4 pixels of 4 bytes. PNG is lossless, so
  // the tag comes back unchanged after decoding.
  stbi_write_png_to_func(Append, &png, 4, 2, 4, rgba.data(), 4 * 4);
  return png;
}

TEST(VideoClipTest, DescriptionsOutOfRangeAreRefused) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Besides numbers out of range, the refused lines cover a count given as text, a missing width,
  // a prefix that climbs out of the clip's folder, a root that is an array, and text that isn't
  // JSON at all.
  const Case cases[] = {
      {R"({"fps":15,"frameCount":180,"width":360,"height":640})", true},
      {R"({"fps":12.5,"frameCount":1,"width":1,"height":1,"prefix":"shot-"})", true},
      {R"({"fps":0,"frameCount":180,"width":360,"height":640})", false},
      {R"({"fps":500,"frameCount":180,"width":360,"height":640})", false},
      {R"({"fps":15,"frameCount":0,"width":360,"height":640})", false},
      {R"({"fps":15,"frameCount":-3,"width":360,"height":640})", false},
      {R"({"fps":15,"frameCount":"180","width":360,"height":640})", false},
      {R"({"fps":15,"frameCount":180,"width":0,"height":640})", false},
      {R"({"fps":15,"frameCount":180,"height":640})", false},
      {R"({"fps":15,"frameCount":2,"width":4,"height":2,"prefix":"../../Level/x"})", false},
      {R"([15, 180])", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = VideoClip::FromDescription("Ads/Test", c.text, &error);
    EXPECT_EQ(clip != nullptr, c.ok) << c.text;
    if (!c.ok) {
      // A refusal has to come with a reason, because the null clip alone doesn't say which value
      // was wrong.
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

TEST(VideoClipTest, EachMomentShowsItsFrame) {
  auto clip = VideoClip::FromDescription("Ads/Test", R"({"fps":10,"frameCount":30,"width":4,"height":2})", nullptr);
  ASSERT_NE(clip, nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 3.0);
  struct Case {
    double seconds;
    int frame;
  };
  // The frame is the time multiplied by the rate, rounded down and kept within 0 to 29: 0.099 s
  // gives 0.99 and so frame 0, 2.95 s gives 29.5 and so frame 29. At 3.0 s the product is 30, one
  // past the end, and the last frame is used.
  for (Case c : {Case{-1.0, 0}, Case{0.0, 0}, Case{0.099, 0}, Case{0.1, 1}, Case{0.3, 3}, Case{2.95, 29}, Case{3.0, 29},
                 Case{99.0, 29}})
    EXPECT_EQ(clip->FrameAt(c.seconds), c.frame) << c.seconds;
  // Frame numbers are padded to three digits, and the fixture's "frame_00" names below depend on
  // it.
  EXPECT_EQ(clip->FramePath(7), "Ads/Test/frame_007");
  EXPECT_EQ(clip->FramePath(123), "Ads/Test/frame_123");
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() {
    // Description and frames must be stored before VideoClip::Load runs. The frames carry red
    // values 0, 10, 20, 30 and 40, so a reading of 30 means frame 3.
    engine::Resources::AddMemory("Ads/Test/clip", R"({"fps":10,"frameCount":5,"width":4,"height":2})");
    for (int i = 0; i < 5; ++i)
      engine::Resources::AddMemory("Ads/Test/frame_00" + std::to_string(i),
                                   FramePng(static_cast<unsigned char>(10 * i)));
    auto* o = engine::GameObject::Create("video");
    o->AddComponent<engine::RectTransform>();
    image = o->AddComponent<engine::Image>();
    player = o->AddComponent<VideoPlayer>();
    player->SetTargetImage(image);
    player->SetClip(VideoClip::Load("Ads/Test"));
  }
  // The red channel of the first pixel of what the image shows (-1 for nothing).
  int Shown() const {
    auto sprite = engine::Sprites::Find(image->sprite());
    // Minus one stays distinct from frame 0, whose red value is 0.
    if (!sprite || !sprite->texture) return -1;
    return sprite->texture->pixels[0];
  }

  GameHost host;
  engine::Image* image = nullptr;
  VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PlaysOnTheUnscaledClockAndStopsAtTheEnd) {
  ASSERT_NE(player->clip(), nullptr);
  EXPECT_EQ(Shown(), -1);
  player->Play();
  EXPECT_EQ(Shown(), 0) << "the first frame shows at once";
  engine::Time::timeScale = 0.0f;  // a paused run does not hold the video
  host.Step(3, 0.1f);
  engine::Time::timeScale = 1.0f;
  // Three steps of 0.1 s reach 0.3 s, which at 10 frames a second is frame 3. The tolerance allows
  // for adding up float frame times.
  EXPECT_NEAR(player->time(), 0.3, 1e-6);
  EXPECT_EQ(Shown(), 30);
  player->Pause();
  host.Step(10, 0.1f);
  EXPECT_NEAR(player->time(), 0.3, 1e-6);
  player->Play();
  // Ten more steps would carry the clock to 1.3 s, but five frames last only 0.5 s. The clock is
  // held at exactly the clip's length, hence the strict comparison, and playing ends.
  host.Step(10, 0.1f);
  EXPECT_DOUBLE_EQ(player->time(), 0.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(Shown(), 40) << "the last frame stays";
  player->SetTime(0.0);
  // No frame is stepped in between and the player is stopped, so SetTime itself must change the
  // picture.
  EXPECT_EQ(Shown(), 0) << "a rewind shows the first frame at once";
}

TEST_F(VideoPlayerTest, ADamagedFrameKeepsTheLastGoodOneOnScreen) {
  // Replaces the good frame 2 that the fixture stored under the same name, before anything has
  // shown it.
  engine::Resources::AddMemory("Ads/Test/frame_002", "not a picture");
  LogCapture log;
  player->Play();
  host.Step(1, 0.1f);
  EXPECT_EQ(Shown(), 10);
  // Now 0.2 s, where frame 2 is due. It can't be decoded, so frame 1 with its 10 stays on screen
  // and the log names the culprit.
  host.Step(1, 0.1f);
  EXPECT_EQ(Shown(), 10);
  EXPECT_TRUE(log.Contains("frame_002"));
  host.Step(1, 0.1f);
  EXPECT_EQ(Shown(), 30) << "the clip plays on";
}

TEST(HouseAdClipTest, TheBuiltPromotionalClipIsWholeAndPortrait) {
  GameHost host;
  auto clip = VideoClip::Load("Ads/Orbline");
  ASSERT_NE(clip, nullptr);
  EXPECT_GE(clip->length(), 10.0);
  EXPECT_LE(clip->length(), 15.0);
  EXPECT_GT(clip->height(), clip->width());
  // Every frame is decoded, so one missing or wrongly sized picture in the middle of the clip
  // fails here with its number.
  for (int i = 0; i < clip->frameCount(); ++i) {
    engine::TexturePtr frame = clip->DecodeFrame(i);
    ASSERT_NE(frame, nullptr) << i;
    ASSERT_EQ(frame->width, clip->width()) << i;
    ASSERT_EQ(frame->height, clip->height()) << i;
  }
  for (const char* picture : {"Ads/Orbline/end", "Ads/Orbline/banner"})
    EXPECT_TRUE(engine::Resources::Exists(picture)) << picture;
}

}  // namespace
}  // namespace tempodash::test
