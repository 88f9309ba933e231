// Sounds by name on one source each, and haptics through the desktop stand-in.
#include <gtest/gtest.h>

#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "platform/Vibrator.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"
#include "ui/AudioManager.h"
#include "ui/Vibration.h"

namespace tempodash::test {
namespace {

class AudioHapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"tap", "getCash", "fever"})
      engine::AudioClip::Register(std::string("Sounds/") + name, std::make_shared<engine::AudioClip>(name, 0.5f));
  }
  AudioManager& audio() { return *AudioManager::Instance(); }
  engine::AudioSource* Source(const std::string& name) { return audio().audioDict.at(name); }

  GameHost host;
};

TEST_F(AudioHapticsTest, ReplayRestartsAndNoReplayLetsItPlayOn) {
  // The second argument asks for a restart if the sound is already playing, the third for looping.
  audio().PlaySound("tap", true, false);
  host.StepSeconds(0.2f);
  audio().PlaySound("tap", true, false);
  EXPECT_TRUE(Source("tap")->isPlaying());
  EXPECT_FLOAT_EQ(Source("tap")->time(), 0.0f) << "restarted";

  audio().PlaySound("getCash", false, false);
  host.StepSeconds(0.2f);
  float t = Source("getCash")->time();
  audio().PlaySound("getCash", false, false);
  EXPECT_FLOAT_EQ(Source("getCash")->time(), t) << "still playing: untouched";
  // 0.2 s + 0.4 s is past the clip's 0.5 s, so the sound has ended without being stopped.
  host.StepSeconds(0.4f);
  EXPECT_FALSE(Source("getCash")->isPlaying());
  audio().PlaySound("getCash", false, false);  // finished: plays again
  EXPECT_TRUE(Source("getCash")->isPlaying());

  audio().PlaySound("fever", true, true);
  // 1.2 s is more than twice the clip's length, so it is still playing only because it loops.
  host.StepSeconds(1.2f);
  EXPECT_TRUE(Source("fever")->isPlaying()) << "looping";
  audio().StopSound("fever");
  EXPECT_FALSE(Source("fever")->isPlaying());
}

TEST_F(AudioHapticsTest, OneSourcePerNameWithTheStoredVolume) {
  PlayerLocalData::SetSoundsVolume(0.5f);
  for (int i = 0; i < 100; ++i) {
    audio().PlaySound("tap", true, false);
    host.Step();
  }
  audio().PlaySound("fever", true, false);
  EXPECT_EQ(audio().gameObject()->GetComponents<engine::AudioSource>().size(), 2u);

  audio().SetSoundVolume(0.2f);
  PlayerLocalData::SetSoundsVolume(0.2f);  // the settings panel writes the record at the same time
  EXPECT_FLOAT_EQ(Source("tap")->volume(), 0.2f);
  EXPECT_FLOAT_EQ(Source("fever")->volume(), 0.2f);
  PlayerLocalData::SetSoundsVolume(0.7f);
  audio().PlaySound("getCash", true, false);
  EXPECT_FLOAT_EQ(Source("getCash")->volume(), 0.7f) << "a new source reads the stored volume";

  // A sound without a clip is a log line, not a failure.
  LogCapture log;
  audio().PlaySound("no_such_sound", true, false);
  host.Step();
  EXPECT_TRUE(log.Contains("Sounds/no_such_sound"));
  EXPECT_FALSE(Source("no_such_sound")->isPlaying());

  // Sounds off: nothing is created.
  audio().turnSound = false;
  audio().PlaySound("star", true, false);
  EXPECT_EQ(audio().audioDict.count("star"), 0u);
}

TEST_F(AudioHapticsTest, ShortVibrationsAreDropped) {
  // The values sit around the limit: 5 and 9 ms are dropped, while 10 ms is the shortest that gets
  // through.
  for (long ms : {5L, 9L, 10L, 20L, 100L}) Vibration::Vibrate(ms);
  EXPECT_EQ(Vibrator::Requests(), (std::vector<long>{10, 20, 100}));
  EXPECT_EQ(Vibration::AndroidVersion(), 0);
}

// A long run vibrates once per caught note: the stand-in keeps only the
// latest requests, while every one still reaches the rumble hook.
TEST_F(AudioHapticsTest, TheVibratorKeepsOnlyItsLatestRequests) {
  int rumbled = 0;
  Vibrator::SetRumble([&](long) { ++rumbled; });
  const long notes = 5000;
  for (long i = 0; i < notes; ++i) Vibration::Vibrate(10 + i);
  Vibrator::SetRumble(nullptr);
  EXPECT_EQ(rumbled, notes);
  ASSERT_EQ(Vibrator::Requests().size(), Vibrator::kKept);
  EXPECT_EQ(Vibrator::Requests().front(), 10 + notes - static_cast<long>(Vibrator::kKept));
  EXPECT_EQ(Vibrator::Requests().back(), 10 + notes - 1);
}

}  // namespace
}  // namespace tempodash::test
