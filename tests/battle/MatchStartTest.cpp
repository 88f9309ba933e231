// The matching screen's way into the run: when the drawn song starts, the
// screen change passes the interstitial entry before the loading screen.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "battle/MatchPanel.h"
#include "data/BattleManager.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/web/NetworkReachability.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

TEST(MatchStartTest, StartingTheBattlePassesTheInterstitialEntry) {
  GameHost host;
  PlayerLocalData::InitData();
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  auto* services = engine::GameObject::Create("SDKManager");
  host.engine().Scenes().DontDestroyOnLoad(services);
  AdController* ads = AdController::CreateOn(services);
  ads->_ShowInterstitialAd(nullptr);
  BattleManager::Instance()->Match(false);
  auto* panel = UIManager::Instance()->ShowPanel<MatchPanel>(UIType::MATCH, false);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 16 * 60 && !panel->gameBegin; ++i) host.Step();
  ASSERT_TRUE(panel->gameBegin);
  EXPECT_TRUE(ads->actionInterFun());
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  engine::Network::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace tempodash::test
