// The results panel over a real run controller: what one opening credits to
// the player's record (stars or crowns, star total, tasks, coins with the car
// bonus, best score, the chest bar), the score count-up, the song's
// leaderboard and the ways on; and a crash that ends through the revive panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdItem.h"
#include "ads/AppIcon.h"
#include "ads/PromoManager.h"
#include "app/RunSession.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "data/TaskManager.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/CarControler.h"
#include "menus/DownLoadPanel.h"
#include "progress/GameOverPanel.h"
#include "progress/RankItem.h"
#include "progress/RankListView.h"
#include "progress/RankPanel.h"
#include "progress/RevivePanel.h"
#include "tests/ads/PromoTestSupport.h"
#include "tests/level/RunFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UITestPanels.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kPanel = "UIManager/GameOverPanel";
// The stored star and score are read back under keys that begin with this id, such as
// "9001LevelStar".
constexpr int kLevelId = 9001;

// An empty component that serves only as the owner for event listeners.
struct Owner : engine::Component {};

// Returns the progress of the first task of this type, or -1 when there is none. Progress carries
// over between cases, so tests compare two readings.
int Progress(TaskData::TaskType type) {
  for (const auto& task : TaskManager::Instance()->AchiveTaskList())
    if (task->taskType == static_cast<int>(type)) return task->completeValue;
  return -1;
}

// Builds on the run fixture, which supplies `host` and the run controller `game`. A case goes
// through `Open`, which writes the outcome into the controller and shows the panel; showing it is
// what credits the player, so the tests then read the record, the stored level values and the
// screen. `NextRun` must come before another case that expects credit.
class ResultsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetRate(1);  // no rate prompt in the way
    PlayerLocalData::SetCoin(100);
  }
  // The panel credits each run once: the next case is another run, with its own controller.
  void NextRun() {
    UIManager::Instance()->HidePanel(UIType::GAMEOVER, false);
    // Destroyed at once rather than at the end of the frame, so the old controller is gone before
    // a new one is built. Pointers taken from the old controller are dead after this.
    engine::GameObject::DestroyImmediate(game->gameObject());
    game = GameScene::Build();
    game->SetTheme(0);
  }
  std::string P(const std::string& part) const { return std::string(kPanel) + "/bg/" + part; }

  // A finished run of `S` stars on a song stored at level star `L`.
  GameOverPanel* Open(int S, int L, int score = 1000, int coins = 0, int car = 1, int best = 0, bool daily = false) {
    // A controller fresh from `NextRun` has no car until a level is loaded. A level the test
    // loaded itself is left alone.
    if (!game->carControler) Load({});  // a level, so that the run has its car
    SongData song;
    song.SetSongName("Test");
    song.SetLevelID(kLevelId);
    song.SetSongID(77);
    song.SetLevelStar(L);
    song.SetLevelScore(best);
    song.isDailySong = daily;
    // The song and the results are all set before the panel is shown, because the opening itself
    // reads and credits them.
    game->CurrentSong = song;
    game->Star = S;
    game->Score = score;
    game->ExtraCoinNum = coins;
    game->carControler->CarID = car;
    return UIManager::Instance()->ShowPanel<GameOverPanel>(UIType::GAMEOVER, false);
  }
  // Adds one for each visible star, so the result runs from 0 to 3.
  int LitStars() const {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += host->IsVisible(P("star" + std::to_string(i) + "/ai_GameOverStar"));
    return n;
  }
  static int StoredLevelStar() { return engine::PlayerPrefs::GetInt(std::to_string(kLevelId) + "LevelStar"); }
  static int StoredLevelScore() { return engine::PlayerPrefs::GetInt(std::to_string(kLevelId) + "LevelScore"); }
};

TEST_F(ResultsTest, StarsAndCrownsTurnIntoLevelStarStarTotalTasksAndChestProgress) {
  struct Case {
    int S, L;
    bool crown;
    // What is expected, in order: stars lit, level star stored, stars added to the player's total,
    // and steps added to the star and crown tasks.
    int shown, levelStar, starTotal, starTask, crownTask;
    bool chest;
  };
  // Stored values 1 to 3 are stars and 4 to 6 are one to three crowns. The total grows only by
  // stars the song lacked: 12 on a stored 1 lights three crowns and stores 6, but adds 3 - 1 = 2.
  // The star task moves when the song first reaches three stars, the crown task when it first
  // reaches 6. The chest counts a result that lights all three slots, whatever was stored before.
  const Case cases[] = {
      {3, 1, false, 3, 3, 2, 1, 0, true},  // three stars: the song counts two more
      {5, 2, true, 3, 3, 1, 1, 0, true},  // crown mode, still three stars
      {7, 3, true, 1, 4, 0, 0, 0, false},  // one crown: no more stars, no chest
      {12, 5, true, 3, 6, 0, 0, 1, true},  // three crowns on a two-crown song
      {12, 1, true, 3, 6, 2, 1, 1, true},  // both tasks at once
      {4, 4, true, 0, 4, 0, 0, 0, false},  // 4 stars on a crowned song lights nothing and lowers nothing
      {2, 3, false, 2, 3, 0, 0, 0, false},  // a worse run keeps the stored stars
      {20, 0, true, 3, 6, 3, 1, 1, true},  // beyond 14 stays at three crowns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("S=" + std::to_string(c.S) + " L=" + std::to_string(c.L));
    PlayerLocalData::SetPlayerStar(10);
    // Emptied for each case, so that its size afterwards tells whether this run counted towards
    // the chest.
    PlayerLocalData::SetPlayerFinishSong({});
    const int starTask = Progress(TaskData::TaskType::STAR), crownTask = Progress(TaskData::TaskType::CROWN);
    GameOverPanel* panel = Open(c.S, c.L);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->imMode->sprite(), panel->imModeSp[c.crown ? 1 : 0]);
    // The stars light up over time, so they are counted only after two seconds.
    host->StepSeconds(2.0f);
    EXPECT_EQ(LitStars(), c.shown);
    EXPECT_EQ(StoredLevelStar(), c.levelStar);
    EXPECT_EQ(PlayerLocalData::PlayerStar(), 10 + c.starTotal);
    EXPECT_EQ(Progress(TaskData::TaskType::STAR) - starTask, c.starTask);
    EXPECT_EQ(Progress(TaskData::TaskType::CROWN) - crownTask, c.crownTask);
    EXPECT_EQ(PlayerLocalData::PlayerFinishSong().size(), c.chest ? 1u : 0u);
    EXPECT_EQ(host->IsVisible(P("songItem")), !c.chest) << "the next song shows where the chest bar is not";
    // From six stars on the star slots take the crown look.
    EXPECT_EQ(panel->starObjs[0]->GetComponent<engine::Image>()->sprite(), panel->starsSp[c.S >= 6 ? 1 : 0]);
    NextRun();
  }
}

TEST_F(ResultsTest, ADailyChallengeSongRaisesItsStarsButNotTheStarTotal) {
  PlayerLocalData::SetPlayerStar(4);
  // The song goes from 0 to 3 stars, which would add three to the total if it were not a daily
  // one.
  Open(3, 0, 1000, 0, 1, 0, true);
  EXPECT_EQ(StoredLevelStar(), 3);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 4);
}

TEST_F(ResultsTest, TheDrivenCarsBonusScalesCoinsOrScoreAndShowsOnlyWhenItCounts) {
  struct Case {
    int car, coins, score;
    // The amounts credited after the bonus; only one of the two can differ from what the run
    // earned.
    int gotCoins, gotScore;
    const char* coinBonus;  // shown text, or null when hidden
    const char* scoreBonus;
  };
  // The products are cut, not rounded: 20.4 and 20.9 both give 20 coins, 1480.8 gives 1480 points
  // and 104.5 gives 104. Cars 8 and 2 raise coins, cars 12 and 9 raise the score, and car 1 raises
  // nothing.
  const Case cases[] = {
      {8, 17, 1000, 20, 1000, "+20%", nullptr},  // trunc(1.2 x 17)
      {2, 19, 1000, 20, 1000, "+10%", nullptr},  // trunc(1.1 x 19) = 20
      {1, 17, 1000, 17, 1000, nullptr, nullptr},
      {8, 0, 1000, 0, 1000, nullptr, nullptr},  // a bonus of nothing is not shown
      {12, 5, 1234, 5, 1480, nullptr, "+20%"},  // trunc(1.2 x 1234)
      {9, 5, 95, 5, 104, nullptr, "+10%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    PlayerLocalData::SetCoin(100);
    GameOverPanel* panel = Open(1, 0, c.score, c.coins, c.car);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(PlayerLocalData::Coin(), 100 + c.gotCoins);
    // The amount shown already includes the bonus.
    EXPECT_EQ(host->Text(P("addCoinText")), std::string("+").append(std::to_string(c.gotCoins)));
    EXPECT_EQ(host->IsVisible(P("extraCoinText")), c.coinBonus != nullptr);
    if (c.coinBonus) {
      EXPECT_EQ(host->Text(P("extraCoinText")), c.coinBonus);
    }
    EXPECT_EQ(host->IsVisible(P("extraScoreText")), c.scoreBonus != nullptr);
    if (c.scoreBonus) {
      EXPECT_EQ(host->Text(P("extraScoreText")), c.scoreBonus);
    }
    // The stored best was 0, so the score after the bonus becomes the new best.
    EXPECT_EQ(StoredLevelScore(), c.gotScore);
    // The coin counter shows the new balance as soon as the panel opens.
    EXPECT_EQ(host->Text(kPanel + std::string("/bg/coinObj/coinText")), std::to_string(100 + c.gotCoins));
    NextRun();
  }
}

TEST_F(ResultsTest, TheBestScoreIsOnlyRaisedAndAnEqualScoreIsNoNewBest) {
  struct Case {
    int best, score;
    bool newBest;
  };
  for (const Case& c : {Case{5000, 5000, false}, Case{5000, 4000, false}, Case{5000, 12345, true}}) {
    SCOPED_TRACE(std::to_string(c.score) + " on a best of " + std::to_string(c.best));
    GameOverPanel* panel = Open(1, 0, c.score, 0, 1, c.best);
    // Read before any frame runs: even a run that beats the best shows the old one until the count
    // is over.
    EXPECT_EQ(host->Text(P("scoreBestText")), "5,000") << "the previous best while counting";
    host->StepSeconds(2.5f);
    EXPECT_EQ(panel->isNewScore, c.newBest);
    EXPECT_EQ(host->IsVisible(P("newScoreSp")), c.newBest);
    // The stored best is the higher of the two, so a worse run does not lower it.
    EXPECT_EQ(StoredLevelScore(), std::max(c.best, c.score));
    EXPECT_EQ(host->Text(P("scoreBestText")), c.newBest ? "12,345" : "5,000");
    NextRun();
  }
}

TEST_F(ResultsTest, WhenTheCountEndsTheCardShowsTheMarginOverTheBestOrThatTheBestStands) {
  struct Case {
    int best, score;
    bool badge;
    const char* margin;  // null when hidden
    bool stands;
  };
  // The margin is the score less the old best: 6250 - 5000 gives "+1,250". With an old best of 0
  // the badge appears but no margin, so badge and margin need separate checks.
  const Case cases[] = {
      {5000, 6250, true, "+1,250", false},
      {5000, 5000, false, nullptr, true},  // an equal score is no new best
      {5000, 4000, false, nullptr, true},
      {0, 3000, true, nullptr, false},  // a first score: nothing to beat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " on a best of " + std::to_string(c.best));
    Open(1, 0, c.score, 0, 1, c.best);
    // Neither line may appear while the score is still counting, as it would give the outcome
    // away.
    EXPECT_FALSE(host->IsVisible(P("bestMarginText"))) << "not before the count ends";
    EXPECT_FALSE(host->IsVisible(P("noNewBestText")));
    host->StepSeconds(2.5f);
    EXPECT_EQ(host->IsVisible(P("newScoreSp")), c.badge);
    EXPECT_EQ(host->IsVisible(P("bestMarginText")), c.margin != nullptr);
    if (c.margin) {
      EXPECT_EQ(host->Text(P("bestMarginText")), c.margin);
    }
    EXPECT_EQ(host->IsVisible(P("noNewBestText")), c.stands);
    if (c.stands) {
      EXPECT_EQ(host->Text(P("noNewBestText")), GameOverPanel::kNoNewBest);
    }
    NextRun();
  }
}

TEST_F(ResultsTest, TheCardShowsTheRunsMissesBestComboAndAccuracy) {
  // Loads a level of four notes first, so that `Open` finds a car and does not replace it with an
  // empty level.
  Load({Note(1000, 3), Note(1400, 3), Note(1800, 3), Note(2200, 3)});
  // The counters are set by hand, since the run is not played. Three caught and one missed give 3
  // / 4, shown as "75.0%".
  game->missCount = 1;
  game->caughtCount = 3;
  game->maxCombo = 2;
  Open(1, 0);
  EXPECT_EQ(host->Text(P("misses/value")), "1");
  EXPECT_EQ(host->Text(P("combo/value")), "2");
  EXPECT_EQ(host->Text(P("accuracy/value")), "75.0%");
}

TEST_F(ResultsTest, TheScoreCountsUpInHundredthsOrOnePointAtATime) {
  // The step is a hundredth of the score with the fraction dropped: 12345 / 100 gives 123, then
  // 246. A hundred such steps reach only 12,300, so the end has to be set to the exact score and
  // not to a multiple of the step.
  Open(1, 0, 12345);
  EXPECT_EQ(host->Text(P("scoreText")), "123");
  host->Step();
  EXPECT_EQ(host->Text(P("scoreText")), "246");
  host->StepSeconds(3.0f);
  EXPECT_EQ(host->Text(P("scoreText")), "12,345");

  NextRun();
  // A hundredth of 5 is 0, which would leave the count standing still, so the step is at least one
  // point: 1, 2 and so on up to 5.
  Open(1, 0, 5);
  EXPECT_EQ(host->Text(P("scoreText")), "1");
  host->Step();
  EXPECT_EQ(host->Text(P("scoreText")), "2");
  host->StepSeconds(1.0f);
  EXPECT_EQ(host->Text(P("scoreText")), "5");
}

TEST_F(ResultsTest, EveryFourthThreeStarResultOpensAChestAndTheBarWraps) {
  // A quarter for each result; the fifth starts a new bar at 25%.
  const char* percents[] = {"25%", "50%", "75%", "100%", "25%"};
  const float fills[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.25f};
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("three-star result " + std::to_string(n));
    // The song already has its three stars, so nothing is added to the total, yet the result still
    // moves the chest bar.
    GameOverPanel* panel = Open(3, 3);
    EXPECT_EQ(host->Text(P("progress/fillPercent")), percents[n - 1]);
    // The percentage is right at once, while the bar needs about a second to fill up to it.
    host->StepSeconds(1.1f);
    EXPECT_NEAR(panel->progressFill->fillAmount(), fills[n - 1], 1e-4f);
    // The chest earned by the fourth result is still counted after the fifth.
    EXPECT_EQ(PlayerLocalData::PlayerFinishBoxCount(), n >= 4 ? 1 : 0);
    // The bar leaves and the way on comes in; a full bar's chest screen holds it back until it closes.
    host->StepSeconds(1.0f);
    // Only the full bar brings up the chest screen, and until that is closed the way on stays
    // hidden.
    if (n == 4) {
      EXPECT_TRUE(host->IsVisible("UIManager/ChestRewards"));
      EXPECT_FALSE(host->IsVisible(P("bottom/nextPlay")));
      {
        // Captures the log for this key press alone, so earlier messages cannot affect the check.
        LogCapture log;  // going home, with no main scene here, would say so
        host->PressKey(engine::KeyCode::Escape);
        EXPECT_FALSE(log.Contains("MainScene")) << "the back key does not go home from under the chest screen";
      }
      EXPECT_TRUE(host->IsVisible("UIManager/ChestRewards"));
      EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::GAMEOVER));
      // The time that follows lets the bar leave and the button come in, so the checks after this
      // block hold for the fourth result as well.
      ASSERT_TRUE(host->Tap("UIManager/ChestRewards/bg/closeBtn"));
      host->StepSeconds(1.0f);
    }
    EXPECT_TRUE(host->IsVisible(P("bottom/nextPlay")));
    EXPECT_FALSE(host->IsVisible(P("progress")));
    NextRun();
  }
  // The list holds five entries at the end, so opening a chest does not empty it.
  EXPECT_EQ(PlayerLocalData::PlayerFinishSong(), std::vector<int>(5, kLevelId)) << "repeats are kept";
}

TEST_F(ResultsTest, OpeningTwiceForTheSameRunCreditsItOnce) {
  PlayerLocalData::SetPlayerStar(0);
  Open(3, 0, 800, 10);
  // Read after the first opening; a second credit for the same run would raise it.
  const int score = Progress(TaskData::TaskType::SCORE);
  // Shown again without `NextRun`, so it is the same controller. The coins stay at 100 + 10 and
  // the star total at 3.
  UIManager::Instance()->ShowPanel(UIType::GAMEOVER, false);
  EXPECT_EQ(PlayerLocalData::Coin(), 110);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 3);
  EXPECT_EQ(PlayerLocalData::PlayerFinishSong().size(), 1u);
  EXPECT_EQ(Progress(TaskData::TaskType::SCORE), score);
  EXPECT_TRUE(host->IsVisible(P("closeBtn"))) << "the way home is there at once";
}

TEST_F(ResultsTest, TheLeaderboardPlacesThePlayerAmongGeneratedRivals) {
  // Above the rivals, whose scores reach at most the 40 thousands. Item 0 is the player's own row,
  // items 1 to 3 the places with medals and item 4 the fourth place, so the player appears both in
  // item 0 and in item 1.
  Open(1, 0, 45000);
  EXPECT_EQ(host->Text(P("ranking/item0/Text_score")), "45,000 pts");
  EXPECT_TRUE(host->IsVisible(P("ranking/item0/Image_rank"))) << "first place: the gold medal";
  EXPECT_FALSE(host->IsVisible(P("ranking/item0/Text_rank")));
  EXPECT_EQ(host->Text(P("ranking/item1/Text_name")), "You");
  EXPECT_EQ(host->Text(P("ranking/item1/Text_score")), "45,000 pts");
  EXPECT_TRUE(host->IsVisible(P("ranking/item3/Image_rank")));
  EXPECT_FALSE(host->IsVisible(P("ranking/item4/Image_rank")));
  EXPECT_EQ(host->Text(P("ranking/item4/Text_rank")), "4");
  const std::string rival = host->Text(P("ranking/item2/Text_score"));
  // Takes the thousands from a text such as "39,120 pts", which gives 39; it relies on the rival
  // having a five-digit score.
  EXPECT_LE(std::stoi(rival.substr(0, 2)), 40) << rival;

  // The song's board is kept for the next run; a row already on it stays where
  // it was merged, even under a later best.
  NextRun();
  // An emptied list makes the next opening generate a fresh board, without the row merged above.
  RankManager::Instance()->SetRankDataList({});
  Open(1, 0, 30000);
  const std::string place = host->Text(P("ranking/item0/Text_rank"));
  // The place must lie below the leading rows on the card, or the later checks could not tell a
  // row that moved from one that stayed.
  ASSERT_GT(std::stoi(place), 4) << "a mid-board place";
  const std::string leader = host->Text(P("ranking/item1/Text_name"));
  NextRun();
  // The old best of 30,000 is passed along and 47,000 would lead the board, so a second merge
  // would change both the place and the leader.
  Open(1, 0, 47000, 0, 1, 30000);
  EXPECT_EQ(host->Text(P("ranking/item0/Text_score")), "47,000 pts") << "the player's own row shows the best";
  EXPECT_EQ(host->Text(P("ranking/item0/Text_rank")), place) << "the merged row does not move";
  EXPECT_EQ(host->Text(P("ranking/item1/Text_name")), leader) << "the board's leader is unchanged";

  // A best that reaches no rival's score leaves the player off a fresh board.
  NextRun();
  RankManager::Instance()->SetRankDataList({});
  // No generated rival scores as little as 100, so the player is not merged and the place reads
  // "99+".
  Open(1, 0, 100);
  EXPECT_EQ(host->Text(P("ranking/item0/Text_rank")), "99+");
  EXPECT_NE(host->Text(P("ranking/item1/Text_name")), "You");
}

TEST_F(ResultsTest, TheLeaderboardButtonOpensTheSongsFullBoard) {
  GameOverPanel* results = Open(1, 0, 45000);
  host->StepSeconds(2.0f);
  // Called directly instead of tapping the button; the board it opens must already have been given
  // the song.
  results->BtnRankClick();
  auto* board = dynamic_cast<RankPanel*>(UIManager::Instance()->GetPanel(UIType::RANK));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::RANK));
  ASSERT_TRUE(board->curSong);
  EXPECT_EQ(host->Text("UIManager/RankPanel/bg/songNameText"), "Test");
  EXPECT_EQ(board->rankListView.Get()->listCount, 98) << "the player's row merged: 101 rows, 98 listed";
  bool you = false;
  // The live rows come in no promised order, so all of them are searched for the one at index 0,
  // which must be the player's.
  for (engine::GameObject* row : board->rankListView.Get()->LiveRows())
    if (auto* item = row->GetComponent<RankItem>())
      you = you || (item->index() == 0 && item->textName.Get()->text() == "You");
  EXPECT_TRUE(you) << "the new best leads the board";
}

TEST_F(ResultsTest, NextSongOpensTheDownloadInEndlessModeAndAgainRestarts) {
  // Registers a bare panel root with only the download component, enough for the test to read the
  // song and the difficulty handed to it.
  engine::Templates::Register("UIPanel/DownLoadPanel", [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<DownLoadPanel>();
  });
  // Starts at the first song, so that "next" must mean index 1 of the normal list.
  PlayerLocalData::SetPlayingSongIdx(0);
  Open(1, 0);
  // A one-star run has no chest bar to wait for, so the button is there after little more than
  // half a second.
  host->StepSeconds(0.6f);
  ASSERT_TRUE(host->Tap(P("bottom/nextPlay")));
  auto* download = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_NE(download, nullptr);
  const auto& list = DataManager::Instance()->GetAllSongList("normal");
  ASSERT_GT(list.size(), 1u);
  EXPECT_EQ(download->curSong().SongName(), list[1]->SongName());
  EXPECT_EQ(download->songDifficulty(), "endless");
  EXPECT_EQ(PlayerLocalData::GetPlayingSongIdx(), 1);
  EXPECT_FALSE(host->IsVisible(kPanel));

  NextRun();
  int restarts = 0;
  // Registered after `NextRun`, with the new controller as owner, as the old one no longer exists.
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::Restart, game,
                                            [&restarts](engine::Component*) { ++restarts; });
  auto* panel = Open(1, 0);
  // Playing again must raise the restart event once and close the panel as well.
  panel->GameAgain();
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(host->IsVisible(kPanel));
}

TEST_F(ResultsTest, HomeStaysWithoutAMainSceneAndGoesHomeWithOne) {
  // Without a registered main scene the way home has nowhere to lead: the tap is logged and the
  // panel stays open, so the player is not left without a screen.
  engine::SceneManager::Unregister("MainScene");  // the host registers the game's scenes
  Open(1, 0);
  host->StepSeconds(3.1f);
  ASSERT_TRUE(host->IsVisible(P("closeBtn")));
  {
    LogCapture log;
    EXPECT_TRUE(host->Tap(P("closeBtn")));
    EXPECT_TRUE(log.Contains("MainScene"));
  }
  EXPECT_TRUE(host->IsVisible(kPanel));

  // From here the scene exists, and the same open panel is used to go home.
  StandInScene mainScene("MainScene");
  RegisterCountingPanel("MainView");
  int taskRed = 0, dailyRed = 0;
  auto* listener = engine::GameObject::Create("listener");
  // Keeps the listeners' owner alive when the main scene replaces the current one; otherwise it
  // would be destroyed with the old scene and the events raised on arrival could not be counted.
  host->engine().Scenes().DontDestroyOnLoad(listener);
  auto* owner = listener->AddComponent<Owner>();
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::TaskRedRefresh, owner,
                                            [&taskRed](engine::Component*) { ++taskRed; });
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::DailyRedRefresh, owner,
                                            [&dailyRed](engine::Component*) { ++dailyRed; });
  host->PressBack();  // the back key is the home button here
  host->StepSeconds(0.5f);
  EXPECT_FALSE(host->IsVisible(kPanel));
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_GE(taskRed, 1);
  // The daily mark is refreshed exactly once on the way home, while the task mark may be refreshed
  // more than once.
  EXPECT_EQ(dailyRed, 1);
}

TEST_F(ResultsTest, ACrashGivenUpOnTheRevivePanelEndsOnTheResults) {
  PlayerLocalData::SetCoin(0);
  // A single obstacle, and the run goes on past its time, so the crash comes from play and not
  // from setting the state by hand.
  Load({Note(2000, 3, NoteType::Obstacle)});
  // Gives the song the id under which `StoredLevelScore` looks, so the final check reads the entry
  // this run wrote.
  game->CurrentSong.SetLevelID(kLevelId);
  Start();
  RunUntil(2.5f);
  ASSERT_EQ(game->gameState, State::Over);
  // The revive offer comes up only after a pause following the crash.
  host->StepSeconds(2.1f);
  ASSERT_TRUE(host->IsVisible("UIManager/RevivePanel"));
  // Long enough to show that the offer does not end by itself; only closing it leads to the
  // results.
  host->StepSeconds(5.5f);
  EXPECT_EQ(game->gameState, State::Over) << "the offer waits for the player";
  ASSERT_TRUE(host->Tap("UIManager/RevivePanel/bg/closeBtn"));
  host->StepSeconds(0.5f);
  EXPECT_FALSE(host->IsVisible("UIManager/RevivePanel"));
  EXPECT_TRUE(host->IsVisible(kPanel));
  EXPECT_EQ(host->Text(P("songNameText")), "Test");
  EXPECT_EQ(StoredLevelScore(), game->Score);
}

// A runner that answers the run itself (headless runs, level checks) opens no
// screen, so the player's record stays as it was; one that asks for the
// game's screens gets the results panel, which credits the run.
TEST(RunSessionScreensTest, OnlyASessionThatAsksForScreensCreditsItsRun) {
  // Both passes use the same song and driver and differ only in `screens`, so a difference in
  // coins comes from the results panel alone.
  for (bool screens : {false, true}) {
    SCOPED_TRACE(screens ? "screens" : "no screens");
    GameHost host;
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(100);
    RunSession session;
    RunSession::Options options;
    options.song = "NeonSkyline";
    options.driver = RunSession::Driver::Autoplay;
    options.screens = screens;
    std::string error;
    ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
    // The frame limit turns a run that does not end into a failed check below instead of an
    // endless loop. The request for the results is watched rather than the panel, as the first
    // pass opens none.
    for (int i = 0; i < 20000 && !RunPanels::WasRequested(UIType::GAMEOVER); ++i) {
      // The session acts before each frame, so that the frame plays out what its driver decided.
      session.BeforeFrame();
      host.Step();
    }
    ASSERT_TRUE(session.ResultsShown());
    EXPECT_EQ(UIManager::Instance()->IsActive(UIType::GAMEOVER), screens);
    // The record starts at 100 coins: with screens the run must add some, without them it must add
    // none.
    EXPECT_EQ(PlayerLocalData::Coin() > 100, screens);
  }
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(ResultsTest, ThePromotedTileShowsOnlyWhileTheCatalogueHasAnApp) {
  // The settings are shared by the whole process, so a copy is kept and put back at the end for
  // the tests that follow.
  const Settings saved = Settings::Get();
  Settings::Mutable().promoUrl = "http://127.0.0.1:9/promo/";  // nothing answers: the cached list is all there is
  GameOverPanel* panel = Open(3, 0);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->adItem.Get()->activeSelf()) << "no promotion service, no tile";

  NextRun();
  const std::filesystem::path cache = host->dataDir() + PromoManager::kSaveFolder;
  // The list is written to the cache before the promotion service is created. With no server
  // answering, the app "Alpha" can only come from this file.
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(cache / PromoManager::kXmlFile, GiftXml({Gift("Alpha", "io.test.alpha")})));
  CreatePromo();
  // Gives the service a frame before the panel opens and asks for an app.
  host->Step();
  panel = Open(3, 0);
  ASSERT_TRUE(panel->adItem.Get()->activeSelf());
  auto* card = panel->adItem.Get()->GetComponent<AdItem>();
  ASSERT_TRUE(card->appIcon.Get()->GetCurApp());
  EXPECT_EQ(card->nameText.Get()->text(), "Alpha");
  EXPECT_EQ(card->descripText.Get()->text(), "About Alpha");
  Settings::Mutable() = saved;
}

}  // namespace
}  // namespace tempodash::test
