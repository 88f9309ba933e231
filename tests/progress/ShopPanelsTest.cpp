// The coin and energy panels: 60 coins for each watched video and none for a
// refused one, the other counters following, the energy offers that change
// nothing, and the way between the two panels and back.
#include <gtest/gtest.h>

#include "progress/CoinShop.h"
#include "progress/LifeShop.h"
#include "tests/support/RewardFixture.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Drives both shop panels through taps on their named buttons and checks the stored balance beside
// the text on screen. The coin panel can be opened on its own or from the energy panel, which then
// stays open beneath it. A video's result arrives only as simulated time is stepped, so each check
// of a reward follows a wait.
constexpr const char* kCoins = "UIManager/CoinShopPanel";
constexpr const char* kLife = "UIManager/LifeShopPanel";

class ShopPanelsTest : public RewardFixture {
 protected:
  void Show(UIType type) {
    UIManager::Instance()->ShowPanel(type, true);
    // Lets the opening animation finish before a button is tapped.
    host.StepSeconds(0.4f);
  }
  static std::string In(const char* panel, const std::string& part) { return std::string(panel) + "/bg/" + part; }
};

TEST_F(ShopPanelsTest, EachWatchedVideoAdds60AndTheOtherCountersFollow) {
  PlayerLocalData::SetCoin(1940);
  Ads(DesktopAdOutcome::Watched);
  Show(UIType::LIFESHOP);
  ASSERT_TRUE(host.Tap(In(kLife, "coinShopBtn")));
  host.StepSeconds(0.4f);
  ASSERT_TRUE(host.IsVisible(kCoins));
  EXPECT_EQ(host.Text(In(kCoins, "coinObj/coinText")), "1,940");
  for (int video = 1; video <= 2; ++video) {
    ASSERT_TRUE(host.Tap(In(kCoins, "videoBtn")));
    host.StepSeconds(0.7f);
    // Checked after each video, so 2000 and then 2060 are expected; a reward paid twice or late
    // would fail on its own pass.
    EXPECT_EQ(PlayerLocalData::Coin(), 1940 + 60 * video);
  }
  EXPECT_EQ(host.Text(In(kCoins, "coinObj/coinText")), "2,060");
  EXPECT_EQ(host.Text(In(kLife, "coinObj/coinText")), "2,060") << "the energy panel below follows";
  EXPECT_EQ(Tip(), "Got 60 cash.");
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 2);

  // Back closes the coin panel and then the energy panel.
  host.PressBack();
  // The wait lets the closing panel disappear before the next Back, which shows that one press
  // closes only the top panel.
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kCoins));
  EXPECT_TRUE(host.IsVisible(kLife));
  host.PressBack();
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kLife));
}

TEST_F(ShopPanelsTest, ARefusedOrMissingVideoAddsNothing) {
  PlayerLocalData::SetCoin(0);
  Show(UIType::COINSHOP);
  // Ads has not been called yet in this test, so the tap is taken but has no service to ask.
  ASSERT_TRUE(host.Tap(In(kCoins, "videoBtn")));  // no ad service
  Ads(DesktopAdOutcome::ClosedEarly);
  ASSERT_TRUE(host.Tap(In(kCoins, "videoBtn")));
  host.StepSeconds(1.0f);
  Ads(DesktopAdOutcome::Watched, false);
  ASSERT_TRUE(host.Tap(In(kCoins, "videoBtn")));
  host.StepSeconds(1.0f);
  EXPECT_EQ(PlayerLocalData::Coin(), 0);
  EXPECT_EQ(host.Text(In(kCoins, "coinObj/coinText")), "0");
  EXPECT_EQ(Progress(TaskData::TaskType::VIDEO), 0);
  ASSERT_TRUE(host.Tap(In(kCoins, "closeBtn")));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kCoins));
}

TEST_F(ShopPanelsTest, EnergyIsAlwaysFullAndItsOffersTakeAndGiveNothing) {
  // An empty, a small and a large balance show that the offers' refusal doesn't depend on what the
  // player could pay.
  for (int coins : {0, 75, 100000}) {
    SCOPED_TRACE(coins);
    PlayerLocalData::SetCoin(coins);
    // Read before the panel opens, so a change made by opening it would be caught as well as one
    // made by an offer.
    const int power = PlayerLocalData::Power();
    Show(UIType::LIFESHOP);
    EXPECT_EQ(host.Text(In(kLife, "gauge/inner/lifeText")), "Max");
    EXPECT_FALSE(host.IsVisible(In(kLife, "timeText")));
    for (const char* offer : {"videoBtn", "coinBtn"}) {
      ASSERT_TRUE(host.Tap(In(kLife, offer))) << offer;
      EXPECT_EQ(Tip(), "Energy is full.") << offer;
    }
    EXPECT_EQ(PlayerLocalData::Coin(), coins);
    EXPECT_EQ(PlayerLocalData::Power(), power);
    // Closed on each pass, so the next balance is tested on a newly shown panel.
    ASSERT_TRUE(host.Tap(In(kLife, "closeBtn")));
    host.StepSeconds(0.5f);
    EXPECT_FALSE(host.IsVisible(kLife));
  }
}

}  // namespace
}  // namespace tempodash::test
