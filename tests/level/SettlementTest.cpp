// The results and battle settlements as plain rules: what a run's outcome
// against the record's standing changes (best score and its margin, stars and
// crowns, task credits, coins with the car's bonus, the chest bar, the run's
// figures), what a battle pays by place, and that applying a change writes
// it to the record once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerLocalData.h"
#include "data/SongData.h"
#include "engine/io/PlayerPrefs.h"
#include "level/BattleSettlement.h"
#include "level/ResultsSettlement.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

using Outcome = ResultsSettlement::Outcome;
using Standing = ResultsSettlement::Standing;

// Defaults to one star, no coins and car 1, which carries no bonus, so a test names only what it
// is about. The practice flag and the note counts keep the values an Outcome starts with, and
// tests that need them set them afterwards.
Outcome RunOf(int score, int stars = 1, int coins = 0, int car = 1) {
  Outcome run;
  run.score = score;
  run.stars = stars;
  run.coins = coins;
  run.carId = car;
  return run;
}

TEST(ResultsSettlementTest, ABestIsOnlyRaisedAndItsMarginIsOverAnEarlierBest) {
  struct Case {
    int best, score, car;
    bool newBest;
    int margin;
  };
  const Case cases[] = {
      {5000, 6250, 1, true, 1250},  // the margin a player reads: "+1,250"
      {5000, 5000, 1, false, 0},  // an equal score is no new best
      {5000, 4000, 1, false, 0},   {0, 3000, 1, true, 0},  // a first score is a new best with nothing to beat
      {0, 0, 1, false, 0},         {5000, 4500, 12, true, 400},  // the car's +20 % counts: 4500 -> 5400
      {5400, 4500, 12, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " on car " + std::to_string(c.car) + " against " + std::to_string(c.best));
    // The standing's fields are, in order, the best score, the stored level star, whether the song
    // is a daily challenge, and how many results already count towards the chest bar. The
    // comparison uses the score after the car's bonus: 4500 on car 12 beats 5000 although the raw
    // score is lower.
    const auto change = ResultsSettlement::Settle(RunOf(c.score, 1, 0, c.car), {c.best, 0, false, 0});
    EXPECT_EQ(change.newBest, c.newBest);
    EXPECT_EQ(change.bestMargin, c.margin);
    // The best from before the run is reported even when it has just been beaten.
    EXPECT_EQ(change.previousBest, c.best);
  }
}

TEST(ResultsSettlementTest, StarsAndCrownsRaiseTheLevelStarTheStarTotalTheTasksAndTheChestBar) {
  struct Case {
    // S is the run's star count and L the level star stored before it. In these rows crown mode
    // begins above S = 3, and S = 4 is already in it with nothing lit.
    int S, L;
    bool crown;
    // The level star goes up to 6: three for stars and one more for each crown. The star total
    // counts the stars alone, so S = 12 on L = 1 lifts the level star from 1 to 6 but adds only 2
    // to the total.
    int shown, levelStar, starTotal, starTask, crownTask;
    // True in the rows that show three stars or three crowns, even when the song had them before,
    // as with S = 12 on L = 6.
    bool chest;
  };
  const Case cases[] = {
      {0, 0, false, 0, 0, 0, 0, 0, false}, {2, 0, false, 2, 2, 2, 0, 0, false},
      {3, 1, false, 3, 3, 2, 1, 0, true},  // three stars: the song counts two more
      {5, 2, true, 3, 3, 1, 1, 0, true},  // crown mode, still three stars
      {6, 3, true, 1, 4, 0, 0, 0, false},  // one crown: no more stars, no chest
      {12, 5, true, 3, 6, 0, 0, 1, true},  // three crowns on a two-crown song
      {12, 1, true, 3, 6, 2, 1, 1, true},  // both tasks at once
      {12, 6, true, 3, 6, 0, 0, 0, true},  // crowned already: no crown task
      {4, 4, true, 0, 4, 0, 0, 0, false},  // lights nothing and lowers nothing
      {2, 3, false, 2, 3, 0, 0, 0, false},  // a worse run keeps the stored stars
      {20, 0, true, 3, 6, 3, 1, 1, true},  // beyond 14 stays at three crowns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("S=" + std::to_string(c.S) + " L=" + std::to_string(c.L));
    const auto change = ResultsSettlement::Settle(RunOf(1000, c.S), {0, c.L, false, 0});
    EXPECT_TRUE(change.credited);
    EXPECT_EQ(change.stars.crown, c.crown);
    EXPECT_EQ(change.stars.shown, c.shown);
    // The larger of the two is compared because a worse run may carry its own lower number: S = 2
    // on L = 3 must leave 3 standing and not count as raised.
    EXPECT_EQ(std::max(change.stars.levelStar, c.L), c.levelStar);
    EXPECT_EQ(change.levelStarRaised, c.levelStar > c.L);
    EXPECT_EQ(change.starTotalGain, c.starTotal);
    EXPECT_EQ(change.scoreTask, 1000);
    EXPECT_EQ(change.starTask, c.starTask);
    EXPECT_EQ(change.crownTask, c.crownTask);
    EXPECT_EQ(change.chestStep, c.chest);
  }
  const auto daily = ResultsSettlement::Settle(RunOf(1000, 3), {0, 0, true, 0});
  EXPECT_TRUE(daily.levelStarRaised);
  EXPECT_EQ(daily.starTotalGain, 0) << "a daily challenge song raises its stars but not the star total";
}

TEST(ResultsSettlementTest, EveryFourthThreeStarResultOpensAChest) {
  const struct {
    int finished, fill;
    bool opened;
  } cases[] = {{0, 1, false}, {1, 2, false}, {2, 3, false}, {3, 4, true}, {4, 1, false}, {7, 4, true}};
  // The bar fills to finished % 4 + 1: after 7 results it reaches 4 and opens, after 4 it starts
  // again at 1. The opening run still reports a full bar of 4, not an emptied one.
  for (const auto& c : cases) {
    const auto change = ResultsSettlement::Settle(RunOf(1000, 3), {0, 0, false, c.finished});
    EXPECT_EQ(change.chestFill, c.fill) << c.finished;
    EXPECT_EQ(change.chestOpened, c.opened) << c.finished;
  }
}

TEST(ResultsSettlementTest, TheDrivenCarsBonusScalesCoinsAndScoreInWholePercent) {
  const struct {
    int car, coins, score, gotCoins, gotScore, coinPercent, scorePercent;
  } cases[] = {
      {8, 17, 1000, 20, 1000, 20, 0},  // trunc(1.2 x 17)
      {2, 19, 1000, 20, 1000, 10, 0},  // trunc(1.1 x 19)
      {11, 10, 1000, 11, 1000, 10, 0}, {1, 17, 1000, 17, 1000, 0, 0},
      {12, 5, 1234, 5, 1480, 0, 20},  // trunc(1.2 x 1234)
      {9, 5, 95, 5, 104, 0, 10},       {4, 0, 0, 0, 0, 0, 10},
  };
  // The rows keep the two bonuses apart: cars 8, 2 and 11 raise coins only, cars 12, 9 and 4 the
  // score only. Fractions are dropped, so 95 with 10 percent is 104.5 and gives 104. Car 4 still
  // reports its percentage on a score of 0.
  for (const auto& c : cases) {
    SCOPED_TRACE("car " + std::to_string(c.car));
    const auto change = ResultsSettlement::Settle(RunOf(c.score, 1, c.coins, c.car), {});
    EXPECT_EQ(change.coins, c.gotCoins);
    EXPECT_EQ(change.score, c.gotScore);
    EXPECT_EQ(change.coinBonusPercent, c.coinPercent);
    EXPECT_EQ(change.scoreBonusPercent, c.scorePercent);
  }
}

TEST(ResultsSettlementTest, TheRunsFiguresCarryMissesBestComboAndAccuracy) {
  const struct {
    int caught, notes;
    // Accuracy is in tenths of a percent, rounded down: 2 of 3 is 666, and 199 of 200 stays at
    // 995. A song without notes has no accuracy at all, which differs from the 0 of a run that
    // caught nothing.
    std::optional<int> tenths;
  } cases[] = {{200, 200, 1000}, {199, 200, 995}, {1, 3, 333}, {2, 3, 666}, {0, 7, 0}, {0, 0, std::nullopt}};
  for (const auto& c : cases) {
    Outcome run = RunOf(1000);
    run.caught = c.caught;
    run.notes = c.notes;
    run.misses = c.notes - c.caught;
    run.maxCombo = c.caught / 2;
    const auto change = ResultsSettlement::Settle(run, {});
    EXPECT_EQ(change.accuracyTenths, c.tenths) << c.caught << "/" << c.notes << " (never rounded up to all caught)";
    EXPECT_EQ(change.misses, c.notes - c.caught);
    EXPECT_EQ(change.maxCombo, c.caught / 2);
  }
}

TEST(ResultsSettlementTest, APracticeRunCreditsNothingButKeepsItsFigures) {
  // The run is chosen so that it would pay everywhere if it counted: a score over the best of 100,
  // three crowns, 30 coins on a car with a coin bonus, and a chest bar one step from full. The
  // zeros below therefore come from the practice flag.
  Outcome run = RunOf(9000, 12, 30, 8);
  run.practice = true;
  run.caught = 9;
  run.notes = 10;
  const auto change = ResultsSettlement::Settle(run, {100, 0, false, 3});
  EXPECT_FALSE(change.credited);
  EXPECT_FALSE(change.newBest);
  EXPECT_EQ(change.coins, 0);
  EXPECT_EQ(change.starTotalGain, 0);
  EXPECT_EQ(change.scoreTask + change.starTask + change.crownTask, 0);
  EXPECT_FALSE(change.chestStep);
  EXPECT_EQ(change.score, 9000);
  EXPECT_EQ(change.accuracyTenths, 900);
}

TEST(ResultsSettlementTest, ApplyingAChangeWritesTheRecordAndTheNextRunIsMeasuredAgainstIt) {
  GameHost host;
  PlayerLocalData::InitData();
  // Known starting values make the totals below exact: 17 coins on car 8 become 20, giving 120,
  // and three new stars on 4 give 7.
  PlayerLocalData::SetCoin(100);
  PlayerLocalData::SetPlayerStar(4);
  PlayerLocalData::SetPlayerFinishSong({});
  SongData song;
  song.SetLevelID(4242);
  song.SetSongName("Settled");

  auto first = ResultsSettlement::Settle(RunOf(5000, 3, 17, 8), ResultsSettlement::StandingOf(song));
  // Settle only works out the change from the standing it is given; the record moves here. The
  // later runs must therefore read StandingOf again after this call.
  ResultsSettlement::Apply(first, song);
  EXPECT_EQ(PlayerLocalData::Coin(), 120);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 7);
  EXPECT_EQ(PlayerLocalData::PlayerFinishSong(), std::vector<int>{4242});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("4242LevelScore"), 5000);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("4242LevelStar"), 3);

  // The same outcome again: coins are paid again (a second run), but no new best and no more stars.
  const auto again = ResultsSettlement::Settle(RunOf(5000, 3, 17, 8), ResultsSettlement::StandingOf(song));
  EXPECT_FALSE(again.newBest);
  EXPECT_EQ(again.starTotalGain, 0);
  // The first run left one finished song in the record, so this one fills the second step. Neither
  // this change nor the next is applied, so the record still holds 120 coins and 5000 points for
  // the checks at the end.
  EXPECT_EQ(again.chestFill, 2);
  const auto better = ResultsSettlement::Settle(RunOf(6250, 3), ResultsSettlement::StandingOf(song));
  EXPECT_EQ(better.bestMargin, 1250);

  Outcome practice = RunOf(90000, 12, 50);
  practice.practice = true;
  ResultsSettlement::Apply(ResultsSettlement::Settle(practice, ResultsSettlement::StandingOf(song)), song);
  EXPECT_EQ(PlayerLocalData::Coin(), 120) << "a change that credits nothing writes nothing";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("4242LevelScore"), 5000);
}

// Rank and win are left unset, because settling the battle decides them.
BattleUserData Seat(const std::string& id, int score, int car) {
  BattleUserData seat;
  seat.SetId(id);
  seat.SetScore(score);
  seat.SetCarId(car);
  return seat;
}

TEST(BattleSettlementTest, PlacesGoByScoreAndEqualScoresKeepTheirOrder) {
  using Order = std::vector<size_t>;
  const struct {
    std::vector<int> scores;
    // Holds seat indexes in order of place, not the place of each seat: for 500, 900, 500, 900 the
    // first place is seat 1, then seats 3, 0 and 2. Equal scores must keep seat order, so a sort
    // that may swap equals would fail here.
    Order places;
  } cases[] = {
      {{300, 200, 100, 0}, {0, 1, 2, 3}},
      {{0, 100, 200, 300}, {3, 2, 1, 0}},
      {{500, 900, 500, 900}, {1, 3, 0, 2}},
      {{7, 7, 7, 7}, {0, 1, 2, 3}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(BattleSettlement::Places(c.scores), c.places);
}

TEST(BattleSettlementTest, PlacesBySettledScoreAndPaysTheFirstTwoPlaces) {
  struct Case {
    const char* what;
    std::vector<BattleUserData> seats;
    // myPlace counts from 0 and is -1 without a seat, while Rank below counts from 1. The prizes
    // are listed by place, not by seat.
    int myPlace, myScore, myPrize;
    std::vector<int> prizes;
  };
  const Case cases[] = {
      {"a win",
       {Seat("me", 3000, 1), Seat("a", 2000, 1), Seat("b", 1000, 1), Seat("c", 500, 1)},
       0,
       3000,
       20,
       {20, 10, 0, 0}},
      {"second through the car's bonus",
       {Seat("me", 1234, 12), Seat("a", 1400, 1), Seat("b", 2000, 8), Seat("c", 300, 3)},
       1,
       1480,
       10,
       {24, 10, 0, 0}},
      {"a loss",
       {Seat("me", 100, 8), Seat("a", 1400, 1), Seat("b", 2000, 8), Seat("c", 300, 3)},
       3,
       100,
       0,
       {24, 10, 0, 0}},
      {"a draw at the top goes to the earlier seat",
       {Seat("me", 900, 1), Seat("a", 900, 1), Seat("b", 1, 1), Seat("c", 1, 1)},
       0,
       900,
       20,
       {20, 10, 0, 0}},
      {"a draw lost on seat order",
       {Seat("a", 900, 1), Seat("me", 900, 2), Seat("b", 1, 1), Seat("c", 1, 1)},
       1,
       900,
       11,
       {20, 11, 0, 0}},
      {"no seat for the player", {Seat("a", 900, 1), Seat("b", 800, 1)}, -1, 0, 0, {20, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The 7 is what the run itself earned. It comes back unchanged even for a player on car 8,
    // whose 20 percent would make it 8; here the bonus goes on the prize, where 20 becomes 24.
    const auto change = BattleSettlement::Settle(c.seats, 7, "me");
    EXPECT_EQ(change.myPlace, c.myPlace);
    EXPECT_EQ(change.myScore, c.myScore);
    EXPECT_EQ(change.myPrize, c.myPrize);
    EXPECT_EQ(change.prizes, c.prizes);
    EXPECT_EQ(change.runCoins, 7);
    ASSERT_EQ(change.placed.size(), c.seats.size());
    for (size_t k = 0; k < change.placed.size(); ++k) {
      EXPECT_EQ(change.placed[k].Rank(), static_cast<int>(k) + 1);
      // Second place is a win too, since it is paid.
      EXPECT_EQ(change.placed[k].IsWin(), c.prizes[k] > 0);
      // The index is unsigned, so k - 1 would wrap round at the first place.
      if (k > 0) {
        EXPECT_GE(change.placed[k - 1].Score(), change.placed[k].Score());
      }
    }
  }
}

TEST(BattleSettlementTest, ApplyPaysTheRunsCoinsAndThePrizeWithAWin) {
  GameHost host;
  PlayerLocalData::InitData();
  const struct {
    std::vector<BattleUserData> seats;
    // The sums read as starting coins, run coins and prize. A win is counted for both paid places,
    // so the player in second also goes from 5 to 6.
    int coins, wins;
  } cases[] = {
      {{Seat("me", 3000, 8), Seat("a", 2000, 1)}, 100 + 7 + 24, 6},
      {{Seat("a", 3000, 8), Seat("me", 2000, 1)}, 100 + 7 + 10, 6},
      {{Seat("a", 3000, 8), Seat("b", 2000, 1), Seat("me", 1, 1)}, 100 + 7, 5},
      {{Seat("a", 3000, 8)}, 100 + 7, 5},  // watching: only the run's own coins
  };
  for (const auto& c : cases) {
    // Applying adds to the record, so both values are put back for each case; otherwise the
    // payments would pile up.
    PlayerLocalData::SetCoin(100);
    PlayerLocalData::SetBattleGameNumWin(5);
    BattleSettlement::Apply(BattleSettlement::Settle(c.seats, 7, "me"));
    EXPECT_EQ(PlayerLocalData::Coin(), c.coins);
    EXPECT_EQ(PlayerLocalData::BattleGameNumWin(), c.wins);
  }
}

}  // namespace
}  // namespace tempodash::test
