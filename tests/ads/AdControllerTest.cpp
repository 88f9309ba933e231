// The rewarded-ad mediation over the two network wrappers, themselves over
// the desktop's stand-in networks: the order of the sources, who gets which
// answer, the analytics it sends, the between-screens interstitial, the
// connectivity watchdog and the reward buttons' lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "ads/AdsPanel.h"
#include "ads/OurAdsManager.h"
#include "ads/RewardAdBtn.h"
#include "ads/SDKManager.h"
#include "ads/VidoraAdManager.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "level/GameManager.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopAdPlayer.h"
#include "platform/DesktopAds.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "platform/DesktopSecondAdSdk.h"
#include "platform/VideoPlayer.h"
#include "tests/support/GameHost.h"
#include "ui/CheckNetPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

using Outcome = DesktopAdOutcome;

// One call of a reward callback. Comparing whole vectors of these checks the number and order of
// answers as well as their content.
struct Answer {
  bool success;
  AdType source;
  bool operator==(const Answer&) const = default;
};

// For tests that care which events were sent and in what order, but not about their key or value.
std::vector<std::string> EventNames() {
  std::vector<std::string> names;
  for (const auto& e : AnalyticsLog::Events()) names.push_back(e.name);
  return names;
}

class AdControllerTest : public ::testing::Test {
 protected:
  AdControllerTest() {
    // The log is shared by the whole process, so it is emptied both before and after each test.
    AnalyticsLog::Clear();
    primary = &DesktopPrimaryAdSdk::Install(host.engine());
    second = &DesktopSecondAdSdk::Install(host.engine());
    // Short, equal lengths let the tests step past an ad with fixed times.
    primary->videoSeconds = primary->interstitialSeconds = second->videoSeconds = 3.0f;
  }
  ~AdControllerTest() override { AnalyticsLog::Clear(); }

  // Everything is off by default, so Start({}) leaves only the house ad to serve a request.
  struct Fill {
    bool admobVideo = false;
    bool admobInterstitial = false;
    bool vidora = false;
  };
  // The services with what each network fills; `settle`: their first loads are answered.
  void Start(Fill fill, bool settle = true) {
    // The fill flags are set before the managers exist, because creating those starts their first
    // loads.
    primary->fillRewarded = fill.admobVideo;
    primary->fillInterstitial = fill.admobInterstitial;
    second->fill = fill.vidora;
    root = engine::GameObject::Create("SDKManager");
    host.engine().Scenes().DontDestroyOnLoad(root);
    ads = AdController::CreateOn(root);
    admob = AdmobManager::CreateOn(root);
    vidora = VidoraAdManager::CreateOn(root);
    // The check reads `online` when a probe starts, so a test can change the connection halfway
    // through.
    ads->SetConnectivityCheck([this](std::function<void(bool)> cb) { return Probe(online, std::move(cb)); });
    // Without settling no time has passed on return, which the watchdog tests need to count
    // seconds from zero.
    if (settle) host.StepSeconds(1.1f);
  }

  OurAdsManager& house() { return *OurAdsManager::Instance(); }
  // Plays the house video on screen to its end and closes it.
  void WatchHouseAd() {
    host.StepSeconds(static_cast<float>(house().adsPanel()->video()->length()) + 0.2f);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(host.Tap("AdsPanel/Frame/closeBtn"));
  }
  // Gives the house video up once its skip button shows.
  void GiveUpHouseAd() {
    host.StepSeconds(5.5f);
    ASSERT_TRUE(host.Tap("AdsPanel/Frame/skipBtn"));
    ASSERT_TRUE(host.Tap("AdsPanel/tip/Image/GiveUp"));
  }
  // Counts the probe and answers one frame later. The counter is static and outlives a test, so
  // tests that check it set it to zero first.
  static engine::Routine Probe(bool connected, std::function<void(bool)> cb) {
    ++probes;
    co_await engine::NextFrame();
    cb(connected);
  }
  AdController::AdCallback Into(std::vector<Answer>& answers) {
    // The vector is held by reference, so answers that arrive long after the request still show up
    // in it while it lives.
    return [&answers](bool success, AdType source) { answers.push_back({success, source}); };
  }

  GameHost host;
  DesktopPrimaryAdSdk* primary = nullptr;
  DesktopSecondAdSdk* second = nullptr;
  engine::GameObject* root = nullptr;
  AdController* ads = nullptr;
  AdmobManager* admob = nullptr;
  VidoraAdManager* vidora = nullptr;
  bool online = true;
  static inline int probes = 0;
};

// Shown ads close after 3 s; the primary network answers 0.25 s after the close.
constexpr float kShowAndAnswer = 3.35f;

TEST_F(AdControllerTest, ServicesRootKeepsOneControllerAndDestroyingItResets) {
  Start({});
  EXPECT_EQ(AdController::Instance(), ads);
  // A second CreateOn on the same root returns the existing controller instead of adding another.
  EXPECT_EQ(AdController::CreateOn(root), ads);
  EXPECT_EQ(root->GetComponent<AdController>(), ads);
  engine::GameObject::Destroy(root);
  // The destruction is checked after a step, once it has been carried out.
  host.Step();
  EXPECT_EQ(AdController::Instance(), nullptr);
  EXPECT_EQ(AdController::GetInstance(), nullptr);
  EXPECT_EQ(AdmobManager::GetInstance(), nullptr);
  EXPECT_EQ(VidoraAdManager::GetInstance(), nullptr);
  host.StepSeconds(2.0f);  // the networks' late answers find nobody
}

TEST_F(AdControllerTest, PrimaryInterstitialComesFirstAndAlwaysRewards) {
  Start({.admobVideo = true, .admobInterstitial = true});
  // Closing early would cost the reward with a rewarded video; with an interstitial it must not.
  primary->outcome = DesktopAdOutcome::ClosedEarly;
  std::vector<Answer> answers;
  ads->_ShowRewardAd(Into(answers), "video_get_coin_main", "");
  EXPECT_TRUE(primary->IsShowing());
  EXPECT_TRUE(admob->rewardedAd->IsLoaded()) << "the rewarded video stays for later";
  // The ad closes at 3.0 s and the answer is due at 3.25 s, so 3.1 s is still too early and 3.35 s
  // is enough.
  host.StepSeconds(3.1f);
  EXPECT_TRUE(answers.empty()) << "a quarter second after the close";
  host.StepSeconds(0.25f);
  EXPECT_EQ(answers, (std::vector<Answer>{{true, AdType::Admob}}));
  // Exactly one event also shows that starting up logged none. The empty value passed in is
  // recorded as "default".
  ASSERT_EQ(AnalyticsLog::Events().size(), 1u);
  EXPECT_EQ(AnalyticsLog::Events()[0],
            (AnalyticsEvent{"AdMobInterRewardAdShowComplete", true, "video_get_coin_main", "default"}));
}

TEST_F(AdControllerTest, PrimaryRewardedVideoAnswersWhetherItWasEarned) {
  struct Case {
    Outcome outcome;
    bool earned;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {Outcome::Watched, true, {"AdMobRewardAdShowComplete"}},
      {Outcome::ClosedEarly, false, {}},
  };
  // No interstitial is filled, as it would be served ahead of the video.
  Start({.admobVideo = true});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.earned);
    AnalyticsLog::Clear();
    primary->outcome = c.outcome;
    std::vector<Answer> answers;
    ads->_ShowRewardAd(Into(answers), "car_video", "7");
    host.StepSeconds(kShowAndAnswer);
    EXPECT_EQ(answers, (std::vector<Answer>{{c.earned, AdType::Admob}}));
    EXPECT_EQ(EventNames(), c.events);
    // An early close logs nothing, so there is an event to look at only when the reward was
    // earned.
    if (c.earned) {
      EXPECT_EQ(AnalyticsLog::Events()[0].value, "7");
    }
    host.StepSeconds(1.1f);  // the next video loads
  }
}

TEST_F(AdControllerTest, NothingLoadedAnywhereShowsTheHouseAdAndStartsLoads) {
  Start({});
  // Starting up already loads, so the test compares against this count rather than zero.
  const int vidoraLoads = second->LoadsStarted(vidora->RewardedAdID);
  std::vector<Answer> answers;
  ads->_ShowRewardAd(Into(answers), "video_get_daily", "");
  // Both failures are logged within the request itself, before any time passes.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"VidoraAd RewardAd Show Fail", "AdMobRewardAdShowFail"}));
  EXPECT_TRUE(house().IsAdShowing());
  EXPECT_TRUE(vidora->isCachingReward);
  EXPECT_EQ(second->LoadsStarted(vidora->RewardedAdID), vidoraLoads + 1);
  EXPECT_TRUE(admob->isCachingInter && admob->isCachingReward) << "the primary network keeps trying";
  // Switched on after the request, so the load it started can succeed while the house ad plays.
  second->fill = true;
  WatchHouseAd();
  // The second network's load finished meanwhile but shows nothing by itself.
  EXPECT_EQ(answers, (std::vector<Answer>{{true, AdType::OurAd}}));
  EXPECT_EQ(EventNames().back(), "OurAdsRewardAdShowComplete");
  EXPECT_FALSE(second->IsShowing());
}

TEST_F(AdControllerTest, SecondNetworkLoadingOrMissingGoesStraightToTheHouseAd) {
  // Set before Start, or the first load would use the usual time.
  second->loadSeconds = 30.0f;  // its first load is still under way
  Start({});
  // The loading case has to come first, since the manager is destroyed for the missing one and
  // does not return.
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    AnalyticsLog::Clear();
    if (missing) {
      // Only this component goes, not the root, and `vidora` must not be used afterwards.
      engine::GameObject::Destroy(vidora);
      host.Step();
      ASSERT_EQ(VidoraAdManager::GetInstance(), nullptr);
    } else {
      ASSERT_TRUE(vidora->isCachingReward);
    }
    std::vector<Answer> answers;
    ads->_ShowRewardAd(Into(answers), "video_get_coin_shop", "");
    // The primary network's failure event is absent on this route, unlike when the second network
    // is idle and starts a load.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"VidoraAd RewardAd Show Fail"}));
    GiveUpHouseAd();
    EXPECT_EQ(answers, (std::vector<Answer>{{false, AdType::OurAd}}));
    EXPECT_EQ(EventNames().back(), "OurAdsRewardAdShowFail");
  }
}

TEST_F(AdControllerTest, SecondNetworkAnswersOnlyAWatchedAd) {
  struct Case {
    Outcome outcome;
    std::vector<Answer> answers;
  };
  const std::vector<Case> cases = {
      {Outcome::Watched, {{true, AdType::VidoraAd}}},
      {Outcome::NeverCloses, {}},
      {Outcome::ClosedEarly, {}},
  };
  Start({.vidora = true});
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    AnalyticsLog::Clear();
    // Each pass uses up an ad, so this confirms that the wait at the end of the previous pass
    // brought a new one.
    ASSERT_TRUE(vidora->isCacheRewardFinish);
    second->outcome = c.outcome;
    std::vector<Answer> answers;
    ads->_ShowRewardAd(Into(answers), "car_paint_video", "3");
    EXPECT_EQ(second->IsShowing(), c.outcome != Outcome::NeverCloses);
    // The second network answers as its ad closes at 3.0 s, without the primary's extra quarter
    // second.
    host.StepSeconds(3.1f);
    EXPECT_EQ(answers, c.answers);
    // The primary network has nothing filled, so its failure is logged first even when the second
    // network goes on to serve.
    std::vector<std::string> events = {"AdMobRewardAdShowFail"};
    if (!c.answers.empty()) events.push_back("VidoraAdRewardAdShowComplete");
    EXPECT_EQ(EventNames(), events);
    EXPECT_EQ(AnalyticsLog::Events()[0], (AnalyticsEvent{"AdMobRewardAdShowFail", true, "car_paint_video", "3"}));
    host.StepSeconds(1.1f);  // the next one loads
  }
}

TEST_F(AdControllerTest, LateSecondNetworkAnswerGoesToTheLatestRequest) {
  Start({.vidora = true});
  std::vector<Answer> first, latest;
  // This request puts the second network's 3 s ad on screen, and it is still running when the next
  // request comes in.
  ads->_ShowRewardAd(Into(first), "video_get_chestRewards", "");
  ads->_ShowRewardAd(Into(latest), "car_video", "9");  // the second network is loading the next one: the house ad
  EXPECT_EQ(ads->EventKey1(), "car_video");
  WatchHouseAd();
  EXPECT_TRUE(first.empty());
  // The later request replaced the first callback, so it gets two answers: the second network's ad
  // ends first, then the house ad is closed.
  EXPECT_EQ(latest, (std::vector<Answer>{{true, AdType::VidoraAd}, {true, AdType::OurAd}}));
  const auto& events = AnalyticsLog::Events();
  ASSERT_FALSE(events.empty());
  // The completion event also carries the newer request's key, although the ad was started for the
  // first one.
  for (const auto& e : events)
    if (e.name == "VidoraAdRewardAdShowComplete") {
      EXPECT_EQ(e.key, "car_video");
    }
}

TEST_F(AdControllerTest, RefusedHouseAdAnswersAtOnceWithATip) {
  // Today's house videos are used up (three watched, the last just now); the garage's star
  // button asks with an empty label, which still goes into the events.
  Start({});
  // A full count with a time stamp of now makes the house ad refuse.
  engine::PlayerPrefs::SetInt(OurAdsManager::kCountKey, 3);
  engine::PlayerPrefs::SetString(OurAdsManager::kTimeKey, std::to_string(OurAdsManager::GetCurrentTime()));
  std::vector<Answer> answers;
  ads->_ShowRewardAd(Into(answers), "", "");
  host.Step();
  EXPECT_EQ(answers, (std::vector<Answer>{{false, AdType::OurAd}}));
  // The house ad's failure comes before the primary's because the refusal answers inside the
  // request. The empty label is kept as it is, while the empty value becomes "default".
  EXPECT_EQ(AnalyticsLog::Events(), (std::vector<AnalyticsEvent>{{"VidoraAd RewardAd Show Fail", true, "", "default"},
                                                                 {"OurAdsRewardAdShowFail", true, "", "default"},
                                                                 {"AdMobRewardAdShowFail", true, "", "default"}}));
  EXPECT_TRUE(host.IsVisible("UIManager/TipPanel"));
  EXPECT_EQ(host.Text("UIManager/TipPanel/bg/Text"), "The AD is loading!");
}

TEST_F(AdControllerTest, InterstitialEntryAnswersBeforeReturning) {
  Start({.admobInterstitial = true});
  std::vector<Answer> answers;
  ads->_ShowInterstitialAd(Into(answers));
  // No step lies between the call and this check, so the callback ran inside the call. It reports
  // success although no ad is put on screen.
  EXPECT_EQ(answers, (std::vector<Answer>{{true, AdType::Admob}}));
  EXPECT_FALSE(primary->IsShowing());
  ads->_ShowInterstitialAd(nullptr);  // a caller with no callback is fine
}

TEST_F(AdControllerTest, WatchdogOpensTheNoticeAfterThreeFailuresAndClosesItWhenOnline) {
  // The notice can only be opened from a registered template.
  CheckNetPanel::RegisterTemplate();
  Start({}, false);
  auto& ui = *UIManager::Instance();
  probes = 0;
  online = false;
  // The failing interval is 10 s, so 9.9 s falls just short and the next 0.3 s brings the first
  // probe.
  host.StepSeconds(9.9f);
  EXPECT_EQ(probes, 0);
  host.StepSeconds(0.3f);
  EXPECT_EQ(probes, 1);
  EXPECT_EQ(ads->networkFailedTimes(), 1);
  EXPECT_FLOAT_EQ(ads->deltaNetworkCheckTime(), 10.0f);
  // This reaches 30.6 s, past the probes near 20 and 30 s. Three failures are counted, but the
  // third does not open the notice yet.
  host.StepSeconds(20.4f);
  EXPECT_EQ(ads->networkFailedTimes(), 3);
  EXPECT_FALSE(ui.IsActive(UIType::CHECKNET));
  host.StepSeconds(10.2f);  // the fourth probe opens the notice
  EXPECT_EQ(probes, 4);
  EXPECT_TRUE(ui.IsActive(UIType::CHECKNET));

  online = true;
  // One good probe closes the notice, clears the failure count and lengthens the interval from 10
  // to 60 s.
  host.StepSeconds(10.2f);
  EXPECT_FALSE(ui.IsActive(UIType::CHECKNET));
  EXPECT_EQ(ads->networkFailedTimes(), 0);
  EXPECT_FLOAT_EQ(ads->deltaNetworkCheckTime(), 60.0f);
  // Still short of the new 60 s interval, so the count stays at five.
  host.StepSeconds(59.0f);
  EXPECT_EQ(probes, 5);
}

TEST_F(AdControllerTest, WatchdogKeepsTheNoticeShutWhileAnAdIsCached) {
  CheckNetPanel::RegisterTemplate();
  Start({}, false);
  online = false;
  // Three failures are on record, so the next failed probe would open the notice if no ad were
  // cached.
  host.StepSeconds(30.8f);
  ASSERT_GE(ads->networkFailedTimes(), 3);
  second->fill = true;
  vidora->RequestInterstitial(vidora->InterstitialID);  // the second network's interstitial counts
  host.StepSeconds(1.1f);
  ASSERT_TRUE(vidora->isCacheInterstitialFinish);
  // Long enough for that fourth probe to run while still offline.
  host.StepSeconds(10.2f);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::CHECKNET));
}

TEST_F(AdControllerTest, WatchdogSleepsDuringARun) {
  Start({}, false);
  probes = 0;
  auto* level = engine::GameObject::Create("GameManager");
  auto* game = level->AddComponent<GameManager>();
  game->IsPlay = true;
  host.StepSeconds(30.0f);
  EXPECT_EQ(probes, 0);
  // The watchdog's clock does not build up during a run, so the first probe comes a full 10 s
  // after the run ends rather than at once.
  EXPECT_FLOAT_EQ(ads->passTime(), 0.0f);
  game->IsPlay = false;
  host.StepSeconds(10.2f);
  EXPECT_EQ(probes, 1);
}

// Uses the desktop networks as installed, with their own ad lengths, instead of the fixture's 3 s
// ones.
TEST(DesktopAdsTest, TheDesktopServicesServeTheInterstitialThenTheVideo) {
  GameHost host;
  AnalyticsLog::Clear();
  const auto networks = DesktopAds::InstallNetworks(host.engine(), false);
  SDKManager::Create();
  host.StepSeconds(1.1f);
  std::vector<Answer> answers;
  auto ask = [&] {
    AdController::Instance()->_ShowRewardAd(
        [&](bool ok, AdType source) {
          answers.push_back({ok, source});
        },
        "video_get_coin_main", "");
  };
  ask();
  // The extra 0.3 s covers the quarter second before the answer but is too short for the
  // interstitial to load again.
  host.StepSeconds(DesktopPrimaryAdSdk::kInterstitialSeconds + 0.3f);
  ask();  // the interstitial is reloading: the rewarded video serves
  host.StepSeconds(DesktopPrimaryAdSdk::kVideoSeconds + 0.3f);
  // The interstitial has reloaded while the video played, and the second network's ad is still
  // waiting unused.
  EXPECT_TRUE(AdmobManager::GetInstance()->IsLoadInterstitial());
  EXPECT_TRUE(VidoraAdManager::GetInstance()->isCacheRewardFinish);
  EXPECT_FALSE(networks.primary->IsShowing());
  EXPECT_EQ(answers, (std::vector<Answer>{{true, AdType::Admob}, {true, AdType::Admob}}));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"AdMobInterRewardAdShowComplete", "AdMobRewardAdShowComplete"}));
  // There is no fixture here to empty the shared log afterwards.
  AnalyticsLog::Clear();
}

TEST_F(AdControllerTest, RewardButtonsLockForTwoSecondsOnAnyRequest) {
  Start({}, false);
  auto* object = engine::GameObject::Create("VideoButton");
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<RewardAdBtn>();

  // Gives the new components a frame to start before the notification is posted.
  host.Step();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, ads);
  EXPECT_FALSE(button->interactable());
  // The checks at 1.9 s and 2.1 s bracket the two-second lock.
  host.StepSeconds(1.9f);
  EXPECT_FALSE(button->interactable());
  host.StepSeconds(0.2f);
  EXPECT_TRUE(button->interactable());

  // Hidden while it should unlock: it is unlocked when shown again.
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, ads);
  object->SetActive(false);
  // Longer than the lock, so its end falls while the button is inactive.
  host.StepSeconds(2.5f);
  object->SetActive(true);
  // Checked without a step in between: activating the object is itself what unlocks the button.
  EXPECT_TRUE(button->interactable());
}

}  // namespace
}  // namespace tempodash::test
