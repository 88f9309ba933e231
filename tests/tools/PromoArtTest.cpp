// The promotion art: GIFs written by our encoder decode back to the same
// pictures (also past the LZW table's limit), and the generated folder holds
// a list the game reads with every file it names.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/PromoManager.h"
#include "engine/io/FileUtil.h"
#include "engine/media/GifDecoder.h"
#include "tests/support/TestEnvironment.h"
#include "tools/GifEncoder.h"
#include "tools/PromoArtCommand.h"

namespace tempodash::test {
namespace {

using tools::GifEncoder;

TEST(GifEncoderTest, FramesDecodeBackToThePaletteColours) {
  constexpr int W = 97, H = 61;  // odd sizes; noisy enough to fill the code table several times
  std::vector<GifEncoder::Frame> frames(2);
  const std::vector<uint8_t> palette = GifEncoder::Palette();
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  unsigned seed = 12345;
  for (size_t f = 0; f < frames.size(); ++f) {
    // Delays are in hundredths of a second: 7 for the first frame and 12 for the second, which the
    // decoder reports as 0.12 seconds.
    frames[f].delayCs = 7 + static_cast<int>(f) * 5;
    for (int i = 0; i < W * H; ++i) {
      seed = seed * 1103515245u + 12345u;
      // Pixels are picked by index from the encoder's own palette, three bytes per colour. No
      // colour has to be approximated, so the decoded pictures can be compared exactly.
      const uint8_t index = static_cast<uint8_t>((seed >> 16) % 252);
      // Every eleventh pixel of the second frame is transparent. The first frame has no holes, as
      // there is no earlier picture to show through.
      const bool hole = f == 1 && i % 11 == 0;
      for (int c = 0; c < 3; ++c) frames[f].rgba.push_back(palette[index * 3u + static_cast<unsigned>(c)]);
      frames[f].rgba.push_back(hole ? 0 : 255);
    }
  }
  const std::string bytes = GifEncoder::Encode(W, H, frames, 3);
  engine::GifData gif = engine::GifDecoder::Decode(bytes);
  ASSERT_EQ(gif.frames.size(), 2u);
  EXPECT_EQ(gif.width, W);
  EXPECT_EQ(gif.height, H);
  EXPECT_EQ(gif.loopCount, 3);
  EXPECT_FLOAT_EQ(gif.frames[1].delay, 0.12f);
  for (size_t f = 0; f < 2; ++f) {
    const std::vector<uint8_t>& out = gif.frames[f].texture->pixels;
    // Counts differing bytes and reports one number per frame, instead of a failure for each byte.
    int wrong = 0;
    for (size_t i = 0; i < static_cast<size_t>(W * H); ++i) {
      const bool hole = f == 1 && i % 11 == 0;
      // A transparent pixel keeps what the previous frame left there.
      const std::vector<uint8_t>& want = hole ? frames[0].rgba : frames[f].rgba;
      for (size_t c = 0; c < 4; ++c) wrong += out[i * 4 + c] != want[i * 4 + c];
    }
    EXPECT_EQ(wrong, 0) << "frame " << f;
  }
  // A 2 by 2 frame needs 16 bytes of RGBA; given 3, the encoder returns an empty string.
  EXPECT_TRUE(GifEncoder::Encode(2, 2, {{std::vector<uint8_t>(3), 10}}).empty()) << "a frame of the wrong size";
}

TEST(PromoArtTest, TheFolderHoldsAListOfSafeAppsAndEveryFileItNames) {
  TempDir out;
  std::string error;
  ASSERT_TRUE(tools::PromoArtCommand::Write(out.str(), error)) << error;
  ASSERT_GE(tools::PromoArtCommand::Apps().size(), 4u);
  for (const auto& app : tools::PromoArtCommand::Apps()) {
    SCOPED_TRACE(app.packageName);
    // Each app needs an icon, a GIF and a banner named after its package. The path must also pass
    // the check the game applies to server paths.
    for (const std::string& path : {"V2/icon/" + app.packageName + ".png", "V2/gif/" + app.packageName + ".gif",
                                    "V2/banner/" + app.packageName + ".png"}) {
      EXPECT_TRUE(PromoManager::IsSafeServerPath(path)) << path;
      EXPECT_TRUE(std::filesystem::is_regular_file(out.path() / path)) << path;
    }
    auto gif = engine::FileUtil::ReadAll(out.path() / ("V2/gif/" + app.packageName + ".gif"));
    ASSERT_TRUE(gif);
    engine::GifData data = engine::GifDecoder::Decode(*gif);
    // More than one frame, so the picture actually moves.
    EXPECT_GT(data.frames.size(), 1u);
    EXPECT_EQ(data.loopCount, 0) << "promotion GIFs loop forever";
  }
  auto xml = engine::FileUtil::ReadAll(out.path() / "V2/GameAndroid.xml");
  ASSERT_TRUE(xml);
  // Ties the list to the files: the first app's package name must appear in the XML as well.
  EXPECT_NE(xml->find("<packagename>" + tools::PromoArtCommand::Apps()[0].packageName + "</packagename>"),
            std::string::npos);
}

}  // namespace
}  // namespace tempodash::test
