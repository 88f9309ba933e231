#pragma once
// What the tests of panels that pay for rewarded videos share: a fresh game
// host and player record, the ad services with the primary network's
// stand-in, whose video ends as the test says, and the progress of a task.
// The reward panels' tests add a listener that records the events the panels
// raise for the other screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "ads/OurAdsManager.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopAdPlayer.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "tests/support/GameHost.h"

namespace tempodash::test {

class RewardedVideoTest : public ::testing::Test {
 protected:
  RewardedVideoTest() {
    AnalyticsLog::Clear();
    PlayerLocalData::InitData();
  }
  ~RewardedVideoTest() override { AnalyticsLog::Clear(); }

  // The ad services with the primary network alone, whose rewarded video
  // ends as `outcome` (loaded), or that has none to show (`loaded` false:
  // then today's house videos are used up too, so nothing can serve).
  // Its interstitial format never fills: it would always reward.
  void Ads(DesktopAdOutcome outcome, bool loaded = true) {
    if (engine::GameObject* old = host.Find("SDKManager")) {
      engine::GameObject::Destroy(old);
      host.Step();
    }
    auto& sdk = DesktopPrimaryAdSdk::Install(host.engine());
    sdk.loadSeconds = 0.1f;
    sdk.videoSeconds = 0.3f;
    sdk.outcome = outcome;
    sdk.fillRewarded = loaded;
    sdk.fillInterstitial = false;
    if (!loaded) {
      engine::PlayerPrefs::SetInt(OurAdsManager::kCountKey, OurAdsManager::kDailyLimit);
      engine::PlayerPrefs::SetString(OurAdsManager::kTimeKey, std::to_string(OurAdsManager::GetCurrentTime()));
    }
    auto* root = engine::GameObject::Create("SDKManager");
    host.engine().Scenes().DontDestroyOnLoad(root);
    AdController::CreateOn(root);
    AdmobManager::CreateOn(root);
    host.StepSeconds(0.2f);
  }
  static int Progress(TaskData::TaskType type) {
    for (const auto& task : TaskManager::Instance()->AchiveTaskList())
      if (task->taskType == static_cast<int>(type)) return task->completeValue;
    return -1;
  }

  GameHost host;
};

class RewardFixture : public RewardedVideoTest {
 protected:
  struct Listener : engine::Component {};

  RewardFixture() {
    auto* o = engine::GameObject::Create("listener");
    host.engine().Scenes().DontDestroyOnLoad(o);
    auto* owner = o->AddComponent<Listener>();
    EventManager<MainSceneEvent, bool>::AddListener(
        MainSceneEvent::OverShowBottom, owner, [this](engine::Component*, const bool& w) { bottoms.push_back(w); });
    EventManager<MainSceneEvent, bool>::AddListener(MainSceneEvent::PayBgm, owner,
                                                    [this](engine::Component*, const bool& p) { bgms.push_back(p); });
    EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RefreshCoinLife, owner,
                                              [this](engine::Component*) { ++coinRefreshes; });
  }

  static bool Sent(const std::string& name) {
    for (const auto& e : AnalyticsLog::Events())
      if (e.name == name) return true;
    return false;
  }
  std::string Tip() const {
    return host.IsVisible("UIManager/TipPanel") ? host.Text("UIManager/TipPanel/bg/Text") : std::string();
  }

  std::vector<bool> bottoms, bgms;
  int coinRefreshes = 0;
};

}  // namespace tempodash::test
