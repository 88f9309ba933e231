// A battle from the main view and back: the match, a run against three
// rivals, the results, a rematch the player agrees to, the second battle's
// results, and the way home. Each battle pays its coins and counts its win
// once, as the record in its file shows at every step.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleEndPanel.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/web/NetworkReachability.h"
#include "level/BattleSettlement.h"
#include "level/BattleUILogic.h"
#include "level/GameManager.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kEnd = "UIManager/BattleEndPanel/bg/";

// What one battle's results pay the player, as the panel placed the seats.
struct Payout {
  int coins = 0;
  int wins = 0;
};

class BattleJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    // A player who has accepted the terms, played before and holds the stars for battles.
    PlayerLocalData::InitData();
    PlayerLocalData::SetAcceptProctol(1);
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetPlayerStar(25);
    PlayerLocalData::SetCoin(100);
    PlayerLocalData::SetBattleGameNumWin(0);
    engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override { engine::Network::SetOverride(std::nullopt); }

  int Coins() const { return j.RecordInt("PlayerCoin", -1); }
  int Wins() const { return j.RecordInt("BattleGameNumWin", -1); }
  int Battles() const { return j.RecordInt("BattleGameNum", -1); }

  // From the match screen to the battle results: the run starts with three
  // rivals on the road and the four cards of the battle strip; returns what
  // the results pay.
  Payout Battle(int run, bool lead) {
    EXPECT_TRUE(j.Until([&] { return j.run().runs() == run && j.game() && j.Scene() == "GameScene"; }, 40.0f))
        << "the match leads through the loading screen into battle " << run;
    GameManager* game = j.game();
    if (!game) return {};
    EXPECT_TRUE(j.Until([&] { return game->robotVector->childCount() == 3u; }, 2.0f)) << "three rivals drive";
    EXPECT_TRUE(game->battleUILogic && game->battleUILogic->gameObject()->activeSelf());
    EXPECT_EQ(game->battleUILogic->battleUsers.size(), 4u);
    j.DragRoad();
    if (lead) {
      // A battle the player leads from the start: far ahead of any rival's card.
      j.Frames(5);
      game->Score += 200000;
    }
    EXPECT_TRUE(j.Until([&] { return j.Shown(UIType::BATTLEEND); }, 400.0f))
        << "battle " << run << " ends in its results";
    auto* panel = UIManager::Instance()->GetPanel<BattleEndPanel>(UIType::BATTLEEND);
    if (!panel || !j.game()) return {};
    EXPECT_TRUE(panel->isSettlement);
    Payout pay;
    pay.coins = j.game()->ExtraCoinNum;
    for (size_t place = 0; place < panel->userList.size(); ++place) {
      const BattleUserData& seat = panel->userList[place];
      if (seat.Id() != "8888") continue;
      const int prize = BattleSettlement::PrizeCoins(static_cast<int>(place), seat.CarId());
      pay.coins += prize;
      pay.wins = prize > 0 ? 1 : 0;
    }
    return pay;
  }

  JourneyHost j;
};

TEST_F(BattleJourney, MatchRunResultsRematchAndHomePayEachBattleOnce) {
  j.Launch();
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::MAIN); }, 20.0f)) << "a returning player lands on the main view";
  const int coins0 = Coins(), wins0 = Wins();
  ASSERT_EQ(coins0, 100);
  ASSERT_EQ(wins0, 0);

  ASSERT_TRUE(j.Tap("UIManager/MainView/side/onlineBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::MATCH); }, 3.0f)) << "the battle button opens the match";
  const Payout first = Battle(1, true);
  EXPECT_EQ(first.wins, 1) << "the leader wins";
  EXPECT_GT(first.coins, 0);
  EXPECT_EQ(Battles(), 1);
  EXPECT_EQ(Coins(), coins0 + first.coins);
  EXPECT_EQ(Wins(), wins0 + first.wins);

  // The player agrees to a rematch; it starts when the window closes.
  ASSERT_TRUE(j.Tap(std::string(kEnd) + "settlement/againBtn"));
  EXPECT_TRUE(j.host().IsVisible(std::string(kEnd) + "person0/Image_again") ||
              j.host().IsVisible(std::string(kEnd) + "person1/Image_again") ||
              j.host().IsVisible(std::string(kEnd) + "person2/Image_again") ||
              j.host().IsVisible(std::string(kEnd) + "person3/Image_again"))
      << "the player's bubble says they agreed";
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::MATCH); }, 7.0f)) << "the rematch opens the match again";
  EXPECT_FALSE(j.Shown(UIType::BATTLEEND));
  EXPECT_EQ(Coins(), coins0 + first.coins) << "nothing is paid again on the way to the rematch";
  EXPECT_EQ(Wins(), wins0 + first.wins);

  const Payout second = Battle(2, false);
  EXPECT_EQ(Battles(), 2);
  EXPECT_EQ(Coins(), coins0 + first.coins + second.coins);
  EXPECT_EQ(Wins(), wins0 + first.wins + second.wins);
  EXPECT_TRUE(
      j.Until([&] { return j.host().Text(std::string(kEnd) + "againTipText") == "All players have exited."; }, 8.0f))
      << "with no agreement the rematch window closes";
  EXPECT_EQ(Coins(), coins0 + first.coins + second.coins);

  ASSERT_TRUE(j.Tap(std::string(kEnd) + "closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Scene() == "MainScene" && j.Shown(UIType::MAIN); }, 10.0f)) << "Close leads home";
  EXPECT_FALSE(j.Shown(UIType::BATTLEEND));
  j.Frames(60);
  EXPECT_EQ(Battles(), 2);
  EXPECT_EQ(Coins(), coins0 + first.coins + second.coins) << "going home pays nothing";
  EXPECT_EQ(Wins(), wins0 + first.wins + second.wins);
}

}  // namespace
}  // namespace tempodash::test
