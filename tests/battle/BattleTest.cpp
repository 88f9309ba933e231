// Battle mode's screens over a real run controller: the seats a match deals
// (first match and rematch), the matching screen's timeline up to the level
// download, and the results: car bonuses, places, coins paid once, the
// rematch window.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleEndPanel.h"
#include "battle/MatchPanel.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/BattleManager.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "engine/web/NetworkReachability.h"
#include "level/BattleSettlement.h"
#include "level/BattleUILogic.h"
#include "level/BattleUserItem.h"
#include "level/CarControler.h"
#include "level/RobotControler.h"
#include "menus/DownLoadPanel.h"
#include "tests/level/RunFixture.h"
#include "tests/support/SongListFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Plays battle mode from the deal to the rematch on top of the run fixture. BattleManager deals
// four seats, with the player in seat 0, and every screen works from that one list: the matching
// panel reveals it, the in-run strip scores and sorts it, and the results panel settles it and
// pays. Tests change seats through Seats() and read the outcome from panel texts, the player's
// saved data and the daily score task. The deal has to come before a panel is opened or a battle
// level is loaded. Where time matters, the host is stepped to just before and just after the
// expected moment.
constexpr const char* kEnd = "UIManager/BattleEndPanel/bg/";
constexpr const char* kMatch = "UIManager/MatchPanel/bg/";
// Compared exactly with the button's colour, so it is written as the same division by 255 rather
// than as a rounded decimal.
const glm::vec4 kGrey{166.0f / 255.0f, 166.0f / 255.0f, 166.0f / 255.0f, 1.0f};
// One daily score task, so the settled score's credit reads back exactly.
constexpr const char* kScoreTask =
    R"([{"id": 1, "sec": "Score {0} points today", "taskNum": 5000, "rewardNum": 100, "isAchievement": 0, "type": 2, "rewardType": 1}])";

class BattleTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    // Five wins and 100 coins are the starting point for the amounts expected later, such as 6
    // wins and 117 coins after a paid second place.
    PlayerLocalData::SetBattleGameNumWin(5);
    PlayerLocalData::SetCoin(100);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Resources::AddMemory(TaskManager::kTaskFile, kScoreTask);
  }
  void TearDown() override {
    engine::Network::SetOverride(std::nullopt);
    // The manager may never have been created, hence the null check. It is destroyed at once,
    // before the base class tears down, so that no seats are carried into the next test.
    if (BattleManager* b = BattleManager::Instance()) engine::GameObject::DestroyImmediate(b->gameObject());
    RunTest::TearDown();
  }
  // Hands out the manager's own list, not a copy, so whatever a test sets here is what the panels
  // read.
  static std::vector<BattleUserData>& Seats() { return BattleManager::Instance()->UserList(); }
  // Seats with these scores and cars, the player in seat 0, and the results opened over the run.
  BattleEndPanel* Finish(const std::vector<std::pair<int, int>>& scoreCar, int runCoins = 0) {
    // The deal comes first because the scores and cars set below must replace what it hands out.
    // The argument must hold at least four pairs, one for each seat.
    BattleManager::Instance()->Match(false);
    for (size_t k = 0; k < 4; ++k) {
      Seats()[k].SetScore(scoreCar[k].first);
      Seats()[k].SetCarId(scoreCar[k].second);
    }
    // The player's score is held both by the run and by seat 0, so both get the same number before
    // the panel opens.
    game->Score = scoreCar[0].first;
    game->ExtraCoinNum = runCoins;
    game->CurrentSong.SetSongName("Battle Song");
    // Opening the panel is enough to settle the battle: places, coins and wins can be read
    // straight after this call, without stepping a frame.
    return UIManager::Instance()->ShowPanel<BattleEndPanel>(UIType::BATTLEEND, false);
  }
  // The stored task file has a single entry, so index 0 is the score task; at() throws if the list
  // came out empty.
  static int ScoreTask() { return TaskManager::Instance()->DailyTaskList().at(0)->completeValue; }
  static glm::vec4 AgainColour(BattleEndPanel* panel) { return panel->againBtn.Get()->targetGraphic()->color(); }
  // k is a row on the results screen, not a seat. Rows follow the settled order, so the player
  // from seat 0 can appear in row 1.
  std::string Place(int k, const char* part) const {
    return host->Text(std::string(kEnd) + "person" + std::to_string(k) + "/" + part);
  }
};

TEST_F(BattleTest, FirstMatchSeatsThePlayerAndThreeGeneratedOpponents) {
  // Opponents get the player's wins plus 1 to 99, here 301 to 399, so a draw that left out the
  // player's count would fall below the range.
  PlayerLocalData::SetBattleGameNumWin(300);  // far above any draw of 1 to 99 alone
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    engine::Random::InitState(seed);
    BattleManager::Instance()->Match(false);
    const auto& seats = Seats();
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].UserName(), "You");
    EXPECT_EQ(seats[0].Id(), "8888");
    EXPECT_EQ(seats[0].WinRate(), 300);
    // The player drives the first of the selected themes, while opponents below get any car from 1
    // to 12.
    EXPECT_EQ(seats[0].CarId(), PlayerLocalData::GetSelectThemes().front());
    EXPECT_FALSE(seats[0].Avatar().has_value());
    for (int k = 1; k <= 3; ++k) {
      const BattleUserData& o = seats[static_cast<size_t>(k)];
      EXPECT_EQ(o.Id(), std::to_string(k));
      EXPECT_FALSE(o.UserName().empty());
      EXPECT_GE(o.WinRate(), 301);
      EXPECT_LE(o.WinRate(), 399);
      EXPECT_GE(o.CarId(), 1);
      EXPECT_LE(o.CarId(), 12);
      // An opponent may have no picture at all; when there is one, the number after the fixed
      // prefix has to lie between 500 and 999.
      if (o.Avatar()) {
        const int n = std::stoi(o.Avatar()->name.substr(std::string("Avatar/robot_avatar_").size()));
        EXPECT_TRUE(n >= 500 && n <= 999) << o.Avatar()->name;
      }
    }
  }
}

TEST_F(BattleTest, SameSeedDealsTheSameSeats) {
  // Sets the seed again on each call and joins name, car and wins of all four seats into one text,
  // so a difference in any of them fails the single comparison.
  auto deal = [] {
    engine::Random::InitState(42);
    BattleManager::Instance()->Match(false);
    std::string all;
    for (const auto& s : Seats())
      all += s.UserName() + "/" + std::to_string(s.CarId()) + "/" + std::to_string(s.WinRate()) + ";";
    return all;
  };
  EXPECT_EQ(deal(), deal());
}

TEST_F(BattleTest, RematchKeepsOpponentsWhoAgreedAndResetsEverySeat) {
  BattleManager::Instance()->Match(false);
  // This reference is used again after the rematch, which works because the manager refills the
  // same list.
  auto& seats = Seats();
  seats[2].SetIsAgain(true);
  const std::string keptName = seats[2].UserName();
  const int keptCar = seats[2].CarId();
  const int keptRate = seats[2].WinRate();
  const std::string other = seats[1].UserName() + seats[3].UserName();
  // Every seat is given leftovers of a finished battle, so that the zeros and cleared flags
  // checked at the end can only come from the rematch.
  for (auto& s : seats) {
    s.SetScore(900);
    s.SetRank(2);
    s.SetIsWin(true);
    s.SetIsDeath(true);
  }
  PlayerLocalData::SetBattleGameNumWin(7);  // the player won meanwhile
  // Enough rematches that a replaced opponent cannot keep its name by chance every time.
  BattleManager::Instance()->Match(true);
  EXPECT_EQ(seats[2].UserName(), keptName);
  EXPECT_EQ(seats[2].CarId(), keptCar);
  // The kept opponent's wins stay as first drawn, although the player's own count has changed to 7
  // since.
  EXPECT_EQ(seats[2].WinRate(), keptRate);
  EXPECT_EQ(seats[2].Id(), "2");
  // The two names are compared as one text, so this still holds if one of the two replaced
  // opponents happens to draw its old name.
  EXPECT_NE(seats[1].UserName() + seats[3].UserName(), other);
  EXPECT_EQ(seats[0].WinRate(), 7);
  for (const auto& s : seats) {
    EXPECT_EQ(s.Score(), 0);
    EXPECT_EQ(s.Rank(), 0);
    // Agreement is cleared as well, seat 2's included: it counts for one rematch only.
    EXPECT_FALSE(s.IsWin() || s.IsDeath() || s.IsAgain());
  }
}

TEST_F(BattleTest, RevealTimesEndAtTheMatchingTimeAndTheFirstSongIsNeverDrawn) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    const float t = engine::Random::Range(5.0f, 10.0f);
    // One time for each seat. For a matching of 6 s the first comes at 0.25 s, the second by 2 s
    // at the latest, the third by 3 s and the last at 6 s, never out of order.
    const auto d = MatchPanel::RevealTimes(t);
    EXPECT_FLOAT_EQ(d[0], 0.25f);
    EXPECT_LE(d[0], d[1]);
    EXPECT_LE(d[1], t / 3.0f);
    EXPECT_LE(d[1], d[2]);
    EXPECT_LE(d[2], t / 2.0f);
    EXPECT_FLOAT_EQ(d[3], t);
    // The argument is the number of songs and index 0 is left out of the draw: two songs can give
    // only 1, six give 1 to 5.
    EXPECT_EQ(MatchPanel::DrawSongIndex(2), 1);
    const int i = MatchPanel::DrawSongIndex(6);
    EXPECT_TRUE(i >= 1 && i <= 5);
  }
}

TEST_F(BattleTest, MatchingRevealsSeatsDrawsTheSongAndStartsTheDownload) {
  // Two unlocked songs: the draw can only give the second.
  engine::Resources::AddMemory(GameConfig::songlistLocalPatch,
                               AESUtils::AESEncrypt(Songs(2).dump(), GameConfig::aesKey()));
  // A manager created earlier is removed so that the next one is built from the two-song list
  // stored above.
  if (DataManager* dm = DataManager::Existing()) engine::GameObject::DestroyImmediate(dm->gameObject());
  BattleManager::Instance()->Match(false);
  auto* panel = UIManager::Instance()->ShowPanel<MatchPanel>(UIType::MATCH, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(host->Text(std::string(kMatch) + "person1/Text"), "Waiting...");
  EXPECT_EQ(host->Text(std::string(kMatch) + "person1/Text_name"), "");
  // Just past 0.25 s, when the first seat, the player's own, is revealed.
  host->StepSeconds(0.3f);
  EXPECT_EQ(panel->Revealed(), 1);
  EXPECT_EQ(host->Text(std::string(kMatch) + "person0/Text_name"), "You");
  EXPECT_EQ(host->Text(std::string(kMatch) + "person0/Text"), "Win: 5");
  // The last seat comes exactly at the end of the matching, the song half a second later.
  host->StepSeconds(panel->matchSucesTime - 0.3f - 0.05f);
  // This is 0.05 s before the matching ends. The third seat came at half time or earlier, so three
  // are showing and the last is still missing.
  EXPECT_EQ(panel->Revealed(), 3);
  host->StepSeconds(0.1f);
  EXPECT_EQ(panel->Revealed(), 4);
  for (int k = 1; k <= 3; ++k) {
    const std::string seat = std::string(kMatch) + "person" + std::to_string(k) + "/";
    EXPECT_EQ(host->Text(seat + "Text_name"), Seats()[static_cast<size_t>(k)].UserName()) << k;
    EXPECT_EQ(host->Text(seat + "Text"), "Win: " + std::to_string(Seats()[static_cast<size_t>(k)].WinRate())) << k;
  }
  // The matching ended 0.05 s ago. The next half second passes the moment the song is drawn.
  EXPECT_FALSE(panel->isSelectSong);
  host->StepSeconds(0.5f);
  EXPECT_TRUE(panel->isSelectSong);
  EXPECT_EQ(panel->curSong.SongName(), "Song102");
  EXPECT_EQ(host->Text(std::string(kMatch) + "songText"), panel->curSong.SongName());
  // Read before the battle begins, so that the check below shows it being counted exactly once.
  const int played = PlayerLocalData::BattleGameNum();
  host->StepSeconds(3.0f);
  // At this point 3.55 s have passed since the matching ended; the 0.6 s below bring it to 4.15 s.
  // With the song drawn at 0.5 s, the start is thereby pinned to between 3.05 and 3.65 s after the
  // draw.
  EXPECT_FALSE(panel->gameBegin);
  host->StepSeconds(0.6f);
  EXPECT_TRUE(panel->gameBegin);
  EXPECT_EQ(PlayerLocalData::BattleGameNum(), played + 1);
  EXPECT_FALSE(host->IsVisible("UIManager/MatchPanel"));
  auto* download = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_NE(download, nullptr);
  EXPECT_TRUE(host->IsVisible("UIManager/DownLoadPanel"));
  // "online" is the difficulty that marks a battle; the strip test below loads its level with the
  // same word to get the battle display.
  EXPECT_EQ(download->songDifficulty(), "online");
  EXPECT_EQ(download->curSong().SongName(), "Song102");
  // Opponents keep the paint their car was shown in, for their robots.
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(Seats()[static_cast<size_t>(k)].Paint().has_value()) << k;
}

TEST_F(BattleTest, CarBonusesSettleScoresAndPrizes) {
  struct Case {
    int score, car, settled;
  };
  for (const Case& c :
       {Case{1234, 12, 1480}, Case{1234, 1, 1234}, Case{1234, 4, 1357}, Case{1000, 9, 1100}, Case{0, 12, 0}}) {
    // Bonuses are cut down to whole points: car 12 adds 20 percent, so 1234 becomes 1480.8 and
    // settles at 1480, and car 4 adds 10 percent, so 1357.4 settles at 1357. Car 1 adds nothing,
    // and a score of 0 stays 0.
    EXPECT_EQ(BattleSettlement::SettledScore(c.score, c.car), c.settled) << c.score << " on car " << c.car;
  }
  // Places count from 0. First place is worth 20 coins and second 10, raised by the car: 20 with
  // car 8 gives 24, 10 with car 2 gives 11. From third place down the prize is 0, and no car
  // changes that.
  EXPECT_EQ(BattleSettlement::PrizeCoins(0, 8), 24);
  EXPECT_EQ(BattleSettlement::PrizeCoins(1, 2), 11);
  EXPECT_EQ(BattleSettlement::PrizeCoins(0, 1), 20);
  EXPECT_EQ(BattleSettlement::PrizeCoins(1, 11), 11);
  EXPECT_EQ(BattleSettlement::PrizeCoins(2, 8), 0);
  EXPECT_EQ(BattleSettlement::PrizeCoins(3, 8), 0);
}

TEST_F(BattleTest, ResultsPlaceBySettledScoreAndPayThePlayerOnce) {
  Load({});
  // The player (car 12) overtakes seat 1 only through the bonus: 1234 → 1480 against 1400.
  BattleEndPanel* panel = Finish({{1234, 12}, {1400, 1}, {2000, 8}, {300, 3}}, 7);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isSettlement);
  EXPECT_FALSE(host->IsVisible(std::string(kEnd) + "updateText"));
  // The settled order is seat 2 with 2000, the player with 1480, seat 1 with 1400 and seat 3 with
  // 300. Car 8 raises coins but not points, so seat 2 keeps its 2000.
  EXPECT_EQ(Place(0, "Text_score"), "2,000");
  EXPECT_EQ(Place(1, "Text_name"), "You");
  EXPECT_EQ(Place(1, "Text_score"), "1,480");
  EXPECT_EQ(Place(1, "Text_score_add"), "+20 %");
  EXPECT_EQ(Place(0, "Text_coin"), "+24");
  // Car 12 raises the score but not the prize, so second place pays the plain 10.
  EXPECT_EQ(Place(1, "Text_coin"), "+10");
  EXPECT_EQ(Place(2, "Text_coin"), "");
  EXPECT_FALSE(host->IsVisible(std::string(kEnd) + "person2/Text_coin_add"));
  // The 100 coins from the set-up, 7 collected during the run and the prize of 10.
  EXPECT_EQ(PlayerLocalData::Coin(), 100 + 7 + 10);
  // Second place counts as a win too, taking the count from 5 to 6.
  EXPECT_EQ(PlayerLocalData::BattleGameNumWin(), 6);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::TIP));
  // The message names the prize alone; the 7 coins of the run are not part of it.
  EXPECT_EQ(host->Text("UIManager/TipPanel/bg/Text"), "You got 10 cash.");
  EXPECT_EQ(ScoreTask(), 1480) << "the score task counts the settled score";
  // Back on the same run's results: nothing is paid or counted again.
  UIManager::Instance()->HidePanel(UIType::BATTLEEND, false);
  UIManager::Instance()->ShowPanel(UIType::BATTLEEND, false);
  EXPECT_EQ(PlayerLocalData::Coin(), 117);
  EXPECT_EQ(PlayerLocalData::BattleGameNumWin(), 6);
  EXPECT_EQ(ScoreTask(), 1480);
}

TEST_F(BattleTest, ThirdPlaceWinsNothing) {
  Load({});
  Finish({{100, 8}, {1400, 1}, {2000, 8}, {300, 3}});
  // 100 points are fewer than 300, 1400 and 2000, so the player stands in the last row. Car 8's
  // coin bonus has nothing to raise there, and coins and wins stay at their starting values.
  EXPECT_EQ(Place(3, "Text_name"), "You");
  EXPECT_EQ(PlayerLocalData::Coin(), 100);
  EXPECT_EQ(PlayerLocalData::BattleGameNumWin(), 5);
}

TEST_F(BattleTest, AgreedRematchStartsWhenTheWindowCloses) {
  Load({});
  BattleEndPanel* panel = Finish({{500, 1}, {400, 1}, {300, 1}, {200, 1}});
  const std::string old = Seats()[1].UserName() + Seats()[2].UserName() + Seats()[3].UserName();
  panel->AgainClick();
  // Cars without a score bonus keep the seats in dealt order, so the player is in row 0 and the
  // mark must appear there.
  EXPECT_TRUE(host->IsVisible(std::string(kEnd) + "person0/Image_again"));
  // The rematch window closes between 5.5 and 6.2 s. Agreeing early doesn't start anything: the
  // results stay open until the window ends.
  host->StepSeconds(5.5f);
  EXPECT_TRUE(host->IsVisible("UIManager/BattleEndPanel"));
  host->StepSeconds(0.7f);
  EXPECT_FALSE(host->IsVisible("UIManager/BattleEndPanel"));
  EXPECT_TRUE(host->IsVisible("UIManager/MatchPanel"));
  // Differs as soon as one opponent is new, so it doesn't matter whether another agreed and
  // stayed.
  EXPECT_NE(Seats()[1].UserName() + Seats()[2].UserName() + Seats()[3].UserName(), old);
  EXPECT_EQ(Seats()[0].Id(), "8888");
}

TEST_F(BattleTest, WithoutAgreementOrNetworkNoRematchStarts) {
  Load({});
  BattleEndPanel* panel = Finish({{500, 1}, {400, 1}, {300, 1}, {200, 1}});
  // The connection is cut only after the results have opened, so it is the two clicks that meet
  // the missing network: neither may mark the player as agreed nor leave the screen.
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  panel->AgainClick();
  panel->MatchClick();
  EXPECT_FALSE(host->IsVisible(std::string(kEnd) + "person0/Image_again"));
  EXPECT_TRUE(host->IsVisible("UIManager/BattleEndPanel"));
  // Beyond the 6 s or so after which an agreed rematch would have started.
  host->StepSeconds(6.2f);
  EXPECT_TRUE(panel->isTimeEnd);
  EXPECT_EQ(host->Text(std::string(kEnd) + "againTipText"), "All players have exited.");
  EXPECT_EQ(AgainColour(panel), kGrey) << "the rematch button is greyed when the window closes";
  EXPECT_TRUE(host->IsVisible("UIManager/BattleEndPanel"));
  EXPECT_FALSE(host->IsVisible("UIManager/MatchPanel"));
  // Agreeing after the window changes nothing.
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The network is back, so only the closed window can be what holds this click off.
  panel->AgainClick();
  host->StepSeconds(1.0f);
  EXPECT_FALSE(host->IsVisible("UIManager/MatchPanel"));
}

TEST_F(BattleTest, TheStripShowsOnlyInBattlesAndKeepsTheCardsInScoreOrder) {
  Load({}, 12000, 12, "normal");
  ASSERT_NE(game->battleUILogic, nullptr);
  EXPECT_FALSE(game->battleUILogic->gameObject()->activeSelf());
  EXPECT_TRUE(host->IsVisible("GameCanvas/stars"));

  // The fixture's controller has already loaded a normal run, so the battle gets a new one. The
  // pointer is replaced straight away, and the theme and loadLevelFiles are set again because they
  // belonged to the destroyed object.
  engine::GameObject::DestroyImmediate(game->gameObject());
  game = GameScene::Build();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  BattleManager::Instance()->Match(false);
  Seats()[3].SetIsDeath(true);  // a crashed opponent stops gaining points
  Load({}, 12000, 12, "online");
  BattleUILogic* strip = game->battleUILogic;
  ASSERT_TRUE(strip->gameObject()->activeSelf());
  EXPECT_FALSE(strip->NormlModeUI.front().Get()->activeSelf());
  ASSERT_EQ(strip->battleUsers.size(), 4u);
  EXPECT_EQ(strip->battleUsers[0].Get()->userName.Get()->text(), "You");
  for (int note = 0; note < 30; ++note) {
    // The score goes up before the event is sent, as it would on a real note, so that listeners
    // find the new total: 30 notes of 150 make the 4500 expected below.
    game->Score += 150;
    EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::NoteCheck, game);
    strip->UserListSort();
  }
  // Gives the cards time to slide to their places before their positions are compared.
  host->StepSeconds(0.6f);
  EXPECT_EQ(Seats()[0].Score(), 4500);
  EXPECT_EQ(Seats()[3].Score(), 0);
  for (int k = 1; k <= 2; ++k) {
    // An opponent gains 0, 150 or 300 points a note, which after 30 notes is a multiple of 150 and
    // at most 9000.
    EXPECT_EQ(Seats()[static_cast<size_t>(k)].Score() % 150, 0);
    EXPECT_LE(Seats()[static_cast<size_t>(k)].Score(), 30 * 300);
  }
  // Card k stands at place k's position, highest score on the left.
  for (size_t k = 0; k < 4; ++k) {
    BattleUserItem* card = strip->battleUsers[k].Get();
    EXPECT_NEAR(card->gameObject()->transform().localPosition().x, strip->itemPosArr[k], 0.5f) << k;
    if (k > 0) {
      // Equal scores are allowed, as two opponents can gain the same.
      EXPECT_GE(strip->battleUsers[k - 1].Get()->Score(), card->Score());
    }
  }
  // A card keeps its seat's number as id while the list is reordered. Seat 3 was marked as crashed
  // before the level loaded and gained nothing, so it ends up last.
  EXPECT_EQ(strip->battleUsers.back().Get()->id, 3);
  for (size_t k = 0; k < 4; ++k) {
    const BattleUserItem* card = strip->battleUsers[k].Get();
    EXPECT_EQ(card->deathFlag.Get()->activeSelf(), card->id == 3) << card->id;
  }
  // The robots drive the opponents' cars, and a robot that crashes takes its
  // seat out of the scoring until it drives on again.
  ASSERT_EQ(game->battleSeats.size(), 4u);
  // Starts at 1 because seat 0 is the player's and has no robot.
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(game->battleSeats[k].carId, Seats()[k].CarId());
  std::vector<RobotControler*> robots;
  for (size_t k = 0; k < game->robotVector->childCount(); ++k)
    robots.push_back(game->robotVector->GetChild(k)->GetComponentInChildren<RobotControler>(true));
  ASSERT_EQ(robots.size(), 3u);
  Seats()[3].SetIsDeath(false);
  // Robots are listed without the player, so robot 0 drives the car of seat 1.
  robots[0]->GameOver();
  EXPECT_TRUE(Seats()[1].IsDeath());
  // Taken after the crash; ten further notes must leave it as it is.
  const int downScore = Seats()[1].Score();
  for (int note = 0; note < 10; ++note) EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::NoteCheck, game);
  EXPECT_EQ(Seats()[1].Score(), downScore);
  robots[0]->IntoInvincible();
  EXPECT_FALSE(Seats()[1].IsDeath());
  // Seat 2's robot was never touched, so its flag shows that a crash and a return affect only the
  // robot's own seat.
  EXPECT_FALSE(Seats()[2].IsDeath());
}

}  // namespace
}  // namespace tempodash::test
