#pragma once
// The full-screen house ad: a promotional video of another of our apps over
// the whole screen, on a canvas of its own above every panel, kept across
// scenes and hidden until OurAdsManager shows it.
//
// Timeline of one show: for the first 5 s only the countdown badge sits on
// the video; then the skip button and the install banner appear and the badge
// fades to a bare countdown; 0.1 s before the clip's end the closing picture
// and the close button replace the skip button and the countdown. Skip pauses
// the video under a give-up dialog (Continue plays on, Give up closes). Closing
// pays the reward only when the video ran to 0.2 s before its end. The banner
// and the closing picture open the promoted app's store page.
//
// The back key (and B) answers the dialog with Continue, or closes the ended
// video; at any other time it is ignored.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class VideoPlayer;

class AdsPanel : public engine::Component {
 public:
  enum class AdType : int32_t { INTER = 0, VIDEO = 1 };

  static constexpr const char* kObjectName = "AdsPanel";
  static constexpr const char* kClipFolder = "Ads/Orbline";
  static constexpr const char* kEndPicture = "Ads/Orbline/end";
  static constexpr const char* kBannerPicture = "Ads/Orbline/banner";
  static constexpr const char* kBadgeSprite = "AdsPanel/timeBadge";
  static constexpr const char* kClickEvent = "click_ourvideo";
  static constexpr const char* kStoreApp = "com.android.vending";
  static constexpr int kSortingOrder = 100;
  static constexpr float kSkipAfter = 5.0f;
  static constexpr double kEndMargin = 0.1;
  static constexpr double kRewardMargin = 0.2;
  static constexpr float kTipPop = 0.35f;

  // Builds the panel: a root object kept across scenes, hidden.
  static AdsPanel* Create();

  engine::Image* videoImage() const { return videoImage_.Get(); }
  engine::GameObject* closeBtn() const { return closeBtn_.Get(); }
  engine::GameObject* skipBtn() const { return skipBtn_.Get(); }
  engine::GameObject* banner() const { return banner_.Get(); }
  engine::GameObject* endPic() const { return endPic_.Get(); }
  engine::GameObject* tip() const { return tip_.Get(); }
  VideoPlayer* video() const { return video_.Get(); }
  engine::Text* textTime() const { return textTime_.Get(); }
  engine::Image* imageTime() const { return imageTime_.Get(); }
  std::function<void(bool rewarded)> ShowVideoRewardFun;
  AdType adType = AdType::VIDEO;
  bool pause = false;
  std::string pkgName = "orbline.tapgame.sphere";
  // Where the promotional clip lies in the resources.
  std::string clipFolder = kClipFolder;

  // The promotional clip is there to be played.
  bool CanPlay() const;
  // Starts a show from the clip's beginning; `callback` gets the outcome.
  void RefreshPanel(AdType type, std::function<void(bool rewarded)> callback);
  void CloseBtn();
  void SkipBtn();
  void GiveUpBtn();
  void ContinueBtn();
  void LinkApp();
  // The back key was answered by this panel in the current frame.
  bool UsedBackKeyThisFrame() const;

  void Update() override;

 private:
  static void RegisterSprites();
  void Build();

  engine::Ref<engine::Image> videoImage_;
  engine::Ref<engine::GameObject> closeBtn_;
  engine::Ref<engine::GameObject> skipBtn_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::GameObject> endPic_;
  engine::Ref<engine::GameObject> tip_;
  engine::Ref<engine::GameObject> tipBox_;
  engine::Ref<VideoPlayer> video_;
  engine::Ref<engine::Text> textTime_;
  engine::Ref<engine::Image> imageTime_;
  long long backKeyFrame_ = -1;
};

}  // namespace tempodash
