// The run's parts on their own: steering, the chase camera, the piece
// hand-over and the moving track objects.
#include <cmath>

#include "data/PlayerLocalData.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "level/CameraControler.h"
#include "level/CameraSetting.h"
#include "level/CarControler.h"
#include "level/CollectCoinsEff.h"
#include "level/Gear.h"
#include "level/Hammer.h"
#include "level/HammerPart.h"
#include "level/NoteTriggle.h"
#include "level/RoadCreator.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {

// The step is the drag times 0.06 at sensitivity 0 and times 0.09 at sensitivity 1. On the narrow
// road with a half width of 0.05 it is halved to 0.03, while the camera follows by 11 instead of
// 5: 0.06 × 5 = 0.3, but 0.03 × 11 = 0.33.
TEST_F(RunTest, SteeringMovesByTheDragAndTheSensitivity) {
  Load({Note(8000, 3)});
  struct Case {
    float sensitivity, crossTo, drag, moved, cameraFactor;
  } cases[] = {{0, 0.5f, 1, 0.06f, 5}, {1, 0.5f, 1, 0.09f, 5}, {0, 0.05f, 1, 0.03f, 11}, {0, 0.5f, -2, -0.12f, 5}};
  CarControler& car = *game->carControler;
  engine::VolumeFollower& f = *game->volumeController;
  for (const Case& c : cases) {
    PlayerLocalData::SetSensitivity(c.sensitivity);
    f.CrossFrom = -c.crossTo;
    f.CrossTo = c.crossTo;
    // Back to the middle for each case, so the offset read afterwards is this case's step alone.
    f.SetCrossRelativePosition(0.0f);
    car.Move(c.drag);
    EXPECT_NEAR(f.CrossRelativePosition(), c.moved, 1e-5f) << c.sensitivity << " " << c.crossTo;
    EXPECT_NEAR(game->cameraControler->cameraTransform->localPosition().x, c.moved * c.cameraFactor, 1e-5f);
  }
  // The sensitivity is set through a static call and the fixture does not reset it, so it is put
  // back for the tests that count on 0.06 per unit.
  PlayerLocalData::SetSensitivity(0.0f);
}

TEST_F(RunTest, SteeringYawsTowardsTheDragAndStraightensWhenTheFingerRests) {
  Load({Note(8000, 3)});
  Start();
  CarControler& car = *game->carControler;
  car.Move(-0.05f);
  car.Rotate(-0.05f);
  // The yaw is 125 degrees per unit of drag: -0.05 gives -6.25, kept within a full turn as 360 -
  // 6.25 = 353.75.
  EXPECT_FLOAT_EQ(car.r2.y, 353.75f) << "-6.25 degrees";
  host->StepSeconds(0.1f);
  EXPECT_FALSE(car.isMove) << "0.03 s without a drag step straightens the car";
  host->StepSeconds(0.3f);
  EXPECT_NEAR(car.transform().localEulerAngles().y, 0.0f, 0.01f);

  game->volumeController->SetCrossRelativePosition(game->volumeController->CrossTo);
  // A marker that no yaw between 0 and 360 can equal. If it is unchanged after the call, Rotate
  // returned without setting a target.
  car.r2 = glm::vec3(-1.0f);
  car.Rotate(0.1f);
  EXPECT_EQ(car.r2, glm::vec3(-1.0f)) << "at the right edge a rightward drag does not turn";
  car.Rotate(-0.1f);
  EXPECT_NEAR(car.r2.y, 347.5f, 0.01f) << "a leftward one does";
  // 0.5 × 125 would be 62.5 degrees, so this drag is well beyond the limit of 25.
  car.Rotate(-0.5f);
  EXPECT_NEAR(car.r2.y, 360.0f - 25.0f, 0.01f) << "up to the largest yaw";
}

TEST_F(RunTest, TheCameraZoomsInForTheStartWidensForFeverAndFollowsTheSteering) {
  Load({Note(8000, 3)});
  int starts = 0;
  CameraControler& cam = *game->cameraControler;
  cam.StartCameraChange(1.5f, [&starts] { ++starts; });
  host->StepSeconds(1.6f);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(cam.camera->fieldOfView(), CameraControler::endFov, 0.01f);
  EXPECT_NEAR(glm::length(cam.transform().localPosition()), 0.0f, 1e-4f);
  // Each widening is turned back after half a second. Two rounds are run so that a return that
  // misses its mark a little adds up and ends away from 60.
  for (int i = 0; i < 2; ++i) {
    cam.ChangeFeverFov(true);
    host->StepSeconds(0.5f);
    cam.ChangeFeverFov(false);
    host->StepSeconds(1.1f);
  }
  EXPECT_NEAR(cam.camera->fieldOfView(), 60.0f, 0.01f);
  game->volumeController->SetCrossRelativePosition(0.2f);
  // A zero drag leaves the car where it is but still places the camera: 0.2 × 5 = 1.0.
  game->carControler->Move(0.0f);
  EXPECT_NEAR(cam.cameraTransform->localPosition().x, 1.0f, 1e-5f);
}

// The field grows in a straight line with the height at a fixed width: 2160 lies half way between
// 1920 and 2400, and 49.5 half way between 45 and 54. No scene is needed, so this is a plain test.
TEST(CameraSetting, FitsTheViewToTheScreenShape) {
  CameraSetting setting;
  EXPECT_NEAR(setting.FieldFor(1080, 1920), 45.0f, 1e-4f);
  EXPECT_NEAR(setting.FieldFor(1080, 2400), 54.0f, 1e-4f);
  EXPECT_NEAR(setting.FieldFor(1080, 2160), 49.5f, 1e-4f);
}

// Open road, a pipe, open road again.
class HandOverTest : public RunTest {
 protected:
  // The rows must be in the list before Load, which posts the event that builds the road. Load is
  // told to add no rows of its own, so the pieces follow the given kinds in order, three rows
  // each, with the finishing stretch behind them.
  void LoadPieces(std::vector<TerrainType> kinds) {
    for (TerrainType k : kinds)
      for (int i = 0; i < 3; ++i) game->TerrainDataList.push_back(Row(k, 0, 0, 1));
    Load({}, 12000, 0);
    ASSERT_GE(game->PathList.size(), kinds.size());
    Start();
  }
  // Puts the car at the end of its piece and runs the hand-over at once, so the result can be
  // checked before any frame moves the car on.
  void ReachPieceEnd() {
    game->volumeController->SetPosition(1.0f);
    game->CheckPieceEnd();
  }
};

TEST_F(HandOverTest, TheLateralShareOfTheRoadIsKeptAndProgressSumsThePieces) {
  LoadPieces({TerrainType::LINE, TerrainType::PIE, TerrainType::LINE});
  // The next piece gets a range of its own before the hand-over. An offset of 0.25 is half of the
  // open road's 0.5, so it must become half of 1.0 here.
  game->PathList[1]->CrossRangeMin = -1.0f;
  game->PathList[1]->CrossRangeMax = 1.0f;
  game->volumeController->SetCrossRelativePosition(0.25f);
  ReachPieceEnd();
  EXPECT_EQ(game->PathIndex, 1);
  EXPECT_FLOAT_EQ(game->volumeController->CrossRelativePosition(), 0.5f);

  const float len0 = game->PathList[0]->spline->Length(), len1 = game->PathList[1]->spline->Length();
  const float len2 = game->PathList[2]->spline->Length();
  game->volumeController->SetPosition(0.5f);
  // The whole first piece and half of the second count as driven. The finishing stretch is left
  // out of the total: with three equal pieces this would be 1.5 / 3 = 0.5.
  EXPECT_NEAR(game->GetVolumeControllerPosition(), (len0 + 0.5f * len1) / (len0 + len1 + len2), 1e-5f);
}

TEST_F(HandOverTest, OpenRoadIntoAPipePausesForTheSkippedStart) {
  LoadPieces({TerrainType::LINE, TerrainType::PIE, TerrainType::LINE});
  ReachPieceEnd();
  engine::VolumeFollower& f = *game->volumeController;
  EXPECT_FALSE(f.IsPlaying());
  // The camera runs on a follower of its own and has to stop with the car, or it would drive ahead
  // during the wait.
  EXPECT_FALSE(game->cameraControler->splineController->IsPlaying());
  int frames = 0;
  // The cap of 600 frames, ten seconds, ends the loop if the car never drives on; the time check
  // below then fails.
  while (!f.IsPlaying() && frames < 600) {
    host->Step();
    ++frames;
  }
  // The car covers about the first 8 units of the pipe at the run's speed.
  const float expected = 8.0f / game->GameSpeed;
  // At 40 units a second the wait would be 8 / 40 = 0.2 s, or 12 frames.
  EXPECT_NEAR(frames / 60.0f, expected, 0.1f) << "GameSpeed " << game->GameSpeed;
  EXPECT_GT(f.Position(), 0.0f);
  EXPECT_EQ(game->gameState, State::Play);
}

TEST_F(HandOverTest, ALandingAfterAJumpDrivesOnAtOnceWithAWobble) {
  LoadPieces({TerrainType::LINE, TerrainType::JUMP, TerrainType::LINE});
  ReachPieceEnd();  // onto the jump
  EXPECT_TRUE(game->volumeController->IsPlaying());
  ReachPieceEnd();  // the landing
  EXPECT_EQ(game->PathIndex, 2);
  EXPECT_TRUE(game->volumeController->IsPlaying());
  EXPECT_FALSE(engine::Tweens::IsTweening(&game->volumeController->transform())) << "no drop tween after a jump";
  EXPECT_TRUE(game->carControler->dropParticleSystem->activeSelf());
  EXPECT_TRUE(engine::Tweens::IsTweening(game->cameraControler->cameraTransform)) << "the landing shake";
}

// The index goes 0, 1, 2: the single piece, the finishing stretch, then past the end with the win.
// By then the follower has no road, so the further check must return without counting on or
// winning again.
TEST_F(HandOverTest, LeavingTheFinishingStretchWinsOnce) {
  LoadPieces({TerrainType::LINE});
  ReachPieceEnd();
  EXPECT_EQ(game->PathIndex, 1) << "onto the finishing stretch";
  ReachPieceEnd();
  EXPECT_EQ(game->gameState, State::Win);
  EXPECT_EQ(game->volumeController->Volume(), nullptr);
  game->CheckPieceEnd();
  EXPECT_EQ(game->PathIndex, 2);
}

TEST_F(RunTest, MovingObstaclesWaitForTheStartThenMoveAtTheirSpeed) {
  Load({Note(8000, 3)});
  // Builds an object from its template under the notes' parent and hands it its data by
  // InitObject, with only the speed differing. It does not move until the start event.
  auto make = [&](const std::string& prefab, float speed) {
    engine::GameObject* o = engine::Templates::Instantiate(prefab, game->noteVector);
    NoteData data = Note(5000, 3, NoteType::Gear);
    data.MoveSpeed = speed;
    o->GetComponent<SceneObject>()->InitObject(data);
    return o;
  };
  engine::GameObject* fast = make(game->currentSetting.gearPrefab, 2.0f);
  engine::GameObject* slow = make(game->currentSetting.gearPrefab, 0.0f);
  engine::GameObject* hammer = make(game->currentSetting.hammerPrefab, 0.0f);
  const glm::vec3 start = fast->transform().localPosition();
  host->Step(10);
  EXPECT_EQ(fast->transform().localPosition(), start) << "still before the start";
  EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::GameStart, nullptr);
  // The start event puts the object at one end of its path, 3.5 units to the side, within the call
  // itself. A leg is therefore 7 units, from -3.5 to +3.5.
  EXPECT_NEAR(fast->transform().localPosition().x, start.x - 3.5f, 1e-4f);
  host->StepSeconds(1.0f);
  EXPECT_NEAR(fast->transform().localPosition().x, start.x + 3.5f, 0.05f) << "1 s per leg at speed 2";
  EXPECT_NEAR(slow->transform().localPosition().x, start.x, 0.05f) << "2 s per leg at speed 0: half way";

  auto* h = hammer->GetComponent<Hammer>();
  const float yaw = h->roll->transform().localEulerAngles().y;
  host->Step();
  // The hammer turns 5 degrees a frame. Adding 360 before the remainder keeps this true across the
  // wrap: from 358 to 3 is -355, which becomes 5.
  EXPECT_NEAR(std::fmod(h->roll->transform().localEulerAngles().y - yaw + 360.0f, 360.0f), 5.0f, 0.01f);
  auto* head = hammer->GetComponentInChildren<HammerPart>();
  EXPECT_EQ(head->Type, static_cast<int>(NoteType::Hammer));
  // Hitting the head stops the whole hammer, so the yaw must hold over the next frames.
  head->Trigger();
  const float stopped = h->roll->transform().localEulerAngles().y;
  host->Step(3);
  EXPECT_FLOAT_EQ(h->roll->transform().localEulerAngles().y, stopped);
}

TEST_F(RunTest, ATrackObjectsSoundPlaysWhenTheCarEntersItsTrigger) {
  Load({Note(2000, 3)});
  engine::GameObject* note = game->noteVector->FindChild("note1");
  auto* sound = note->AddComponent<NoteTriggle>();
  sound->audioSource = note->AddComponent<engine::AudioSource>();
  // The clip lasts a second, so a sound started at about 2.0 s is still playing when it is checked
  // at 2.2 s.
  sound->audioSource->SetClip(std::make_shared<engine::AudioClip>("ding", 1.0f));
  Start();
  RunUntil(1.9f);
  EXPECT_FALSE(sound->audioSource->isPlaying());
  RunUntil(2.2f);
  EXPECT_TRUE(sound->audioSource->isPlaying());
}

// The last two arguments are null, so the coins have to clear themselves away without either. Ten
// exist after the first frame and none 1.5 s later.
TEST_F(RunTest, FlyingCoinsAreAllDestroyedWithoutAScaleTarget) {
  engine::GameObject* parent = engine::GameObject::Create("coins");
  CollectCoinsEff::CollectCoin(parent, {0, 0, 0}, {100, 300, 0}, nullptr, nullptr);
  host->Step();
  EXPECT_EQ(parent->childCount(), 10u);
  host->StepSeconds(1.5f);
  EXPECT_EQ(parent->childCount(), 0u);
}

}  // namespace tempodash::test
