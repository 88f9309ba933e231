/*
 * Checks how InitData turns terrain rows into road pieces and song times into places on them.
 * Neighbouring rows of one kind become one piece in PathList, closed by a finishing stretch, and a
 * note receives a piece index, a spline parameter and a position in NoteTFDataList. The song's end
 * time ties the two together, since the road's length over that time is the speed that places the
 * notes. Rows, notes and end time must therefore be set before InitData. The expected numbers rest
 * on a grid step of 40 units and on the pipe radius below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "level/NoteType.h"
#include "level/TrackBuilder.h"
#include "tests/level/TrackFixture.h"

namespace tempodash::test {
namespace {

// The pipe radius: the centre lane of a round or a square pipe lies this far below the spline, and
// the height steps between pieces use it too.
constexpr float kPie = 3.9424f;

TEST_F(TrackTest, OnlyLineRowsMakeOnePiecePlusTheFinishingStretch) {
  AddRows(game->TerrainDataList, TerrainType::LINE, 6);
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  ASSERT_EQ(game->PathList.size(), 2u);
  EXPECT_EQ(game->PathList.back(), game->gameEndRoad);
  // The finishing stretch is in PathList but adds nothing to the road length, so it does not
  // change the driving speed either.
  EXPECT_NEAR(game->GetRoadLength(), game->PathList[0]->spline->Length(), 1e-4f);
  EXPECT_NEAR(game->GetRoadLength(), 200.0f, 1e-2f);  // the first row's point is the start
  // The finishing stretch starts where the road ends and runs one grid step on.
  auto end = Points(1);
  // Compared exactly, because the stretch has to begin at the very point where the road stops.
  EXPECT_EQ(end.front(), Points(0).back());
  EXPECT_EQ(end.back(), end.front() + glm::vec3(0, 0, 40));
  ASSERT_TRUE(game->sceneEndRoad);
  EXPECT_EQ(game->sceneEndRoad->transform().localPosition(), end.back() + game->gameEndPos);
}

TEST_F(TrackTest, SixtySecondSongSharesTimeOverPiecesByLength) {
  // Piece 0: 300 long (open road); piece 1: 100 long (square pipe).
  auto& rows = game->TerrainDataList;
  // A z step of 7.5 is 300 units, and the two steps of 1.25 make 100 together.
  rows = {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 7.5f), Row(TerrainType::SQPIE, 0, 0, 1.25f),
          Row(TerrainType::SQPIE, 0, 0, 1.25f)};
  // At 400 / 60 units a second these notes lie 293.33, 300 and 333.33 along the road: just before
  // the joint, on it, and 33.33 into the pipe.
  game->NoteDataList = {Note(44000, 3), Note(45000, 3), Note(50000, 1)};
  game->CurrentSong.SetEndTime(60000);
  ASSERT_TRUE(game->InitData());
  ASSERT_EQ(game->PathList.size(), 3u);
  ASSERT_NEAR(game->PathList[0]->spline->Length(), 300.0f, 1e-2f);
  ASSERT_NEAR(game->PathList[1]->spline->Length(), 100.0f, 1e-2f);
  EXPECT_NEAR(game->GameSpeed, 400.0f / 60.0f, 1e-3f);
  ASSERT_EQ(game->NoteTFDataList.size(), 3u);
  const auto& n = game->NoteTFDataList;
  EXPECT_EQ(n[0].pathIndex, 0);
  EXPECT_NEAR(n[0].pos.z, 293.33f, 0.02f);
  EXPECT_NEAR(n[0].pos.y, 0.0f, 1e-4f);
  // A note exactly on the joint belongs to the following piece at parameter 0, not to the end of
  // the one before.
  EXPECT_EQ(n[1].pathIndex, 1);
  EXPECT_NEAR(n[1].tf, 0.0f, 1e-5f);
  EXPECT_NEAR(n[1].pos.z, 300.0f, 0.02f);
  EXPECT_EQ(n[2].pathIndex, 1);
  EXPECT_NEAR(n[2].pos.z - 300.0f, 33.33f, 0.02f);
  // In a square pipe a note lies one radius below the (raised) spline, lane 1 one sixth of 3.4 per lane left.
  EXPECT_NEAR(n[2].pos.y, 2.0f - kPie, 1e-3f);
  EXPECT_NEAR(n[2].pos.x, -2 * 0.5666667f, 1e-4f);
  // Three notes at 150 points each.
  EXPECT_EQ(game->TotalScore, 450);
}

TEST_F(TrackTest, NotesAfterTheSongsEndArePutAtTheEndOfTheRoad) {
  // Two pieces of 300 and 100 over 60 s; two notes come after the song ends.
  game->TerrainDataList = {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 7.5f),
                           Row(TerrainType::SQPIE, 0, 0, 1.25f), Row(TerrainType::SQPIE, 0, 0, 1.25f)};
  game->NoteDataList = {Note(50000, 3), Note(61000, 3), Note(90000, 5)};
  game->CurrentSong.SetEndTime(60000);
  // The capture has to exist before InitData runs, or the message would be missed.
  LogCapture log;
  ASSERT_TRUE(game->InitData()) << "a late note does not refuse the level";
  EXPECT_TRUE(log.Contains("2 notes after the song's end"));
  ASSERT_EQ(game->NoteTFDataList.size(), 3u);
  for (size_t i : {1u, 2u}) {
    SCOPED_TRACE(i);
    // The time in the note list itself is changed, so placing and judging the note use the same
    // moment.
    EXPECT_EQ(game->NoteDataList[i].Time, 60000) << "judged when the song ends";
    EXPECT_EQ(game->NoteTFDataList[i].pathIndex, 1) << "on the last piece before the finishing stretch";
    // Unlike a joint between two road pieces, the road's end does not pass the note on to the next
    // entry, which is the finishing stretch.
    EXPECT_NEAR(game->NoteTFDataList[i].tf, 1.0f, 1e-5f);
    EXPECT_NEAR(game->NoteTFDataList[i].pos.z, 400.0f, 0.02f);
  }
  EXPECT_EQ(game->TotalScore, 450);
}

TEST_F(TrackTest, PieceHeightsFollowTheKindBefore) {
  auto& rows = game->TerrainDataList;
  // The runs are ordered to cover these changes: line to pipe, pipe to line, line to jump, jump to
  // pipe, pipe to jump and jump to line. They become pieces 0 to 6, and piece 7 is the finishing
  // stretch.
  AddRows(rows, TerrainType::LINE, 2);
  AddRows(rows, TerrainType::PIE, 2);
  AddRows(rows, TerrainType::LINE, 2);
  AddRows(rows, TerrainType::JUMP, 3);
  AddRows(rows, TerrainType::TRIPIE, 2);
  AddRows(rows, TerrainType::JUMP, 2);
  AddRows(rows, TerrainType::LINE, 3);
  game->CurrentSong.SetEndTime(30000);
  ASSERT_TRUE(game->InitData());
  ASSERT_EQ(game->PathList.size(), 8u);
  // The lookup throws on a missing point, so a piece that comes out too short fails instead of
  // reading past its end.
  auto y = [&](int piece, int point) { return Points(piece).at(static_cast<size_t>(point)).y; };
  EXPECT_FLOAT_EQ(y(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(y(1, 0), 2.0f);  // line -> pipe: raised by roadPortHeight
  EXPECT_FLOAT_EQ(y(1, 2), 2.0f);
  EXPECT_NEAR(y(2, 0), 2.0f - (kPie + 2.0f), 1e-4f);  // pipe -> line: pieRadius lower than before the pipe
  EXPECT_NEAR(y(2, 2), -kPie, 1e-4f);
  // The jump arc is fixed relative to its take-off point; its last point is the last row's.
  auto jump = Points(3);
  // Take-off, three fixed arc points and the landing. The landing lies 120 ahead, which is the
  // three jump rows at 40 each.
  ASSERT_EQ(jump.size(), 5u);
  glm::vec3 p = jump[0];
  EXPECT_EQ(jump[1], p + glm::vec3(0, 4, 10.23f));
  EXPECT_EQ(jump[2], p + glm::vec3(0, 5, 21.4f));
  EXPECT_EQ(jump[3], p + glm::vec3(0, 3.5f, 32.82f));
  EXPECT_EQ(jump[4], p + glm::vec3(0, 0, 120));
  // jump -> pipe: raised by the pipe's radius, its second point 10 lower than that.
  EXPECT_NEAR(y(4, 0), -kPie + kPie, 1e-4f);
  EXPECT_NEAR(y(4, 1), -kPie + kPie - 10.0f, 1e-4f);
  // jump -> line: the second point dips by 10, the height stays.
  EXPECT_NEAR(y(6, 0), 0.0f, 1e-4f);
  EXPECT_NEAR(y(6, 1), -10.0f, 1e-4f);
  EXPECT_NEAR(y(6, 2), 0.0f, 1e-4f);
  // Pipe splines sit 4 lower in their piece; the ramp stands at the take-off.
  EXPECT_FLOAT_EQ(game->PathList[1]->spline->transform().localPosition().y, -4.0f);
  engine::GameObject* ramp = engine::GameObject::Find("JumpBoard");
  ASSERT_TRUE(ramp);
  // The level has two jumps; the ramp compared here is the one at the first take-off.
  EXPECT_LT(glm::length(ramp->transform().localPosition() - (p + glm::vec3(0, 0.47f, 1.58f))), 1e-4f);
}

TEST_F(TrackTest, NullRowsBuildNothingAndTheirPointsCarryOver) {
  auto& rows = game->TerrainDataList;
  AddRows(rows, TerrainType::LINE, 2);
  AddRows(rows, TerrainType::NULL_, 2);
  AddRows(rows, TerrainType::LINE, 2);
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  // Six rows put points at 40 to 240. The piece after the gap starts from the kept 80 and takes
  // 120 and 160 from the NULL rows, but lacks the 200 of the row that ended them.
  ASSERT_EQ(game->PathList.size(), 3u);
  auto second = Points(1);
  // The kept point, the two NULL points and the last row: the row ending the run adds no point.
  std::vector<glm::vec3> expected{{0, 0, 80}, {0, 0, 120}, {0, 0, 160}, {0, 0, 240}};
  EXPECT_EQ(second, expected);
}

TEST_F(TrackTest, RowRollBecomesAnOrientationAnchor) {
  auto& rows = game->TerrainDataList;
  rows = {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 1, 2), Row(TerrainType::LINE, 0, 0, 1)};
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  engine::Spline& s = *game->PathList[0]->spline;
  // A row without roll leaves its control point without an anchor.
  EXPECT_FALSE(s.ControlPoint(0).OrientationAnchor());
  ASSERT_TRUE(s.ControlPoint(1).OrientationAnchor());
  // The row's roll of 2 comes out as 30 degrees, so one unit is 15.
  EXPECT_NEAR(glm::degrees(glm::roll(s.ControlPointOrientation(1))), 30.0f, 0.01f);
}

TEST_F(TrackTest, NotesAgreeWithTheFollowerOnLanes) {
  // A rolled, bending open road, then a round pipe: a note and the car at its
  // lane's lateral position meet.
  auto& rows = game->TerrainDataList;
  rows = {Row(TerrainType::LINE, 0, 0, 1), Row(TerrainType::LINE, 0.5f, 0.5f, 1, 2),
          Row(TerrainType::LINE, 0, 0, 1, -1)};
  AddRows(rows, TerrainType::PIE, 3);
  game->NoteDataList = {Note(1500, 1), Note(2000, 5), Note(6000, 3), Note(8000, 1), Note(8000, 5)};
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  const float laneLateral = -2 * 0.5666667f / 2.4f;  // lane 1 on every kind
  for (const NoteTFData& n : game->NoteTFDataList) {
    RoadCreator* piece = game->PathList[static_cast<size_t>(n.pathIndex)];
    // Scales lane 1's lateral to the other lanes: lane 1 gives it unchanged, lane 3 gives 0 and
    // lane 5 the same distance to the other side.
    float lateral = static_cast<float>(n.noteData.Path - 3) / -2.0f * laneLateral;
    // The follower's pose comes from the piece's own volume and not from the note data, so the two
    // agree only if both sides use the same lane spacing, banking and pipe shape. Otherwise a car
    // in the right lane would pass beside its note.
    engine::RoadVolume::Pose pose = piece->cgdata->GetPoseAtTF(n.tf, lateral);
    EXPECT_LT(glm::length(pose.position - n.pos), 1e-3f) << n.noteData.Time << " lane " << n.noteData.Path;
    // The lane must also be within the piece's sideways limit, or the car could not reach the
    // note.
    EXPECT_LE(std::fabs(lateral), piece->CrossRangeMax);
  }
  // Notes of one row share their spline parameter exactly.
  EXPECT_EQ(game->NoteTFDataList[3].tf, game->NoteTFDataList[4].tf);
  // Lane 3 in the banked pipe: one radius below the spline along the road's up.
  const NoteTFData& centre = game->NoteTFDataList[2];
  ASSERT_EQ(centre.pathIndex, 1);
  const engine::Spline& pipe = *game->PathList[1]->spline;
  // The radius is taken along the spline's own up direction; in a banked pipe, subtracting it from
  // y alone would miss the wall.
  glm::vec3 below = pipe.Interpolate(centre.tf) - pipe.GetOrientation(centre.tf) * glm::vec3(0, kPie, 0);
  EXPECT_LT(glm::length(centre.pos - below), 1e-4f);
}

TEST_F(TrackTest, CentreLaneOfALevelPipeLiesOneRadiusBelowTheSpline) {
  AddRows(game->TerrainDataList, TerrainType::LINE, 3);
  AddRows(game->TerrainDataList, TerrainType::PIE, 3);
  // After 8 of 10 seconds the note is about 160 along a road of about 200, some 80 into the pipe
  // and clear of the joint.
  game->NoteDataList = {Note(8000, 3)};
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  const NoteTFData& centre = game->NoteTFDataList.at(0);
  ASSERT_EQ(centre.pathIndex, 1);
  glm::vec3 spline = game->PathList[1]->spline->Interpolate(centre.tf);
  EXPECT_NEAR(centre.pos.y, spline.y - kPie, 1e-4f);
  EXPECT_NEAR(centre.pos.x, spline.x, 1e-4f);
}

TEST_F(TrackTest, CoinsOnTheFinishingStretchOutsideBattle) {
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle);
    // The first round uses the fixture's game. The battle round needs a new one, because the mode
    // and the seats must be known before InitData.
    if (battle) {
      engine::GameObject::DestroyImmediate(game->gameObject());
      game = GameSceneContent::CreateGameManager();
      game->SetTheme(1);
      game->loadLevelFiles = false;
      game->IsOnlineMode = true;
      game->battleSeats = {{1, {}}, {2, {}}, {5, {}}, {9, {}}};
    }
    AddRows(game->TerrainDataList, TerrainType::LINE, 4);
    game->CurrentSong.SetEndTime(10000);
    ASSERT_TRUE(game->InitData());
    EXPECT_EQ(Children(game->noteVector, "cash"), battle ? 0u : 30u);
    if (!battle) {
      engine::GameObject* first = game->noteVector->FindChild("cash0");
      ASSERT_TRUE(first);
      EXPECT_EQ(first->transform().localPosition(), Points(1).front() + glm::vec3(-0.85f, 0, 0));
    }
  }
}

TEST_F(TrackTest, MovingObstaclesAreNamedTurnedAndKeptOutOfTheNoteList) {
  AddRows(game->TerrainDataList, TerrainType::LINE, 4);
  game->NoteDataList = {Note(1000, 1, NoteType::Hammer), Note(2000, 2, NoteType::Gear),
                        Note(3000, 4, NoteType::WindMill), Note(4000, 3, NoteType::Star)};
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  engine::GameObject* hammer = game->noteVector->FindChild("hammer0");
  engine::GameObject* gear = game->noteVector->FindChild("gear1");
  // Obstacles are numbered by their index in the note list from 0, while the star at index 3 is
  // named from 1, hence note4.
  ASSERT_TRUE(hammer && gear && game->noteVector->FindChild("windMill2") && game->noteVector->FindChild("note4"));
  EXPECT_EQ(hammer->transform().localScale().x, -1.0f);  // lane 1 mirrors the hammer
  // Turned to face back along the road, against the driving direction.
  EXPECT_NEAR((hammer->transform().localRotation() * glm::vec3(0, 0, 1)).z, -1.0f, 1e-4f);
  EXPECT_NEAR(gear->transform().localPosition().y, 0.8f, 1e-4f);  // lifted by the template's own height
  ASSERT_EQ(game->NoteTFDataList.size(), 1u);
  // The obstacles are missing from NoteTFDataList but still have placements, so code that needs
  // everything standing on the track must go through these.
  EXPECT_EQ(game->track().placements().size(), 4u);
  EXPECT_EQ(game->TotalScore, 0);
}

TEST_F(TrackTest, BadLevelsAreRefusedWithoutBuildingARoad) {
  struct Case {
    const char* name;
    std::vector<TerrainData> rows;
    std::vector<NoteData> notes;
    int endTime;
    const char* why;
  };
  // A valid road for cases whose fault lies elsewhere, so that only the fault under test can cause
  // the refusal.
  std::vector<TerrainData> line{Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 1)};
  const Case cases[] = {
      {"empty terrain", {}, {}, 10000, "terrain list is empty"},
      {"only NULL rows",
       {Row(TerrainType::NULL_, 0, 0, 1), Row(TerrainType::NULL_, 0, 0, 1)},
       {},
       10000,
       "no road rows"},
      {"song length 0", line, {}, 0, "song length is 0"},
      {"NaN step", {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, NAN, 0, 1)}, {}, 10000, "not a number"},
      {"huge step", {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 1e30f)}, {}, 10000, "not a number"},
      {"no length",
       {Row(TerrainType::LINE, 0, 0, 0), Row(TerrainType::LINE, 0, 0, 0)},
       {Note(1, 3)},
       10000,
       "no length"},
      {"road piece never built",
       {Row(TerrainType::NULL_, 0, 0, 1), Row(TerrainType::LINE, 0, 0, 1)},
       {},
       10000,
       "no road piece"},
  };
  // In the last case the line row merely ends the NULL run, so no piece is ever made although a
  // road row exists. A step of 1e30 is refused with the same message as NaN.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject::DestroyImmediate(game->gameObject());
    game = GameSceneContent::CreateGameManager();
    game->loadLevelFiles = false;
    game->TerrainDataList = c.rows;
    game->NoteDataList = c.notes;
    game->CurrentSong.SetEndTime(c.endTime);
    LogCapture log;
    EXPECT_FALSE(game->InitData());
    EXPECT_TRUE(log.Contains("cannot set up")) << c.why;
    // The log must name the case's own cause, so a level refused for some other reason does not
    // pass.
    EXPECT_TRUE(log.Contains(c.why));
    EXPECT_EQ(game->noteVector->childCount(), 0u);
    // Speed is length over time, so a song length of 0 or a huge road must not leave an infinite
    // or undefined value behind.
    EXPECT_TRUE(std::isfinite(game->GameSpeed));
  }
}

}  // namespace
}  // namespace tempodash::test
