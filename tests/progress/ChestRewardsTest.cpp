// The chest prize: which chests offer a car and which a paint or cash, the
// weighted draws, what each prize grants once a video is watched (and that a
// prize won is never offered again), and that leaving, a refused video or a
// late reward grants nothing while the results panel always gets its turn back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/object/GameObject.h"
#include "level/CarPaint.h"
#include "progress/ChestRewards.h"
#include "tests/support/RewardFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Runs the chest panel through a simulated UI host and checks both what is on screen and what is
// stored for the player. A test stores a finished-chest count, shows the panel so that it draws a
// prize, chooses how the video will end, taps, and then steps the simulated time until the video
// and animations are over. Results are read back from the player record, the shared paint lists
// and the calls the fixture collects, where `bottoms` holds the flags handed to the results panel.
// The ad outcome has to be set before the tap, and time has to be stepped before a reward can be
// seen.
constexpr const char* kPanel = "UIManager/ChestRewards";
using Type = ChestRewardsType;

PaintPath Paint(const std::string& color, bool unlock, const std::string& type, bool select = false) {
  PaintPath p;
  p.SetColor(color);
  p.SetUnlock(unlock);
  p.SetUnlockType(type);
  p.SetIsSelect(select);
  p.SetIcon("Paint/Test/" + color + "_icon");
  return p;
}

class ChestRewardsTest : public RewardFixture {
 protected:
  // The starting 500 coins make the cash prize easy to read, since 500 + 120 gives 620.
  ChestRewardsTest() {
    PlayerLocalData::SetCoin(500);
    // Car 1 has two chest paints left, car 2 none, and car 5 never comes out of a chest.
    DataManager::Instance()->SetThemeDataList({
        PaintData(1, {Paint("gold", true, "free", true), Paint("white", false, "chest"), Paint("red", false, "chest")}),
        PaintData(2, {Paint("teal", true, "free", true), Paint("lime", false, "ad")}),
        PaintData(5, {Paint("black", true, "free", true), Paint("pink", false, "chest")}),
    });
  }
  // The count is stored before the panel is shown because the kind of prize depends on it. The
  // null check is an EXPECT since gtest's ASSERT macros only work in functions returning void.
  ChestRewards* Open(int boxCount) {
    PlayerLocalData::SetPlayerFinishBoxCount(boxCount);
    auto* panel = UIManager::Instance()->ShowPanel<ChestRewards>(UIType::CHESTREWARDS, false);
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Opens chest `boxCount` until it draws `kind` (the paint / cash draw is random).
  ChestRewards* OpenUntil(int boxCount, Type kind) {
    // With 60/40 weights, missing the rarer kind 200 times running has a chance of 0.6^200, so
    // reaching the end means that this chest cannot give that kind.
    for (int i = 0; i < 200; ++i) {
      ChestRewards* panel = Open(boxCount);
      if (panel->rewardsType == kind) return panel;
    }
    ADD_FAILURE() << "no chest of kind " << static_cast<int>(kind);
    return nullptr;
  }
  // The result only says that the tap landed, not that a prize was granted. The second stepped
  // here outlasts the half-second video.
  bool Watch() {
    const bool tapped = host.Tap(std::string(kPanel) + "/bg/watchBtn");
    host.StepSeconds(1.0f);
    return tapped;
  }
  // Reads the record afresh, so a car that has been won or unlocked drops out of the next call.
  static std::vector<int> LockedChestCars() {
    std::vector<int> ids;
    for (int id : GameConfig::CarThemeIds)
      if (!PlayerLocalData::GetThemeUnlock(id)) ids.push_back(id);
    return ids;
  }
  std::string P(const std::string& part) const { return std::string(kPanel) + "/bg/" + part; }
};

TEST_F(ChestRewardsTest, TheFirstAndEveryThirdChestOfferALockedCarTheOthersPaintOrCash) {
  const std::vector<int> locked = LockedChestCars();
  ASSERT_EQ(locked, (std::vector<int>{2, 3, 4, 6, 8, 9, 10, 11, 12})) << "cars 1 and 7 are owned from the start";
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("chest " + std::to_string(n));
    // Among chests 1 to 10 this is true for 1, 3, 6 and 9.
    const bool carChest = n == 1 || n % 3 == 0;
    for (int draw = 0; draw < 8; ++draw) {
      ChestRewards* panel = Open(n);
      // Comparing two booleans checks both directions: car chests must give a car and the others
      // must not.
      EXPECT_EQ(panel->rewardsType == Type::Car, carChest);
      EXPECT_EQ(host.IsVisible(P("stage/carImage")), carChest);
      EXPECT_EQ(host.IsVisible(P("carTitle")), carChest);
      if (carChest) {
        EXPECT_NE(std::find(locked.begin(), locked.end(), panel->carId), locked.end()) << panel->carId;
      }
      const bool paint = panel->rewardsType == Type::Paint;
      EXPECT_EQ(host.IsVisible(P("stage/paintImage")), paint);
      EXPECT_EQ(host.IsVisible(P("paintTitle")), paint);
      EXPECT_EQ(host.IsVisible(P("stage/cashImage")), panel->rewardsType == Type::Cash);
    }
  }
  // The last locked car is the only one a car chest can give; with none left, no chest offers a car.
  for (int id : locked)
    if (id != 11) PlayerLocalData::SetThemeUnlock(id, 1);
  EXPECT_EQ(Open(3)->carId, 11);
  PlayerLocalData::SetThemeUnlock(11, 1);
  // These three would be car chests, so they show the fallback once the pool of cars is empty.
  for (int n : {1, 3, 6})
    for (int draw = 0; draw < 8; ++draw) EXPECT_NE(Open(n)->rewardsType, Type::Car) << "chest " << n;
}

TEST_F(ChestRewardsTest, DrawsAreWeightedSixtyFortyAndUniformOverCars) {
  EXPECT_EQ(ChestRewards::catIdWeightCacl({8}), 8);
  EXPECT_EQ(ChestRewards::paintDataWeightCacl({PaintData(4, {})}).Id(), 4);
  // Icons are indexed from zero and car 5 has none, so ids below 5 map to id - 1 (4 gives 3) and
  // ids above it to id - 2 (6 gives 4, 12 gives 10).
  EXPECT_EQ(ChestRewards::CarIconIndex(4), 3);
  EXPECT_EQ(ChestRewards::CarIconIndex(6), 4);
  EXPECT_EQ(ChestRewards::CarIconIndex(12), 10);

  // With 3000 draws the standard deviation of a share is about 0.009, so the 0.04 tolerance leaves
  // more than four deviations for chance.
  constexpr int kDraws = 3000;
  int paints = 0;
  std::map<int, int> cars, lists;
  const std::vector<PaintData> pool{PaintData(1, {}), PaintData(3, {}), PaintData(9, {})};
  for (int i = 0; i < kDraws; ++i) {
    paints += ChestRewards::typeWeightCacl(GameConfig::ChestRewardsWeight) == Type::Paint;
    ++cars[ChestRewards::catIdWeightCacl({2, 6, 12})];
    ++lists[ChestRewards::paintDataWeightCacl(pool).Id()];
  }
  EXPECT_NEAR(paints / static_cast<double>(kDraws), 0.6, 0.04);
  for (const auto* counts : {&cars, &lists}) {
    // An id that was never drawn has no entry in the map and the loop below would pass over it, so
    // the size is checked as well.
    EXPECT_EQ(counts->size(), 3u);
    for (const auto& [id, count] : *counts) EXPECT_NEAR(count / static_cast<double>(kDraws), 1.0 / 3, 0.04) << id;
  }
}

TEST_F(ChestRewardsTest, AWatchedCarChestMakesTheNewCarTheOneDrivenNext) {
  Ads(DesktopAdOutcome::Watched);
  ASSERT_EQ(CarPaint::SelectedCarId(), 1);
  const int videos = Progress(TaskData::TaskType::VIDEO);
  ChestRewards* panel = Open(1);
  // Copied because later openings draw again and the test still needs the id that was won.
  const int car = panel->carId;
  ASSERT_TRUE(Watch());
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(car));
  EXPECT_EQ(PlayerLocalData::GetSelectThemes(), std::vector<int>{car});
  EXPECT_EQ(CarPaint::SelectedCarId(), car);
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), videos + 1);
  EXPECT_TRUE(Sent("video_get_chestRewards_car"));
  EXPECT_EQ(Tip(), "Got the gift !");
  EXPECT_EQ(bottoms, std::vector<bool>{true}) << "the results panel learns the prize was taken";
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  // A car won is never offered again.
  for (int draw = 0; draw < 20; ++draw) EXPECT_NE(Open(3)->carId, car);
}

TEST_F(ChestRewardsTest, AWatchedPaintChestUnlocksAndSelectsItAndIsNeverOfferedAgain) {
  Ads(DesktopAdOutcome::Watched);
  ChestRewards* panel = OpenUntil(2, Type::Paint);
  ASSERT_TRUE(panel);
  // Car 1 is the only candidate, because car 2's locked paint is of type "ad".
  EXPECT_EQ(panel->carId, 1) << "car 5's chest paint is never drawn";
  EXPECT_EQ(panel->paintPath.Color(), "red") << "the car's last chest paint";
  // Red is at index 2 in the full list but at 1 among the two locked chest paints, and the
  // expected value matches the latter.
  EXPECT_EQ(panel->paintId, 1);
  ASSERT_TRUE(Watch());
  const std::vector<PaintPath>& paints = *DataManager::Instance()->GetPointListById(1);
  // Gold stays owned but loses its selection, white stays locked, and red is both owned and
  // selected.
  for (const PaintPath& p : paints) {
    EXPECT_EQ(p.Unlock(), p.Color() != "white") << p.Color();
    EXPECT_EQ(p.IsSelect(), p.Color() == "red") << p.Color();
  }
  EXPECT_FALSE(PlayerLocalData::PaintList().empty()) << "the list is kept in the record";
  EXPECT_TRUE(Sent("video_get_chestRewards_paint"));
  EXPECT_EQ(bottoms, std::vector<bool>{true});

  // The next paint chest gives the other one; with none left, paint draws give cash.
  host.StepSeconds(0.5f);
  panel = OpenUntil(2, Type::Paint);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->paintPath.Color(), "white");
  ASSERT_TRUE(Watch());
  // Without paints left, twenty draws are enough to meet the fallback: the chance that none of
  // them lands on paint is 0.4^20.
  for (int draw = 0; draw < 20; ++draw) {
    panel = Open(2);
    EXPECT_EQ(panel->rewardsType, Type::Cash);
    EXPECT_TRUE(host.IsVisible(P("stage/cashImage")));
    EXPECT_TRUE(host.IsVisible(P("cashTitle")));
  }
}

TEST_F(ChestRewardsTest, AWatchedCashChestAddsExactly120AndClosesItselfLater) {
  Ads(DesktopAdOutcome::Watched);
  ASSERT_TRUE(OpenUntil(2, Type::Cash));
  EXPECT_EQ(host.Text(P("coinObj/coinText")), "500");
  // Tapped directly because Watch steps a whole second and would run past the moment of payment.
  // Counted from this tap, the checks fall at about 0.6, 1.15, 1.85, 2.25 and 2.75 seconds.
  ASSERT_TRUE(host.Tap(P("watchBtn")));
  host.StepSeconds(0.6f);  // the video closes after 0.5 s
  EXPECT_EQ(PlayerLocalData::Coin(), 620);
  EXPECT_TRUE(Sent("video_get_chestRewards_cash"));
  // Taken after the payment, so the later comparison only counts refreshes that come with the end
  // of the flight.
  const int refreshes = coinRefreshes;
  host.StepSeconds(0.55f);
  int flying = 0;
  engine::GameObject* root = host.Find(kPanel);
  for (size_t i = 0; i < root->childCount(); ++i) flying += root->GetChild(i)->name() == "coin";
  EXPECT_EQ(flying, 10) << "coins fly to the counter half a second after the prize";
  host.StepSeconds(0.7f);
  EXPECT_TRUE(host.IsVisible(kPanel)) << "the coins are still flying";
  EXPECT_TRUE(bottoms.empty());
  host.StepSeconds(0.4f);
  EXPECT_EQ(bottoms, std::vector<bool>{true});
  EXPECT_GT(coinRefreshes, refreshes) << "the other counters follow";
  EXPECT_EQ(host.Text(P("coinObj/coinText")), "620");
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  // The prize was stored before the coins flew, and their arrival must not add it a second time.
  EXPECT_EQ(PlayerLocalData::Coin(), 620);
}

TEST_F(ChestRewardsTest, LeavingRefusedVideosAndLateRewardsGrantNothingAndGiveTheResultsTheirTurn) {
  const std::string paintsBefore = PlayerLocalData::PaintList();
  {
    SCOPED_TRACE("no ad service");
    Open(1);
    ASSERT_TRUE(Watch());
  }
  Ads(DesktopAdOutcome::Watched, false);
  {
    SCOPED_TRACE("no video to show");
    // The panel is not opened again between these attempts, so each tap also proves that the
    // button survived the refusal before it.
    ASSERT_TRUE(Watch());
  }
  Ads(DesktopAdOutcome::ClosedEarly);
  {
    SCOPED_TRACE("closed early");
    ASSERT_TRUE(Watch());
  }
  EXPECT_TRUE(host.IsVisible(kPanel)) << "the offer stays";
  EXPECT_TRUE(bottoms.empty());

  // A video that ends after the player left gives nothing.
  Ads(DesktopAdOutcome::Watched);
  ChestRewards* panel = Open(1);
  ASSERT_TRUE(host.Tap(P("watchBtn")));
  // No time passes between the two taps, so the video is still running when the player leaves, and
  // its reward arrives during the second stepped below.
  ASSERT_TRUE(host.Tap(P("closeBtn")));
  panel->CloseClick();  // a second tap while it fades
  host.StepSeconds(1.0f);
  EXPECT_EQ(bottoms, std::vector<bool>{false}) << "once, and without the prize";
  EXPECT_FALSE(host.IsVisible(kPanel));
  EXPECT_EQ(PlayerLocalData::Coin(), 500);
  // Coins, cars and paints are all compared, so a late reward of any kind would show up.
  EXPECT_EQ(LockedChestCars().size(), 9u);
  EXPECT_EQ(PlayerLocalData::PaintList(), paintsBefore);
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 0);
}

}  // namespace
}  // namespace tempodash::test
