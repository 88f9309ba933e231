// Pictures from servers are measured from their headers before decoding: a
// few bytes that claim a huge canvas or hundreds of frames are refused
// instead of asking for gigabytes.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <string>

#include "engine/media/GifDecoder.h"
#include "engine/media/PictureLimits.h"
#include "engine/ui/SpriteLoader.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

using engine::PictureLimits;

void Put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}

// A GIF with the given canvas and `frames` one-pixel pictures at its corner
// (each the same few bytes whatever the canvas).
std::string Gif(int width, int height, int frames, char disposal = 0) {
  std::string s = "GIF89a";
  Put16(s, width);
  Put16(s, height);
  s += std::string("\x80\x00\x00", 3);  // a two-colour global palette follows
  s += std::string("\x00\x00\x00\xff\xff\xff", 6);  // black, white
  for (int f = 0; f < frames; ++f) {
    s += std::string("\x21\xf9\x04", 3);
    s += static_cast<char>(disposal << 2);
    s += std::string("\x0a\x00\x00\x00", 4);  // 0.1 s
    s += '\x2c';
    Put16(s, 0);
    Put16(s, 0);
    Put16(s, 1);
    Put16(s, 1);
    s += std::string("\x00\x02\x02\x44\x01\x00", 6);  // no local palette; one pixel of colour 0
  }
  s += '\x3b';
  return s;
}

std::string Png(int width, int height) {
  std::string out;
  std::string pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\x40');
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
      },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

TEST(PictureLimitsTest, GifBeyondTheCanvasOrFrameLimitsGivesNoFrames) {
  const struct {
    const char* name;
    int width, height, frames;
    bool decoded;
  } cases[] = {
      {"small icon", 64, 64, 3, true},
      {"largest canvas", PictureLimits::kMaxSide, PictureLimits::kMaxSide, 1, true},
      {"most frames", 8, 8, PictureLimits::kMaxFrames, true},
      {"canvas too wide", PictureLimits::kMaxSide + 1, 4, 1, false},
      {"canvas of 65535 squared in a few bytes", 65535, 65535, 1, false},
      {"too many frames", 4, 4, PictureLimits::kMaxFrames + 1, false},
      {"large canvas times many frames", PictureLimits::kMaxSide, PictureLimits::kMaxSide, 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Gif(c.width, c.height, c.frames);
    LogCapture log;
    engine::GifData data = engine::GifDecoder::Decode(bytes);
    if (c.decoded) {
      EXPECT_EQ(data.frames.size(), static_cast<size_t>(c.frames));
      EXPECT_EQ(data.width, c.width);
    } else {
      EXPECT_TRUE(data.frames.empty());
      EXPECT_TRUE(log.Contains("GIF refused"));
    }
  }
}

// Frames that ask to be put back to the picture before them: from the third
// frame on the decoder would read that picture from before its own buffer, so
// they are put back to the background instead, and every frame decodes.
TEST(PictureLimitsTest, FramesRestoringThePreviousPictureDecodeSafely) {
  const std::string bytes = Gif(512, 512, 4, 3);
  const auto layout = engine::GifDecoder::Scan(bytes);
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->restorePrevious.size(), 4u);
  engine::GifData data = engine::GifDecoder::Decode(bytes);
  ASSERT_EQ(data.frames.size(), 4u);
  for (const auto& frame : data.frames) {
    const auto& px = frame.texture->pixels;
    EXPECT_EQ(px[0], 0);  // the corner pixel is drawn black on every frame
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[px.size() - 1], 0) << "the rest stays clear";
  }
}

TEST(PictureLimitsTest, StillPictureBeyondTheSideLimitIsNoPicture) {
  EXPECT_NE(engine::SpriteLoader::Decode(Png(PictureLimits::kMaxSide, 2)), nullptr);
  LogCapture log;
  EXPECT_EQ(engine::SpriteLoader::Decode(Png(PictureLimits::kMaxSide + 1, 2)), nullptr);
  EXPECT_EQ(engine::SpriteLoader::Decode(Png(2, PictureLimits::kMaxSide + 1)), nullptr);
  EXPECT_TRUE(log.Contains("picture refused"));
  EXPECT_EQ(engine::SpriteLoader::Decode("\x89PNG not really"), nullptr);
}

}  // namespace
}  // namespace tempodash::test
