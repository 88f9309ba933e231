// The ghost of a best run: its lane track in the record (compact, bounded,
// and ignored when damaged or foreign), the lanes a run records, and the
// translucent car that drives a stored track in a later run.
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "level/GhostRun.h"
#include "level/GhostTrack.h"
#include "tests/level/RunFixture.h"

namespace tempodash::test {
namespace {

using Changes = std::vector<std::pair<int32_t, int>>;

// Flattens a track into plain pairs, so that whole tracks can be compared with one ==.
Changes Of(const GhostTrack& t) {
  Changes out;
  for (const auto& c : t.changes()) out.emplace_back(c.timeMs, c.lane);
  return out;
}

TEST(GhostTrackTest, KeepsLaneChangesInTimeOrderAndReadsItsOwnTextBack) {
  GhostTrack t;
  t.Add(0, 3);
  t.Add(16, 3);  // no change
  t.Add(1200, 4);
  t.Add(1900, 1);
  t.Add(2500, 2);
  t.Add(2100, 5);  // the clock went back (a revive): what came after it is driven again
  t.Add(2200, 9);  // no such lane
  EXPECT_EQ(Of(t), (Changes{{0, 3}, {1200, 4}, {1900, 1}, {2100, 5}}));
  // Each entry is the time since the entry before it, then the lane: 1900 - 1200 gives 700.1 and
  // 2100 - 1900 gives 200.5.
  EXPECT_EQ(t.Encode(), "v1,0.3,1200.4,700.1,200.5");
  const auto back = GhostTrack::Decode(t.Encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(Of(*back), Of(t));
  // The edges of LaneAt: a time before the first change gets the first lane, a change counts from
  // its own millisecond (1199 is still lane 3, 1200 is lane 4), and the last lane holds for good.
  const struct {
    int32_t ms;
    int lane;
  } at[] = {{-5, 3}, {0, 3}, {1199, 3}, {1200, 4}, {2000, 1}, {99999, 5}};
  for (const auto& c : at) EXPECT_EQ(back->LaneAt(c.ms), c.lane) << c.ms;

  GhostTrack full;
  // The lanes alternate, so every Add is a real change and only the bound can stop the list
  // growing. The full track must still fit the length that Decode accepts, or a long run's ghost
  // would be lost on reading.
  for (int i = 0; i < 3000; ++i) full.Add(i * 10, 1 + i % 2);
  EXPECT_EQ(full.changes().size(), GhostTrack::kMaxChanges) << "bounded";
  EXPECT_LE(full.Encode().size(), GhostTrack::kMaxChars);
  EXPECT_TRUE(GhostTrack::Decode(full.Encode()));
}

TEST(GhostTrackTest, ADamagedOrForeignTextReadsAsNoTrack) {
  // The added entries alternate between lanes 4 and 3, so none of them is refused for repeating a
  // lane.
  std::string tooLong = "v1,0.3";
  while (tooLong.size() <= GhostTrack::kMaxChars) tooLong += ",1.4,1.3";
  std::string tooMany = "v1";
  // The loop runs to kMaxChanges inclusive, which makes one entry too many.
  for (size_t i = 0; i <= GhostTrack::kMaxChanges; ++i) tooMany += i % 2 ? ",1.4" : ",1.3";
  // Among the less plain cases, "10.3,5.3" changes to the lane it is already in, 3600001 is one
  // millisecond past an hour, and the string built with length 6 takes in the literal's closing
  // NUL where the lane digit belongs.
  for (const std::string& text :
       {std::string(), std::string("v1"), std::string("v2,0.3"), std::string("0.3,100.4"), std::string("v1,0.3,"),
        std::string("v1,-5.3"), std::string("v1,10.9"), std::string("v1,10.0"), std::string("v1,10.3,5.3"),
        std::string("v1,abc"), std::string("v1,0.3x"), std::string("v1,0.34"), std::string("v1,99999999999.3"),
        std::string("v1,3600001.3"), std::string("v1;0.3"), std::string("v1,0.3\n"), std::string("v1,0.", 6), tooLong,
        tooMany})
    EXPECT_FALSE(GhostTrack::Decode(text)) << text.substr(0, 40);
}

class GhostRunTest : public RunTest {
 protected:
  GhostRun* ghost() { return game->gameObject()->GetComponent<GhostRun>(); }
  // The key of a default SongData. Tests that store a track before Load rely on the loaded song
  // having this same key.
  static std::string Key() { return GhostRun::KeyOf(SongData()); }
};

TEST_F(GhostRunTest, AStoredTrackIsDrivenByATranslucentCarThatTouchesNothing) {
  // Added up, the changes fall at 0, 1500, 3000 and 4000 ms. The text is stored before Load, so
  // the run finds it however early it looks.
  engine::PlayerPrefs::SetString(Key(), "v1,0.3,1500.5,1500.1,1000.4");
  Load({Note(6000, 3)});
  host->Step();
  ASSERT_NE(ghost()->ghostCar(), nullptr);
  EXPECT_TRUE(ghost()->ghostCar()->GetComponentsInChildren<engine::Collider>().empty());
  auto* look = ghost()->ghostCar()->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  ASSERT_FALSE(look->materials.empty());
  EXPECT_EQ(look->materials[0]->blendMode(), engine::Material::BlendMode::Alpha);
  EXPECT_LT(look->materials[0]->color().a, 1.0f);
  Start();
  // Each lane a little after its change: the ghost glides there, then stays.
  const struct {
    float at;
    int lane;
  } cases[] = {{1.4f, 3}, {1.8f, 5}, {2.9f, 5}, {3.5f, 1}, {3.9f, 1}, {4.4f, 4}, {7.0f, 4}};
  // The times fall just before a change or at least 0.3 s after one, which leaves the glide time
  // to end. The car's place and the track's own answer are checked apart, so a failure tells which
  // of them is off.
  for (const auto& c : cases) {
    RunUntil(c.at);
    EXPECT_EQ(GhostRun::LaneOf(ghost()->ghostLateral()), c.lane) << c.at;
    EXPECT_EQ(ghost()->replay()->LaneAt(static_cast<int32_t>(game->timeCount * 1000)), c.lane) << c.at;
  }
  // Its place across the road is the lane's, beside the player's car (in lane 3).
  const float lane = 0.56666666f;
  // The track ends in lane 4, one lane over from the middle lane 3, so x is one lane's width.
  EXPECT_NEAR(ghost()->ghostCar()->transform().localPosition().x, lane, 1e-3f);
  // The only note comes at 6 s in lane 3, and the ghost has been in lane 4 since shortly after 4
  // s, so the score is the player's.
  EXPECT_EQ(game->Score, 150) << "the player's run is its own";
}

TEST_F(GhostRunTest, NoGhostForADamagedValueWithTheSettingOffOrInABattle) {
  const struct {
    const char* what;
    std::string stored;
    bool enabled;
    std::string mode;
  } cases[] = {{"damaged", "v1,0.3,12", true, "normal"},
               {"foreign", "{\"lanes\":[3,4]}", true, "normal"},
               {"setting off", "v1,0.3,1000.4", false, "normal"},
               {"battle", "v1,0.3,1000.4", true, "online"}};
  // The last two tracks are well formed, so only the setting or the mode can keep their ghost
  // away.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh fixture. The calls stay paired, since gtest runs SetUp before the
    // body and TearDown after it.
    TearDown();
    SetUp();
    engine::PlayerPrefs::SetString(Key(), c.stored);
    GhostRun::SetEnabled(c.enabled);
    Load({Note(3000, 3)}, 12000, 12, c.mode);
    host->StepSeconds(0.5f);
    EXPECT_EQ(ghost()->ghostCar(), nullptr);
    EXPECT_FALSE(ghost()->replay());
  }
}

TEST_F(GhostRunTest, ARunRecordsItsLanesAndANewBestStoresThem) {
  Load({Note(8000, 3)});
  Start();
  // Reads the player's lane with the same LaneOf that the ghost checks use.
  auto laneNow = [&] { return GhostRun::LaneOf(game->volumeController->CrossRelativePosition()); };
  RunUntil(1.0f);
  host->Drag(kTouch, {300, 0}, 5);
  RunUntil(2.0f);
  const int right = laneNow();
  // Twice the first drag and the other way, so the car crosses the middle to the left side.
  host->Drag(kTouch, {-600, 0}, 5);
  RunUntil(3.0f);
  const int left = laneNow();
  ASSERT_GT(right, 3);
  ASSERT_LT(left, 3);
  const auto& lanes = ghost()->recorded().changes();
  EXPECT_EQ(lanes.front().lane, 3);
  EXPECT_EQ(ghost()->recorded().LaneAt(900), 3);
  // Taken 10 ms before the next drag or the end, when the car has had most of a second to settle.
  EXPECT_EQ(ghost()->recorded().LaneAt(1990), right);
  EXPECT_EQ(ghost()->recorded().LaneAt(2990), left);
  // Called directly, as the song isn't played to its end here. It is given only the song, so it
  // must find the running record by itself.
  GhostRun::SaveBest(game->CurrentSong);
  const auto stored = GhostRun::Stored(game->CurrentSong);
  ASSERT_TRUE(stored);
  EXPECT_EQ(Of(*stored), Of(ghost()->recorded()));
}

}  // namespace
}  // namespace tempodash::test
