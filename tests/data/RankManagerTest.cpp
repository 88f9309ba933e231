/*
 * Checks the score board that is filled with generated rivals, and the clearing of a battle seat.
 * RankManager reads its names once, when its game object is created, then draws a sorted board of
 * random rows and keeps it until another song is asked for. The player's own row is merged in
 * afterwards, so RandomListData has to run before AddMyRank. Tests that need other names or a new
 * board destroy the object first, and setup seeds the shared random generator so that the draws
 * repeat.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/GameConfig.h"
#include "data/BattleUserData.h"
#include "data/RankManager.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/util/Random.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

class RankManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // With a fixed seed the tests that count random picks give the same result in each run,
    // instead of failing now and then by chance.
    engine::Random::InitState(7);
  }
  // Destroys the live roster so the next Instance() reads the names again.
  static void Relaunch() {
    // Existing() returns null when there is no roster, whereas Instance() would create one just to
    // have it destroyed.
    if (RankManager* rm = RankManager::Existing()) engine::GameObject::DestroyImmediate(rm->gameObject());
  }
  static void SetNames(const std::string& text) {
    // A live roster would go on using the names it has already read, so it must be gone before the
    // new text can take effect.
    Relaunch();
    engine::Resources::AddMemory(RankManager::kNamesFile, text);
  }
  static RankData MyRow(int score) {
    PersonData me;
    me.SetName("You");
    // The user id is what marks the player's row. Generated rows carry an empty one.
    me.SetUserId(GameConfig::myLocalId);
    return RankData(me, score);
  }
};

TEST_F(RankManagerTest, BuiltInNamesAreReadOnceIntoAPersistentObject) {
  RankManager* rm = RankManager::Instance();
  EXPECT_EQ(rm->gameObject()->name(), "RankManager");
  EXPECT_EQ(RankManager::Instance(), rm);
  ASSERT_GT(rm->NameList().size(), 1000u);
  for (const std::string& name : rm->NameList()) {
    EXPECT_GT(name.size(), 3u);
    EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos) << name;
  }
  // Destroying the object is a fresh start: the next use reads the file again.
  const size_t count = rm->NameList().size();
  Relaunch();
  EXPECT_EQ(RankManager::Existing(), nullptr);
  EXPECT_EQ(RankManager::Instance()->NameList().size(), count);
}

TEST_F(RankManagerTest, NamesFileKeepsLinesLongerThanThreeCharacters) {
  // "Zoë" is three characters in four bytes; "José" four in five. The final
  // line feed must not make an empty name.
  SetNames("Ann\nBob\nAnna\nZoë\nJosé\n\nX\nLongName\nAnnA\n");
  // Names keep their order in the file, and "Anna" and "AnnA" both stay because they differ in
  // case.
  EXPECT_EQ(RankManager::Instance()->NameList(), (std::vector<std::string>{"Anna", "José", "LongName", "AnnA"}));

  // A last line without a line feed still counts as a name.
  SetNames("Quinn");
  EXPECT_EQ(RankManager::Instance()->NameList(), (std::vector<std::string>{"Quinn"}));
}

TEST_F(RankManagerTest, WithoutNamesThePickIsEmptyAndReported) {
  // The file exists here, but all its lines are too short, so the list ends up as empty as if
  // there were no file.
  SetNames("Ann\n\nBo\n");
  LogCapture log;
  RankManager* rm = RankManager::Instance();
  EXPECT_TRUE(rm->NameList().empty());
  EXPECT_EQ(rm->RandomUserName(), "");
  EXPECT_TRUE(log.Contains("no names"));
}

TEST_F(RankManagerTest, EveryNameCanBePicked) {
  SetNames("Alpha\nBravo\nCharlie\n");
  std::map<std::string, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[RankManager::Instance()->RandomUserName()];
  ASSERT_EQ(seen.size(), 3u);
  // 3000 picks over three names should give about 1000 each, with a standard deviation near 26.
  // The tolerance of 150 is wide for chance but narrow enough to catch a name that is favoured or
  // left out.
  for (const auto& [name, n] : seen) EXPECT_NEAR(n, 1000, 150) << name;
}

TEST_F(RankManagerTest, GeneratedBoardHasHundredSortedRowsOfRoundScores) {
  RankManager* rm = RankManager::Instance();
  rm->RandomListData(20000, 40000, 5);
  const auto& rows = rm->RankDataList();
  ASSERT_EQ(rows.size(), static_cast<size_t>(GameConfig::deRankNum));
  const std::set<std::string> names(rm->NameList().begin(), rm->NameList().end());
  for (size_t i = 0; i < rows.size(); ++i) {
    const RankData& row = rows[i];
    EXPECT_GE(row.Score(), 20000);
    // The upper bound of 40000 is exclusive and scores are multiples of ten, so 39990 is the
    // highest possible.
    EXPECT_LE(row.Score(), 39990);
    EXPECT_EQ(row.Score() % 10, 0);
    if (i > 0) {
      EXPECT_GE(rows[i - 1].Score(), row.Score());
    }
    EXPECT_TRUE(names.count(row.Person().Name())) << row.Person().Name();
    EXPECT_EQ(row.Person().UserId(), "");
    EXPECT_EQ(row.Person().Avatar(), "");
  }
  EXPECT_FALSE(rm->IsContainMyData());
  EXPECT_EQ(rm->CurSongID(), 5);
}

TEST_F(RankManagerTest, SameSongKeepsItsBoardAnotherSongRegeneratesIt) {
  RankManager* rm = RankManager::Instance();
  auto names = [rm] {
    std::vector<std::string> out;
    for (const RankData& row : rm->RankDataList()) out.push_back(row.Person().Name() + std::to_string(row.Score()));
    return out;
  };
  rm->RandomListData(20000, 40000, 5);
  // The avatar doubles as a marker: generated rows start without one, so finding it later proves
  // that the board was kept and not drawn again.
  rm->RankDataList().front().Person().SetAvatar("robot_avatar_612");  // a screen showed the top row
  const auto first = names();
  rm->RandomListData(20000, 40000, 5);
  EXPECT_EQ(names(), first);
  EXPECT_EQ(rm->RankDataList().front().Person().Avatar(), "robot_avatar_612");

  rm->RandomListData(20000, 40000, 6);
  EXPECT_EQ(rm->CurSongID(), 6);
  // Only the latest song's board is remembered. Going from 5 to 6 and back to 5 draws new rows,
  // and the avatar marker is gone.
  rm->RandomListData(20000, 40000, 5);
  EXPECT_EQ(rm->RankDataList().size(), first.size());
  EXPECT_NE(names(), first);
  EXPECT_EQ(rm->RankDataList().front().Person().Avatar(), "");
}

TEST_F(RankManagerTest, SameSeedGivesTheSameBoard) {
  auto board = [] {
    // Without this the second call would get the board already kept for song 3, and the comparison
    // would pass without drawing anything.
    Relaunch();
    RankManager* rm = RankManager::Instance();
    rm->RandomListData(20000, 40000, 3);
    std::vector<std::pair<std::string, int>> out;
    for (const RankData& row : rm->RankDataList()) out.emplace_back(row.Person().Name(), row.Score());
    return out;
  };
  engine::Random::InitState(99);
  const auto a = board();
  engine::Random::InitState(99);
  EXPECT_EQ(board(), a);
}

TEST_F(RankManagerTest, PlayerIsMergedOnlyAboveTheLowestRow) {
  RankManager* rm = RankManager::Instance();
  rm->RandomListData(20000, 40000, 5);
  // Score and name are copied out now because AddMyRank adds to the list they come from.
  const int lowest = rm->RankDataList().back().Score();
  const std::string lowestName = rm->RankDataList().back().Person().Name();

  rm->AddMyRank(MyRow(lowest));  // a tie does not get onto the board
  EXPECT_EQ(rm->RankDataList().size(), 100u);
  EXPECT_FALSE(rm->IsContainMyData());

  // Ten is the step between scores, so this is the smallest result that beats the bottom row. The
  // board grows to 101 rows instead of dropping that one.
  rm->AddMyRank(MyRow(lowest + 10));
  const auto& rows = rm->RankDataList();
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_TRUE(rm->IsContainMyData());
  // The row the player passed stays, at the bottom.
  EXPECT_EQ(rows.back().Score(), lowest);
  EXPECT_EQ(rows.back().Person().Name(), lowestName);
  EXPECT_EQ(rows[99].Person().UserId(), GameConfig::myLocalId);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].Score(), rows[i].Score());

  // An empty board takes the player as its only row.
  rm->SetRankDataList({});
  rm->AddMyRank(MyRow(50000));
  ASSERT_EQ(rm->RankDataList().size(), 1u);
  // Another song's board starts without the player; a best above everyone leads it.
  rm->RandomListData(20000, 40000, 8);
  EXPECT_FALSE(rm->IsContainMyData());
  // Generated scores end at 39990, so this one has to come first.
  rm->AddMyRank(MyRow(99990));
  EXPECT_EQ(rm->RankDataList().front().Person().UserId(), GameConfig::myLocalId);
}

TEST_F(RankManagerTest, AvatarNamesAreDefaultOrRobotsFiveHundredToSevenNinetyNine) {
  int defaults = 0;
  int lowest = 1000;
  int highest = 0;
  const std::string prefix = RankManager::kRobotAvatarPrefix;
  for (int i = 0; i < 10000; ++i) {
    const std::string name = RankManager::RandomAvatarName();
    if (name == "default") {
      ++defaults;
      continue;
    }
    // This must stop the test on failure, because the number below is cut out by the length of the
    // prefix.
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    const int n = std::stoi(name.substr(prefix.size()));
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    // Each number that can be drawn needs an image, so the range cannot be widened without adding
    // the files.
    EXPECT_TRUE(engine::Resources::Exists(RankManager::kAvatarFolder + name)) << name;
  }
  // Three draws in ten are the default picture. The other 7000 or so spread over 300 numbers,
  // about 23 each, so both ends of the range are practically certain to turn up.
  EXPECT_NEAR(defaults, 3000, 200);
  EXPECT_EQ(lowest, 500);
  EXPECT_EQ(highest, 799);
}

TEST(BattleUserDataTest, ClearFreesTheSeat) {
  BattleUserData seat;
  seat.SetAvatar(engine::Sprite{"Avatar/robot_avatar_501"});
  seat.SetUserName("Rival");
  seat.SetId("2");
  seat.SetIsDeath(true);
  seat.SetIsAgain(true);
  seat.SetIsWin(true);
  seat.SetScore(1200);
  seat.SetRank(1);
  seat.SetWinRate(63);
  seat.SetCarId(7);
  seat.SetPaint(PaintPath());
  seat.Clear();
  EXPECT_FALSE(seat.Avatar().has_value());
  EXPECT_FALSE(seat.Paint().has_value());
  EXPECT_EQ(seat.UserName() + seat.Id() + seat.Country(), "");
  EXPECT_FALSE(seat.IsDeath() || seat.IsAgain() || seat.IsWin());
  // The numbers set above are all positive, so a single one left uncleared makes the sum non-zero.
  EXPECT_EQ(seat.Score() + seat.Rank() + seat.WinRate() + seat.CarId(), 0);
}

}  // namespace
}  // namespace tempodash::test
