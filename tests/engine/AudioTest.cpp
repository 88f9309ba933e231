// Engine audio: clip lengths read from WAV headers and gapless MP3s, and the
// silent back end's clock.
#include <gtest/gtest.h>
#include <lame.h>

#include <cstdio>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;
using tempodash::test::EngineTest;
using tempodash::test::LogCapture;
using tempodash::test::TempDir;

namespace {

// Builds a silent 16-bit PCM WAV in memory: a 44-byte header and then zeros. `Wav(22050, 2,
// 11025)` holds 44100 bytes of samples at 88200 bytes a second, which is half a second.
std::string Wav(int sampleRate, int channels, int frames) {
  // WAV numbers are stored with the lowest byte first; shifting the bytes out gives that order on
  // any machine.
  auto le32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto le16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  std::string s = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36, plus the samples.
  le32(s, 36 + data);
  s += "WAVEfmt ";
  le32(s, 16);
  le16(s, 1);
  le16(s, static_cast<uint16_t>(channels));
  le32(s, static_cast<uint32_t>(sampleRate));
  le32(s, static_cast<uint32_t>(sampleRate * channels * 2));
  le16(s, static_cast<uint16_t>(channels * 2));
  le16(s, 16);
  s += "data";
  le32(s, data);
  s.append(data, '\0');
  return s;
}

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Loaded clips are kept by name, so a clip from an earlier test could otherwise answer for new
    // data under the same name.
    AudioClip::ClearCache();
  }
  void TearDown() override {
    AudioClip::ClearCache();
    EngineTest::TearDown();
  }
};

TEST_F(AudioTest, ClipLengthsComeFromTheData) {
  Resources::AddMemory("Sounds/blip", Wav(22050, 2, 11025));
  auto clip = AudioClip::Load("Sounds/blip");
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->name(), "blip");
  EXPECT_EQ(AudioClip::Load("Sounds/blip"), clip) << "built-in clips are loaded once";

  LogCapture log;
  EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
  EXPECT_TRUE(log.Contains("Sounds/none"));
  Resources::AddMemory("Sounds/junk", "not audio at all");
  EXPECT_EQ(AudioClip::Load("Sounds/junk"), nullptr);
}

// A WAV on disk is timed from its chunk headers, however far into the file
// its samples start and however short the file is cut.
TEST_F(AudioTest, WavFileLengthFromItsHeaders) {
  const std::string two = Wav(22050, 2, 44100);  // 2 s, 176 kB
  // The same with a 10 kB chunk between the format and the samples.
  std::string padded =
      two.substr(0, 36) + "LIST" + std::string("\x10\x27\0\0", 4) + std::string(10000, 'x') + two.substr(36);
  // The added chunk's length bytes 10 27 00 00 are 10000 with the lowest byte first, and the
  // explicit count of 4 keeps the zero bytes in the string. The cut file keeps 88200 of its 176400
  // sample bytes, so it must last 1 s although its header still promises 2 s.
  struct Case {
    const char* what;
    std::string bytes;
    float seconds;
  } cases[] = {
      {"whole", two, 2.0f},
      {"samples after a long chunk", padded, 2.0f},
      {"cut short", two.substr(0, 44 + 88200), 1.0f},
      {"only the headers", two.substr(0, 44), 0.0f},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir.path() / (std::string(c.what) + ".wav");
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // it is opened as a clip.
    std::ofstream(path, std::ios::binary) << c.bytes;
    auto clip = AudioClip::FromFile(path);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4f);
  }
}

TEST_F(AudioTest, Mp3LengthIgnoresTheEncoderPadding) {
  // One second of a quiet tone encoded with the info tag, as the content build does.
  TempDir dir;
  std::string path = (dir.path() / "tone.mp3").string();
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, 44100);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_bWriteVbrTag(lame, 1);
  ASSERT_EQ(lame_init_params(lame), 0);
  std::vector<short> pcm(44100);
  // A square wave that flips every 50 samples, so 100 samples make a period: 441 Hz at this sample
  // rate.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>((i / 50) % 2 ? 800 : -800);
  std::vector<unsigned char> out(1 << 20);
  // Opened for reading as well as writing, because LAME goes back to the start of the file to fill
  // in the tag.
  FILE* f = std::fopen(path.c_str(), "wb+");
  ASSERT_TRUE(f);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<size_t>(n), f);
  // The encoder holds back samples until it has a full frame; flushing writes the rest. The tag
  // comes after this, as it records the final totals.
  n = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
  std::fwrite(out.data(), 1, static_cast<size_t>(n), f);
  lame_mp3_tags_fid(lame, f);
  std::fclose(f);
  lame_close(lame);

  auto clip = AudioClip::FromFile(path);
  ASSERT_TRUE(clip);
  // An MP3 frame holds 1152 samples, so 44100 samples need at least 39 frames, or 1.019 s. The
  // tolerance of 0.001 s fails unless the padding is taken off.
  EXPECT_NEAR(clip->length(), 1.0f, 0.001f);
  EXPECT_EQ(clip->filePath(), path);
}

TEST_F(AudioTest, SilentClockPlaysPausesStopsAndLoops) {
  auto* o = GameObject::Create("speaker");
  auto* source = o->AddComponent<AudioSource>();
  // The clip has only a name and a length, which is enough for the silent clock. Thirty steps of
  // 0.02 s then bring it to 0.6 s.
  source->SetClip(std::make_shared<AudioClip>("beat", 1.0f));
  source->Play();
  Step(30, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.6f, 1e-4f);

  source->Pause();
  Step(10, 0.02f);
  EXPECT_NEAR(source->time(), 0.6f, 1e-4f);
  source->Play();  // a paused source resumes
  Step(10, 0.02f);
  EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
  source->Play();  // a playing one restarts
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  // Sixty steps make 1.2 s, past the 1 s clip.
  Step(60, 0.02f);  // past the end: stopped and rewound
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  source->SetLoop(true);
  // Playing from a stopped state keeps a time set beforehand. From 0.9 s, ten steps reach 1.1 s,
  // which wraps round to 0.1 s.
  source->SetTime(0.9f);
  source->Play();
  Step(10, 0.02f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  // No clip: nothing plays and nothing breaks.
  auto* empty = o->AddComponent<AudioSource>();
  empty->Play();
  Step(1);
  EXPECT_FALSE(empty->isPlaying());
}

}  // namespace
