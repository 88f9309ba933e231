// The desktop stand-in networks' card on screen: the player closes it, a
// rewarded video watched to its end waits for that close and then rewards,
// an interstitial can be closed only after its first seconds; without the
// card (no window) nothing waits for the player.
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdmobManager.h"
#include "ads/VidoraAdManager.h"
#include "engine/object/GameObject.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "platform/DesktopSecondAdSdk.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {
namespace {

constexpr const char* kCard = "DesktopAdOverlay/Card";

// Puts both desktop networks into one engine with their cards switched on. The managers are left
// to the tests, because creating one starts its loads and a test may first have to change what a
// network fills.
class DesktopAdCardTest : public ::testing::Test {
 protected:
  DesktopAdCardTest() {
    primary = &DesktopPrimaryAdSdk::Install(host.engine());
    second = &DesktopSecondAdSdk::Install(host.engine());
    primary->overlay = second->overlay = true;
    root = engine::GameObject::Create("SDKManager");
  }
  GameHost host;
  DesktopPrimaryAdSdk* primary = nullptr;
  DesktopSecondAdSdk* second = nullptr;
  engine::GameObject* root = nullptr;
  std::vector<bool> answers;
};

TEST_F(DesktopAdCardTest, AVideoWatchedToTheEndWaitsForThePlayerToCloseItThenRewards) {
  // Set before CreateOn so that the interstitial load already finds it; only the rewarded video
  // can then be shown.
  primary->fillInterstitial = false;
  AdmobManager* admob = AdmobManager::CreateOn(root);
  // Gives the first loads time to finish; the show below depends on it.
  host.StepSeconds(1.1f);
  ASSERT_TRUE(admob->ShowRewardedAd([&](bool r) { answers.push_back(r); }));
  host.StepSeconds(DesktopPrimaryAdSdk::kVideoSeconds + 5.0f);
  EXPECT_TRUE(answers.empty()) << "the card stays until closed";
  EXPECT_EQ(host.Text(std::string(kCard) + "/Status"), "Reward earned! Close the video to collect it.");
  ASSERT_TRUE(host.Tap(std::string(kCard) + "/closeBtn"));
  // The manager answers a quarter of a second after the close, so the check has to wait that long.
  host.StepSeconds(0.3f);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(host.Find("DesktopAdOverlay"), nullptr);
}

TEST_F(DesktopAdCardTest, AnInterstitialCanBeClosedOnlyAfterItsFirstSeconds) {
  primary->fillRewarded = false;
  AdmobManager* admob = AdmobManager::CreateOn(root);
  host.StepSeconds(1.1f);
  ASSERT_TRUE(admob->ShowRewardedAdWithInterstitial([&](bool r) { answers.push_back(r); }));
  host.StepSeconds(DesktopPrimaryAdSdk::kInterstitialClosableAfter - 0.2f);
  const std::string close = std::string(kCard) + "/closeBtn";
  EXPECT_FALSE(host.IsVisible(close));
  // Starting 0.2 s before the limit, 0.3 s ends 0.1 s past it, so the button has to appear during
  // these steps.
  host.StepSeconds(0.3f);
  ASSERT_TRUE(host.IsVisible(close));
  EXPECT_EQ(host.Text(std::string(kCard) + "/Status"), "You can close this ad now.");
  ASSERT_TRUE(host.Tap(close));
  host.StepSeconds(0.3f);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(DesktopAdCardTest, TheSecondNetworksVideoClosedEarlyIsSkippedAndWithoutACardNothingWaits) {
  VidoraAdManager* vidora = VidoraAdManager::CreateOn(root);
  host.StepSeconds(1.1f);
  vidora->ShowRewardedAd([&](bool r) { answers.push_back(r); });
  ASSERT_TRUE(second->IsShowing());
  host.StepSeconds(1.0f);
  ASSERT_TRUE(host.Tap(std::string(kCard) + "/closeBtn"));
  EXPECT_FALSE(second->IsShowing());
  EXPECT_TRUE(answers.empty()) << "a skipped view never answers";

  // The rest runs without a card, so nothing can be tapped and the video has to finish by its own
  // clock.
  second->overlay = false;  // no window
  host.StepSeconds(1.1f);
  vidora->ShowRewardedAd([&](bool r) { answers.push_back(r); });
  EXPECT_EQ(host.Find("DesktopAdOverlay"), nullptr);
  host.StepSeconds(DesktopSecondAdSdk::kVideoSeconds + 0.1f);
  // Exactly one answer, from the second video; a late one from the skipped view would show up here
  // as an extra entry.
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
}  // namespace tempodash::test
