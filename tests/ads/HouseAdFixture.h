#pragma once
// A game host with the house-ad manager on a clock the test sets, and the
// answers the ad gave.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsPanel.h"
#include "ads/OurAdsManager.h"
#include "core/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "platform/AnalyticsLog.h"
#include "platform/VideoPlayer.h"
#include "tests/support/GameHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {

class HouseAdTest : public ::testing::Test {
 protected:
  static constexpr const char* kPanel = "AdsPanel";
  static constexpr const char* kFrame = "AdsPanel/Frame/";

  HouseAdTest() {
    AnalyticsLog::Clear();
    SetNow(202601011000);
  }
  ~HouseAdTest() override {
    DateTime::SetClock(nullptr);
    AnalyticsLog::Clear();
  }

  // The game's clock reads `number` (yyyyMMddHHmm).
  void SetNow(long long number) {
    DateTime now;
    now.year = static_cast<int>(number / 100000000);
    now.month = static_cast<int>(number / 1000000 % 100);
    now.day = static_cast<int>(number / 10000 % 100);
    now.hour = static_cast<int>(number / 100 % 100);
    now.minute = static_cast<int>(number % 100);
    DateTime::SetClock([now] { return now; });
  }

  OurAdsManager& ads() { return *OurAdsManager::Instance(); }
  AdsPanel& panel() { return *ads().adsPanel(); }
  VideoPlayer& video() { return *panel().video(); }

  // Asks for a house video; the answer lands in `answers`.
  void Request() {
    ads().ShowRewardedAd([this](bool rewarded) { answers.push_back(rewarded); });
    host.Step();
  }
  // Plays the running video to its end and closes it.
  void WatchToTheEnd() {
    host.StepSeconds(static_cast<float>(video().length()) + 0.2f);
    ASSERT_TRUE(host.Tap(std::string(kFrame) + "closeBtn"));
  }
  bool Showing() { return ads().IsAdShowing(); }
  std::string TipText() { return host.Text("UIManager/TipPanel/bg/Text"); }

  GameHost host;
  std::vector<bool> answers;
};

}  // namespace tempodash::test
