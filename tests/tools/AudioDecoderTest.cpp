// Songs in every container the generator reads come out as the same mono
// PCM; damaged and foreign files are refused with a message.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"
#include "tools/levelgen/AudioDecoder.h"

namespace tempodash::test {
namespace {

using tools::levelgen::AudioDecoder;
using tools::levelgen::MonoAudio;

// Used both to write the tone and to check the decoded rate, so the decoder has to keep the song's
// own rate.
constexpr int kRate = 44100;

// Two seconds of a 440 Hz tone in stereo, left and right the same.
bool WriteTone(const std::string& path, int format) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Interleaved samples for two seconds of two channels: 2 * 2 * 44100 = 176400 floats, which is
  // 88200 stereo frames.
  std::vector<float> frames(2 * 2 * kRate);
  for (size_t i = 0; i < frames.size() / 2; ++i)
    frames[2 * i] = frames[2 * i + 1] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265 * 440.0 * i / kRate));
  // sf_writef_float counts frames, not floats, so the count is half the vector's size; passing the
  // full size would read past its end.
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
  // Closing finishes the file on disk, so it has to happen before the test decodes it.
  sf_close(f);
  return true;
}

TEST(AudioDecoder, ReadsOggFlacAndEveryWavAsMonoPcm) {
  struct Case {
    const char* file;
    int format;
  };
  const Case cases[] = {{"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                        {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                        {"a24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
                        {"a16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16}};
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir.path() / c.file).string();
    ASSERT_TRUE(WriteTone(path, c.format));
    MonoAudio audio;
    std::string error;
    ASSERT_TRUE(AudioDecoder::Decode(path, audio, error)) << error;
    EXPECT_EQ(audio.sampleRate, kRate);
    // The tolerance of 0.01 s is 441 samples, room for a small difference in length between the
    // containers.
    EXPECT_NEAR(audio.Seconds(), 2.0, 0.01);
    double sq = 0.0;
    for (float s : audio.samples) sq += static_cast<double>(s) * s;
    // The root mean square of a sine is its peak divided by the square root of 2, here 0.5 / 1.414
    // = 0.354. Adding the two equal channels instead of averaging them would give 0.707 and fail.
    // The 0.02 leaves room for the loss in Vorbis.
    EXPECT_NEAR(std::sqrt(sq / static_cast<double>(audio.samples.size())), 0.5 / std::sqrt(2.0), 0.02);
  }
}

TEST(AudioDecoder, RefusesDamagedAndForeignFiles) {
  TempDir dir;
  const std::string ogg = (dir.path() / "whole.ogg").string();
  ASSERT_TRUE(WriteTone(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  const std::string bytes = *engine::FileUtil::ReadAll(ogg);
  struct Case {
    const char* file;
    std::string bytes;
  };
  // The FLAC case is the right four-byte marker with nothing usable behind it, so recognising the
  // format is not enough to be accepted. The zero bytes come from a counted std::string because a
  // plain literal would end at the first of them.
  const Case cases[] = {
      {"cut.ogg", bytes.substr(0, 60)},  // the header cut before any audio
      {"cut.flac", "fLaC" + std::string(10, '\0')},
      {"text.ogg", "this is not a song"},
      {"empty.wav", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir.path() / c.file).string();
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, c.bytes));
    // The result and the message are new for each case, so a message left by an earlier file
    // cannot satisfy the check below.
    MonoAudio audio;
    std::string error;
    EXPECT_FALSE(AudioDecoder::Decode(path, audio, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace tempodash::test
