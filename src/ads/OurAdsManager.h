#pragma once
// The house video ads: decides whether a full-screen video promoting another
// of our apps may be shown now and drives its panel. At most three videos
// watched to the end count per calendar day, and once one was completed that
// day a new one needs two minutes after the last start. The count and the
// last start live in the player's key-value store and survive restarts.
//
// Times are "time numbers": the local time as the digits yyyyMMddHHmm read as
// one integer (its value / 10000 is the day yyyyMMdd). The two-minute rule
// subtracts these numbers as they are, so 12:59 and 13:00 are 41 apart.
//
// One manager per app, on its own object kept across scenes; it builds the
// house-ad panel when it wakes. Destroying its object resets it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tempodash {

class AdsPanel;

class OurAdsManager : public engine::Component {
 public:
  using RewardCallback = std::function<void(bool rewarded)>;

  static constexpr const char* kCountKey = "DailyWatchOurAdsCount";
  static constexpr const char* kTimeKey = "LastDailyWatchOurAdsTime";
  static constexpr const char* kRefusedTip = "The AD is loading!";
  static constexpr float kRefusedTipSeconds = 1.5f;
  static constexpr int kDailyLimit = 3;
  static constexpr int64_t kMinGap = 2;

  // The manager; creates the persistent "OurAdsManager" object when none exists.
  static OurAdsManager* Instance();
  static OurAdsManager* _instance;

  AdsPanel* adsPanel() const { return adsPanel_.Get(); }
  int dailyWatchCount() const { return dailyWatchCount_; }
  const std::string& lastDailyWatchOurAdsTime() const { return lastDailyWatchOurAdsTime_; }

  // Shows a house video, or refuses at once with callback(false) and the tip.
  // callback(true) comes when the video was watched to the end and closed.
  void ShowRewardedAd(RewardCallback callback);
  // Counts one completed house video (stored at once).
  void UpdateDailyWatchOurAdsCount();
  // The house-ad panel is on screen (the panel manager ignores the back key then).
  bool IsAdShowing() const;
  // Whether the house ad has the back key: it shows, or its panel used the key this frame.
  static bool HoldsBackKey();
  // The time number of now, from the game's clock.
  static int64_t GetCurrentTime();

  ~OurAdsManager() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Init();
  void Load();
  // The stored last start as a number; nothing when it is "0" or unreadable.
  bool LastTime(int64_t& out) const;

  engine::Ref<AdsPanel> adsPanel_;
  int dailyWatchCount_ = 0;
  std::string lastDailyWatchOurAdsTime_ = "0";
  bool initialised_ = false;
  bool loaded_ = false;
};

}  // namespace tempodash
