// One house video through its panel, driven by engine steps: the countdown,
// the skip button and banner at 5 s, the give-up dialog, the closing picture,
// the reward on close, the store link and the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "menus/SettingPanel.h"
#include "platform/PlatformTool.h"
#include "tests/ads/HouseAdFixture.h"

namespace tempodash::test {
namespace {

std::string F(const std::string& name) { return std::string("AdsPanel/Frame/") + name; }

TEST_F(HouseAdTest, TheTimelineOfOneVideo) {
  Request();
  ASSERT_TRUE(Showing());
  ASSERT_GE(video().length(), 10.0);
  ASSERT_LE(video().length(), 15.0);
  EXPECT_TRUE(video().isPlaying());
  EXPECT_TRUE(host.IsVisible(F("videoImage")));
  EXPECT_EQ(panel().imageTime()->color().a, 1.0f);
  for (const char* hidden : {"skipBtn", "banner", "closeBtn", "endPic"})
    EXPECT_FALSE(host.IsVisible(F(hidden))) << hidden;
  EXPECT_FALSE(host.IsVisible("AdsPanel/tip"));
  const int firstFrame = video().frame();

  host.StepSeconds(4.8f);
  EXPECT_FALSE(host.IsVisible(F("skipBtn"))) << "no skip before 5 s";
  EXPECT_NE(video().frame(), firstFrame) << "the picture moves";
  host.StepSeconds(0.4f);
  EXPECT_TRUE(host.IsVisible(F("skipBtn")));
  EXPECT_TRUE(host.IsVisible(F("banner")));
  EXPECT_EQ(panel().imageTime()->color().a, 0.0f) << "the badge fades to a bare countdown";
  EXPECT_EQ(host.Text(F("imageTime/textTime")), std::to_string(std::lround(video().length() - video().time())) + "s");

  // Up to 0.1 s before the end the video is still running; then the closing picture.
  host.StepSeconds(static_cast<float>(video().length() - video().time() - 0.15));
  EXPECT_FALSE(host.IsVisible(F("endPic")));
  host.StepSeconds(0.2f);
  EXPECT_TRUE(host.IsVisible(F("endPic")));
  EXPECT_TRUE(host.IsVisible(F("closeBtn")));
  EXPECT_FALSE(host.IsVisible(F("skipBtn")));
  EXPECT_FALSE(host.IsVisible(F("imageTime")));
  EXPECT_TRUE(answers.empty()) << "no answer before the close";
  ASSERT_TRUE(host.Tap(F("closeBtn")));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(ads().dailyWatchCount(), 1);
  EXPECT_FALSE(Showing());
  EXPECT_FALSE(engine::Sprites::Exists(video().spriteName())) << "a closed video holds no picture";
  EXPECT_FALSE(engine::Sprites::Exists(AdsPanel::kEndPicture));
}

TEST_F(HouseAdTest, SkipPausesUnderTheDialogAndTheBackKeyResumes) {
  // A video that started before the screens existed: its panel sees each key first.
  engine::GameObject::Destroy(UIManager::Instance()->gameObject());
  host.Step();
  Request();
  ASSERT_NE(UIManager::Instance()->ShowPanel(UIType::SETTING, false), nullptr);
  host.PressBack();
  EXPECT_TRUE(Showing()) << "the back key does nothing while the video runs";
  host.StepSeconds(5.5f);
  ASSERT_TRUE(host.Tap(F("skipBtn")));
  EXPECT_TRUE(panel().pause);
  EXPECT_TRUE(host.IsVisible("AdsPanel/tip"));
  const double pausedAt = video().time();
  host.StepSeconds(2.0f);
  EXPECT_EQ(video().time(), pausedAt);
  EXPECT_FLOAT_EQ(host.Find("AdsPanel/tip/Image")->transform().localScale().x, 1.0f) << "the box has popped in";

  host.PressBack();
  EXPECT_FALSE(host.IsVisible("AdsPanel/tip"));
  EXPECT_FALSE(panel().pause);
  host.StepSeconds(0.5f);
  EXPECT_GT(video().time(), pausedAt);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::SETTING)) << "the screen below never saw the key";

  // Played to the end, the back key closes with the reward, still not reaching the screen below.
  host.StepSeconds(static_cast<float>(video().length()));
  host.PressKey(engine::KeyCode::B);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(Showing());
  host.StepSeconds(0.5f);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::SETTING));
  host.PressBack();
  host.StepSeconds(0.5f);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::SETTING))
      << "with the ad gone the key reaches the screens again";
}

TEST_F(HouseAdTest, ContinuingThenGivingUpLaterStillPaysNothing) {
  Request();
  host.StepSeconds(6.0f);
  ASSERT_TRUE(host.Tap(F("skipBtn")));
  ASSERT_TRUE(host.Tap("AdsPanel/tip/Image/Continue"));
  EXPECT_TRUE(video().isPlaying());
  host.StepSeconds(1.0f);
  ASSERT_TRUE(host.Tap(F("skipBtn")));
  ASSERT_TRUE(host.Tap("AdsPanel/tip/Image/GiveUp"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(ads().dailyWatchCount(), 0);
  EXPECT_FALSE(Showing());

  // The next show starts from the beginning with the controls put back.
  SetNow(202601011010);
  Request();
  EXPECT_LT(video().time(), 0.1);
  EXPECT_FALSE(host.IsVisible("AdsPanel/tip"));
  EXPECT_FALSE(host.IsVisible(F("skipBtn")));
  EXPECT_EQ(panel().imageTime()->color().a, 1.0f);
}

TEST_F(HouseAdTest, TheBannerAndTheClosingPictureOpenThePromotedAppsStorePage) {
  Request();
  host.StepSeconds(5.5f);
  ASSERT_TRUE(host.Tap(F("banner")));
  host.StepSeconds(static_cast<float>(video().length()));
  ASSERT_TRUE(host.Tap(F("endPic")));
  const std::string page = PlatformTool::StorePage("orbline.tapgame.sphere");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(host.openedUrls(), (std::vector<std::string>{page, page}));
  int clicks = 0;
  for (const AnalyticsEvent& e : AnalyticsLog::Events())
    if (e.name == "click_ourvideo") {
      ++clicks;
      EXPECT_FALSE(e.hasPair);
    }
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(Showing()) << "a store link leaves the video open";
}

}  // namespace
}  // namespace tempodash::test
