// The music keeps in step with the car: through a crash in the glide into a
// pipe, a revive at the very start of a piece, stalled frames, and a
// forty-minute song.
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "level/CameraControler.h"
#include "level/SceneObject.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {
namespace {

class RunSyncTest : public RunTest {
 protected:
  // Runs of `rows` rows of each kind in turn, one grid step forward each.
  void LoadPieces(const std::vector<TerrainType>& kinds, int rows, std::vector<NoteData> notes, int endMs) {
    for (TerrainType type : kinds)
      for (int i = 0; i < rows; ++i) game->TerrainDataList.push_back(Row(type, 0, 0, 1));
    Load(std::move(notes), endMs, 0);
  }
  // What the car's collider reports when it touches an object of this kind.
  void Touch(NoteType type) {
    auto* obj = engine::GameObject::Create("touched")->AddComponent<SceneObject>();
    obj->Type = static_cast<int32_t>(type);
    EventManager<GameSceneEvent, SceneObject*>::PostNotification(GameSceneEvent::NoteTrigger, nullptr, obj);
  }
  double SongSeconds() const { return game->CurrentSong.EndTime() / 1000.0; }
  // How far the music is from the car's place on the road, seconds.
  double RoadGap() const {
    return std::fabs(game->GetVolumeControllerPosition() * SongSeconds() - game->music->time());
  }
  double ClockGap() const { return std::fabs(game->timeCount - game->music->time()); }
  // Drives on after a revive, frame by frame, checking the music stays with the car.
  void DriveKeepingStep(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / GameHost::kFrame) && game->gameState == State::Play; ++i) {
      host->Step();
      if (game->volumeController->IsPlaying()) {
        ASSERT_LT(RoadGap(), 0.1) << "frame " << i;
      }
      ASSERT_LT(ClockGap(), 0.1) << "frame " << i;
    }
  }
};

TEST_F(RunSyncTest, ACrashInTheGlideIntoAPipeStopsTheCarAndARevivedOneKeepsToTheMusic) {
  // Open road, a pipe and open road, 4 rows each (160 units a piece, 12 s in all).
  LoadPieces({TerrainType::LINE, TerrainType::PIE, TerrainType::LINE}, 4, {Note(7000, 3), Note(10000, 3)}, 12000);
  Start();
  for (int i = 0; i < 1000 && game->PathIndex < 1; ++i) host->Step();
  ASSERT_EQ(game->PathIndex, 1);
  ASSERT_FALSE(game->volumeController->IsPlaying()) << "the car glides down into the pipe";
  host->Step(3);
  Touch(NoteType::Obstacle);
  ASSERT_EQ(game->gameState, State::Over);
  const glm::vec3 crashedAt = game->volumeController->transform().position();
  host->StepSeconds(1.0f);  // long past the glide's end
  EXPECT_FALSE(game->volumeController->IsPlaying()) << "a crashed car does not drive on";
  EXPECT_FALSE(game->cameraControler->splineController->IsPlaying());
  EXPECT_EQ(game->volumeController->transform().position(), crashedAt) << "nor glide on";
  EXPECT_GT(game->volumeController->Position(), 0.0f) << "it keeps what the glide covered of the pipe";

  const int corrections = game->musicCorrections;
  Resurrect(true);
  host->StepSeconds(3.05f);
  ASSERT_EQ(game->gameState, State::Play);
  ASSERT_NO_FATAL_FAILURE(DriveKeepingStep(8.0f));
  EXPECT_LE(game->musicCorrections - corrections, 1) << "at most one pull into step, never a tug of war";
  EXPECT_EQ(game->Score, 300) << "both notes after the crash are caught";
  EXPECT_EQ(game->missCount, 0);
}

TEST_F(RunSyncTest, ARevivalAtTheStartOfAPieceMovesTheMusicOnlyAsFarAsTheCar) {
  // Open road, a jump and a long stretch of open road: the car lands on the
  // last piece with no glide, and 1.2 % of that piece is more than it has driven.
  for (auto [type, rows] : {std::pair{TerrainType::LINE, 4}, {TerrainType::JUMP, 3}, {TerrainType::LINE, 12}})
    for (int i = 0; i < rows; ++i) game->TerrainDataList.push_back(Row(type, 0, 0, 1));
  Load({Note(20000, 3)}, 24000, 0);
  Start();
  for (int i = 0; i < 2000 && game->PathIndex < 2; ++i) host->Step();
  ASSERT_EQ(game->PathIndex, 2);
  host->Step();
  const float driven = game->volumeController->Position();
  ASSERT_GT(driven, 0.0f);
  ASSERT_LT(driven, 0.006f);
  Touch(NoteType::Obstacle);
  ASSERT_EQ(game->gameState, State::Over);
  const float music = game->music->time();
  const float pieceSeconds = game->PathList[2]->spline->Length() / game->GameSpeed;
  Resurrect(true);
  EXPECT_EQ(game->volumeController->Position(), 0.0f) << "back at the piece's start, no further";
  EXPECT_NEAR(game->music->time(), music - driven * pieceSeconds, 0.005f) << "the music goes back as far";
  EXPECT_EQ(game->timeCount, game->music->time());
  host->StepSeconds(3.05f);
  ASSERT_EQ(game->gameState, State::Play);
  const int corrections = game->musicCorrections;
  ASSERT_NO_FATAL_FAILURE(DriveKeepingStep(6.0f));
  EXPECT_EQ(game->musicCorrections, corrections);
}

TEST_F(RunSyncTest, AFortyMinuteSongStaysInStepToTheEnd) {
  // Forty minutes of open road and pipes in turn, driven in twentieth-of-a-second
  // frames (the music is checked a frame behind the car: a frame must stay
  // well under the tenth of a second the run allows): the clock sums 48,000.
  std::vector<TerrainType> kinds;
  for (int i = 0; i < 30; ++i) kinds.insert(kinds.end(), {TerrainType::LINE, TerrainType::PIE});
  const int end = 40 * 60 * 1000;
  LoadPieces(kinds, 10, {Note(end - 5000, 3)}, end);
  Start();
  const float frame = 0.05f;
  double heard = 0.0, roadThen = 0.0;  // the music's last time, and the car's place then
  for (int i = 0; i < 60000 && game->PathIndex < static_cast<int>(game->PathList.size()) - 1; ++i) {
    host->Step(1, frame);
    if (!game->music->isPlaying()) continue;
    if (game->volumeController->IsPlaying()) {
      ASSERT_LT(RoadGap(), 0.1) << game->timeCount;
    }
    ASSERT_LT(ClockGap(), 0.1) << game->timeCount;
    heard = game->music->time();
    roadThen = game->GetVolumeControllerPosition() * SongSeconds();
  }
  ASSERT_EQ(game->PathIndex, static_cast<int>(game->PathList.size()) - 1) << "on the finishing stretch";
  EXPECT_EQ(game->musicCorrections, 0);
  EXPECT_GT(heard, SongSeconds() - 0.1) << "the music played to its end";
  EXPECT_NEAR(roadThen, heard, 0.1) << "with the car at the end of the road";
  EXPECT_EQ(game->Score, 150) << "the last note lies where the car is when its time comes";
}

TEST_F(RunSyncTest, AStalledFrameMovesCarAndMusicTogether) {
  // Each stall comes as one frame, on the silent clock, which counts a frame
  // only at its end: the car and the run clock are that frame ahead of it
  // until then. The music must be neither pulled after them nor, once it has
  // caught up, back to the road.
  LoadPieces({TerrainType::LINE, TerrainType::PIE, TerrainType::LINE, TerrainType::PIE}, 10, {}, 40000);
  Start();
  host->StepSeconds(2.0f);
  for (float stall : {0.2f, 0.3f, 0.5f, 0.12f}) {
    ASSERT_EQ(game->gameState, State::Play);
    const int corrections = game->musicCorrections;
    host->Step(1, stall);
    ASSERT_NO_FATAL_FAILURE(DriveKeepingStep(3.0f)) << stall << " s stall";
    EXPECT_EQ(game->musicCorrections, corrections) << stall << " s stall";
  }
}

}  // namespace
}  // namespace tempodash::test
