/*
 * Decides from two stored values, the watch count and the time number of the last start, whether a
 * house video may start, and hands an accepted request to the panel. A request loads the stored
 * values once, resets or checks the count by calendar day, makes sure the panel can play, and only
 * then records the new start. Starting a video leaves the count alone; it grows only through
 * UpdateDailyWatchOurAdsCount. Setup can come from Awake or from Instance, whichever runs first.
 */
#include "ads/OurAdsManager.h"

#include <charconv>

#include "ads/AdsPanel.h"
#include "core/DateTime.h"
#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "ui/UIManager.h"

namespace tempodash {

OurAdsManager* OurAdsManager::_instance = nullptr;

OurAdsManager* OurAdsManager::Instance() {
  if (!_instance) {
    auto* o = engine::GameObject::Create("OurAdsManager");
    auto* manager = o->AddComponent<OurAdsManager>();
    // Inside a scene build Awake waits for the build's end; the caller needs it now.
    if (!_instance) manager->Init();
  }
  return _instance;
}

OurAdsManager::~OurAdsManager() {
  if (_instance == this) _instance = nullptr;
}

void OurAdsManager::Awake() { Init(); }

void OurAdsManager::Init() {
  // A second manager returns here before it builds a panel, so the registered one stays the only
  // one in charge.
  if (initialised_ || (_instance && _instance != this)) return;
  initialised_ = true;
  _instance = this;
  if (!gameObject()->parent()) engine::Engine::Instance()->Scenes().DontDestroyOnLoad(gameObject());
  Load();
  if (!adsPanel_) adsPanel_ = AdsPanel::Create()->SelfRef<AdsPanel>();
}

// The panel's own back-key answer must not also reach the screens below it.
bool OurAdsManager::HoldsBackKey() {
  OurAdsManager* m = _instance;
  AdsPanel* panel = m ? m->adsPanel() : nullptr;
  return m && (m->IsAdShowing() || (panel && panel->UsedBackKeyThisFrame()));
}

void OurAdsManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  if (AdsPanel* panel = adsPanel()) engine::GameObject::Destroy(panel->gameObject());
}

void OurAdsManager::Load() {
  if (loaded_) return;
  // Later changes are written to the member and the store together, so one read is enough.
  loaded_ = true;
  dailyWatchCount_ = engine::PlayerPrefs::GetInt(kCountKey, 0);
  lastDailyWatchOurAdsTime_ = engine::PlayerPrefs::GetString(kTimeKey, "0");
}

int64_t OurAdsManager::GetCurrentTime() {
  const DateTime now = DateTime::Now();
  // Year 2030, month 4, day 5 at 09:07 gives 203004050907. Twelve digits overflow 32 bits, hence
  // the cast before the first multiplication.
  return ((((static_cast<int64_t>(now.year) * 100 + now.month) * 100 + now.day) * 100 + now.hour) * 100) + now.minute;
}

bool OurAdsManager::LastTime(int64_t& out) const {
  const std::string& text = lastDailyWatchOurAdsTime_;
  if (text == "0") return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be a positive number: "12a" stops early and is refused. out may already be
  // written when this returns false, so callers must go by the result.
  if (ec != std::errc() || ptr != end || out <= 0) {
    // A damaged value counts as no video yet: the day starts afresh.
    engine::Log::Warning(std::string("OurAdsManager: unreadable ") + kTimeKey + " \"" + text + "\"");
    return false;
  }
  return true;
}

void OurAdsManager::ShowRewardedAd(RewardCallback callback) {
  Load();
  const int64_t now = GetCurrentTime();
  int64_t last = 0;
  // Dividing by 10000 drops hour and minute: 203004052359 and 203004060000 become 20300405 and
  // 20300406, so the count restarts at midnight.
  if (!LastTime(last) || last / 10000 < now / 10000) {
    dailyWatchCount_ = 0;
    engine::PlayerPrefs::SetInt(kCountKey, dailyWatchCount_);
  } else {
    const int64_t d = now - last;
    // With one video counted, a start at 12:05 refuses 12:06 (d is 1) and allows 12:07 (d is 2).
    // With three counted, the second half refuses for the rest of the day. With none counted,
    // neither half applies.
    if ((d < kMinGap && dailyWatchCount_ >= 1) || (d >= kMinGap && dailyWatchCount_ >= kDailyLimit)) {
      engine::Log::Debug("今日家庭广告已达上限或间隔太短");
      if (callback) callback(false);
      if (auto* ui = UIManager::Instance()) ui->ShowTip(kRefusedTip, kRefusedTipSeconds, false);
      return;
    }
  }
  AdsPanel* panel = adsPanel();
  if (!panel || !panel->CanPlay()) {
    // Without its clip the video would end at once and pay a reward nobody watched.
    engine::Log::Error("OurAdsManager: the house video is missing");
    if (callback) callback(false);
    if (auto* ui = UIManager::Instance()) ui->ShowTip(kRefusedTip, kRefusedTipSeconds, false);
    return;
  }
  // Stored only after the refusals above, so a refused request does not move the last start.
  lastDailyWatchOurAdsTime_ = std::to_string(now);
  engine::PlayerPrefs::SetString(kTimeKey, lastDailyWatchOurAdsTime_);
  panel->gameObject()->SetActive(true);
  panel->RefreshPanel(AdsPanel::AdType::VIDEO, std::move(callback));
}

void OurAdsManager::UpdateDailyWatchOurAdsCount() {
  Load();
  // A video begun at 23:59 and counted after midnight still belongs to the day of its start: the
  // next request sees an older day and resets the count.
  dailyWatchCount_ += 1;
  engine::PlayerPrefs::SetInt(kCountKey, dailyWatchCount_);
}

bool OurAdsManager::IsAdShowing() const {
  AdsPanel* panel = adsPanel();
  return panel && panel->gameObject()->activeSelf();
}

}  // namespace tempodash
