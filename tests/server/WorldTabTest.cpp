// The leaderboard's "World" tab against a real user server: a signed-in
// player's result reaches the board, and the tab shows the real rows with the
// player's own marked; with the server gone it says so and the rivals remain.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "core/Settings.h"
#include "data/CloudAccount.h"
#include "data/HttpSever.h"
#include "data/PlayerLocalData.h"
#include "data/SongData.h"
#include "engine/ui/Text.h"
#include "progress/RankItem.h"
#include "progress/RankPanel.h"
#include "progress/WorldBoardTab.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// The board queries below spell this number out as level_id=1005, so both must change together.
constexpr int kLevel = 1005;

// Each test gets its own server and its own host pointed at it. The server is a member that
// TearDown leaves alone, so it is still up while the host shuts down.
class WorldTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<ServerHarness>(StoreKind::Sqlite);
    ASSERT_EQ(server->error(), "");
    server->limits().Set(kLevel, 90000);
    host = std::make_unique<GameHost>(720, 1280);
    // The user address is process-wide: it is kept here and put back in TearDown, so later tests
    // don't inherit this server's address.
    previousUrl = Settings::Get().userUrl;
    Settings::Mutable().userUrl = server->Url();
    PlayerLocalData::InitData();
    song = std::make_shared<SongData>();
    song->SetSongID(5);
    song->SetLevelID(kLevel);
    song->SetSongName("Neon Skyline");
  }
  void TearDown() override {
    host.reset();
    Settings::Mutable().userUrl = previousUrl;
  }
  // Puts a row on the board without the client: logs in over the harness and posts the score
  // directly. Difficulty is fixed at "0", so rivals land on normal's board alone.
  void Rival(const std::string& name, int score) {
    std::string id = server->Login("install-" + name, name)["user_id"];
    server->Post(
        "/score",
        {{"user_id", id}, {"level_id", std::to_string(kLevel)}, {"difficulty", "0"}, {"score", std::to_string(score)}});
  }
  // Opens the panel for the song as it stands now, so its difficulty must be set before the call.
  // The rows may not have arrived on return; callers step until they have. Checks here are EXPECT
  // because gtest's ASSERT macros need a void function.
  WorldBoardTab* OpenWorld() {
    auto* panel = dynamic_cast<RankPanel*>(UIManager::Instance()->ShowPanel(UIType::RANK, false));
    if (!panel) return nullptr;
    panel->InitData(song);
    // Half a second of game time (30 frames of 1/60 s) before the tap, which reports true only if
    // the button is the top-most thing at its place.
    host->Step(30);
    auto* tab = panel->gameObject()->GetComponent<WorldBoardTab>();
    EXPECT_FALSE(host->IsVisible("UIManager/RankPanel/bg/worldView"));
    EXPECT_TRUE(host->Tap("UIManager/RankPanel/bg/worldTab"));
    return tab;
  }

  std::unique_ptr<ServerHarness> server;
  std::unique_ptr<GameHost> host;
  std::shared_ptr<SongData> song;
  std::string previousUrl;
};

TEST_F(WorldTabTest, AResultReachesTheBoardAndTheTabShowsTheRealRows) {
  Rival("Ana", 30000);
  Rival("Bo", 8000);
  bool signedIn = false;
  CloudAccount::Instance()->SignInAndSync([&](bool ok) { signedIn = ok; });
  // A refused sign-in leaves the flag false, so it fails here by timeout rather than going on
  // without an account.
  ASSERT_TRUE(host->StepUntil([&] { return signedIn; }));
  // 12000 lies between Ana's 30000 and Bo's 8000, so the order of the names below also proves the
  // sorting.
  CloudAccount::Instance()->AfterResult(*song, 12000);
  // Asks the server itself before the tab is opened; otherwise the tab could fetch the board
  // before the player's score is on it.
  ASSERT_TRUE(host->StepUntil(
      [&] { return server->Get("/rank?level_id=1005&difficulty=0").body["data"]["rows"].size() == 3; }));

  WorldBoardTab* tab = OpenWorld();
  ASSERT_NE(tab, nullptr);
  // This counts the list's data; the row objects read below get five more frames.
  ASSERT_TRUE(host->StepUntil([&] { return tab->worldList.Get()->rows.size() == 3; }));
  host->Step(5);
  EXPECT_TRUE(host->IsVisible("UIManager/RankPanel/bg/worldView"));
  EXPECT_FALSE(host->IsVisible("UIManager/RankPanel/bg/scrollView"));
  EXPECT_FALSE(host->IsVisible("UIManager/RankPanel/bg/worldStatus"));
  // While the world board shows, the button's label names the view the next tap returns to.
  EXPECT_EQ(host->Text("UIManager/RankPanel/bg/worldTab/Text"), "Rivals");
  std::vector<std::string> names;
  for (engine::GameObject* row : tab->worldList.Get()->LiveRows())
    names.push_back(row->GetComponent<RankItem>()->textName.Get()->text());
  // Must stop the test when short, since names[2] is read next.
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Ana");
  EXPECT_EQ(names[1], "You");
  EXPECT_EQ(names[2], "Bo");

  // Back to the generated rivals.
  EXPECT_TRUE(host->Tap("UIManager/RankPanel/bg/worldTab"));
  host->Step(5);
  EXPECT_TRUE(host->IsVisible("UIManager/RankPanel/bg/scrollView"));
  EXPECT_FALSE(host->IsVisible("UIManager/RankPanel/bg/worldView"));
}

TEST_F(WorldTabTest, WithoutTheServerTheTabSaysItIsOffline) {
  bool signedIn = false;
  CloudAccount::Instance()->SignInAndSync([&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(host->StepUntil([&] { return signedIn; }));
  // The address changes only after signing in, so it is the board's request that fails, not the
  // sign-in. Both the setting and the address given to HttpSever are replaced.
  Settings::Mutable().userUrl = "http://127.0.0.1:9";
  HttpSever::Instance()->SethttpUrl("http://127.0.0.1:9");
  WorldBoardTab* tab = OpenWorld();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(
      host->StepUntil([&] { return host->Text("UIManager/RankPanel/bg/worldStatus") == WorldBoardTab::kOffline; }));
  EXPECT_TRUE(tab->worldList.Get()->rows.empty());
}

// Each difficulty of a song has its own world board: normal's is board 0 as
// before, hard's the board's "hard" (1), easy's board 4; the tab shows the
// board of the song's difficulty.
TEST_F(WorldTabTest, ResultsOfEachDifficultyGoToTheirOwnBoard) {
  // A row on normal's board from the start: a result sent there by mistake would make two.
  Rival("Ana", 30000);
  bool signedIn = false;
  CloudAccount::Instance()->SignInAndSync([&](bool ok) { signedIn = ok; });
  ASSERT_TRUE(host->StepUntil([&] { return signedIn; }));
  struct Case {
    LevelDifficulty difficulty;
    int score;
    const char* board;
  } cases[] = {{LevelDifficulty::Hard, 41000, "1"}, {LevelDifficulty::Easy, 9000, "4"}};
  for (const Case& c : cases) {
    // The song is shared with OpenWorld, so the last case decides which board the tab shows:
    // easy's.
    song->SetLevelDifficulty(c.difficulty);
    CloudAccount::Instance()->AfterResult(*song, c.score);
    const std::string board = std::string("/rank?level_id=1005&difficulty=") + c.board;
    ASSERT_TRUE(host->StepUntil([&] { return server->Get(board).body["data"]["rows"].size() == 1; })) << board;
    EXPECT_EQ(server->Get(board).body["data"]["rows"][0]["score"], c.score) << board;
  }
  const Json normal = server->Get("/rank?level_id=1005&difficulty=0").body["data"]["rows"];
  ASSERT_EQ(normal.size(), 1u) << "only the rival: normal's board holds no other difficulty's result";

  WorldBoardTab* tab = OpenWorld();
  ASSERT_NE(tab, nullptr);
  // One row alone proves little, as normal's board also has one (Ana's). The name "You" tells them
  // apart.
  ASSERT_TRUE(host->StepUntil([&] { return tab->worldList.Get()->rows.size() == 1; }));
  host->Step(5);
  EXPECT_EQ(tab->worldList.Get()->LiveRows().front()->GetComponent<RankItem>()->textName.Get()->text(), "You")
      << "easy's board, with the player alone on it";
}

}  // namespace
}  // namespace tempodash::test
