// The player's timing offsets in a run: the audio offset moves the whole
// track and the miss check by itself, so a player who hears the music late
// catches on the beat they hear; the visual offset draws the pickups nearer
// without moving what the car touches.
#include <gtest/gtest.h>

#include "data/TimingOffsets.h"
#include "engine/object/GameObject.h"
#include "level/Note.h"
#include "level/TrackTemplates.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {
namespace {

constexpr float kLane = 0.56666666f / TrackTemplates::kLateralScale;

class TimingOffsetTest : public RunTest {
 protected:
  void LoadWithOffsets(std::vector<NoteData> notes, int audioMs, int visualMs) {
    TimingOffsets::SetAudioMs(audioMs);
    TimingOffsets::SetVisualMs(visualMs);
    Load(std::move(notes));
    ASSERT_EQ(game->audioOffsetMs, TimingOffsets::Clamp(audioMs));
  }
  // Fine frames until the song clock reaches `seconds`.
  void FineUntil(double seconds) {
    for (int i = 0; i < 20000 && game->timeCount < seconds && game->gameState == State::Play; ++i)
      host->Step(1, 0.005f);
  }
};

// The player sits in lane 3 and swings into lane 4 for 40 ms, starting 45 ms
// after the note's time: what a player 40 ms late does for a note there.
TEST_F(TimingOffsetTest, ALatePlayersSwingCatchesTheNoteOnlyWithTheirOffset) {
  const struct {
    int audioMs;
    bool caught;
  } cases[] = {{0, false}, {40, true}, {-40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.audioMs);
    TearDown();
    SetUp();
    LoadWithOffsets({Note(3000, 4)}, c.audioMs, 0);
    Start();
    FineUntil(3.045);
    game->volumeController->SetCrossRelativePosition(kLane);
    FineUntil(3.085);
    game->volumeController->SetCrossRelativePosition(0.0f);
    FineUntil(3.4);
    EXPECT_EQ(game->Score, c.caught ? 150 : 0);
    EXPECT_EQ(game->missCount, c.caught ? 0 : 1);
  }
}

TEST_F(TimingOffsetTest, TheMissCheckWaitsTheAudioOffsetLonger) {
  for (const int audioMs : {0, 40, 400}) {
    SCOPED_TRACE(audioMs);
    TearDown();
    SetUp();
    LoadWithOffsets({Note(3000, 1)}, audioMs, 0);
    Start();
    const int wait = 100 + TimingOffsets::Clamp(audioMs);
    FineUntil(3.0 + (wait - 10) / 1000.0);
    EXPECT_EQ(game->missCount, 0) << "not yet";
    FineUntil(3.0 + (wait + 10) / 1000.0);
    EXPECT_EQ(game->missCount, 1);
  }
}

TEST_F(TimingOffsetTest, TheVisualOffsetDrawsTheNoteNearerButTheCarTouchesItWhereItWas) {
  float touchZ[2] = {0, 0}, drawnZ[2] = {0, 0};
  for (const int visualMs : {0, 50}) {
    TearDown();
    SetUp();
    LoadWithOffsets({Note(3000, 3)}, 0, visualMs);
    engine::GameObject* note = game->noteVector->FindChild("note1");
    ASSERT_NE(note, nullptr);
    const int i = visualMs ? 1 : 0;
    touchZ[i] = note->transform().position().z;
    drawnZ[i] = note->GetComponent<tempodash::Note>()->objRender->transform().position().z;
    Start();
    FineUntil(3.2);
    EXPECT_EQ(game->Score, 150) << "caught at the same place";
  }
  EXPECT_FLOAT_EQ(touchZ[1], touchZ[0]);
  EXPECT_NEAR(drawnZ[0] - drawnZ[1], game->GameSpeed * 0.05f, 1e-3f) << "50 ms of driving nearer";
}

}  // namespace
}  // namespace tempodash::test
