/*
 * Runs the daily gift from opening to closing. RefreshUI resets the panel and starts the timer
 * that reveals the plain offer; VideoBtnClic and CancelClick both end in Collect, which pays,
 * marks the day and calls Openbox for the animation and the delayed close. The video's answer
 * comes late and from outside, so it is checked against the opening number and the closed,
 * collected and daily states before it pays. CloseClick serves the button, the back key and the
 * timer alike.
 */
#include "progress/DailyPanel.h"

#include <string>

#include "ads/AdController.h"
#include "core/DateTime.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/util/Log.h"
#include "net/Loom.h"
#include "progress/RewardArt.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/DelayToInvoke.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {
// "+100". Built by appending: GCC 12 warns falsely about "+" + std::string.
std::string Amount(int coin) {
  // The sign is put in front of the digits: 300 becomes "+300".
  std::string text = std::to_string(coin);
  text.insert(text.begin(), '+');
  return text;
}
}  // namespace

void DailyPanel::RefreshUI() {
  // Timers of an earlier opening must go first: a pending two-second close from Openbox would
  // otherwise shut the panel that has just been opened.
  StopAllCoroutines();
  // Gives this opening its own number. A video started in opening 1 that answers during opening 2
  // no longer matches and pays nothing.
  ++opening_;
  closed_ = false;
  isOpen = false;
  collected = false;
  if (engine::Text* t = coinText.Get()) t->SetText(Amount(GetCoin()));
  if (engine::Text* t = counterText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
  if (GameObject* b = box.Get())
    if (auto* anim = b->GetComponent<engine::UIAnimator>()) anim->Play("idle");
  SetActive(videoBtn, true);
  SetActive(cancelText, false);
  StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { ObjVisible(); }, 1.0f));
}

void DailyPanel::ObjVisible() { SetActive(cancelText, true); }

void DailyPanel::VideoBtnClic() {
  if (collected) return;
  PlayClick();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("DailyPanel: no ad service, the video cannot play");
    return;
  }
  const int opening = opening_;
  auto self = SelfRef<DailyPanel>();
  ads->_ShowRewardAd(
      [self, opening](bool success, AdType) {
        if (!success) return;
        Loom::Current();  // the reward is handed over on the main thread
        Loom::QueueOnMainThread([self, opening] {
          DailyPanel* p = self.Get();
          // Closing the panel forfeits the video's gift, unlike in the coin shop, where the coins
          // are paid regardless.
          if (!p || p->opening_ != opening || p->closed_) return;
          if (p->collected) return;  // taken the plain way meanwhile
          if (!PlayerLocalData::CanShowDaily()) {
            // Today's gift was collected elsewhere meanwhile: nothing more, and the panel stays as it is.
            p->collected = false;
            return;
          }
          p->Collect(kVideoCoin);
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
        });
      },
      kVideoLabel, "");
}

void DailyPanel::CancelClick() {
  PlayClick();
  // Besides a second click, this refuses a gift when the day was already collected by another
  // route while the panel was open.
  if (collected || !PlayerLocalData::CanShowDaily()) return;
  Collect(GetCoin());
}

// The shared end of both offers. The flag is set first so that a later click or video answer finds
// the gift taken, and the day is marked before the animation starts, so closing early does not
// reopen it.
void DailyPanel::Collect(int coin) {
  collected = true;
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + coin);
  PlayerLocalData::SetDailyTime(DateTime::Now());
  engine::Log::Debug("每日奖励: 金币 " + std::to_string(coin));
  Openbox(coin);
}

// Plays the box and schedules the rest from the same moment: coins fly at 0.5 s, the tip shows at
// 1 s, the panel closes at 2 s. The coins are already saved by then, so a cut-off animation loses
// only the show.
void DailyPanel::Openbox(int coin) {
  if (isOpen) return;
  isOpen = true;
  SetActive(videoBtn, false);
  SetActive(cancelText, false);
  if (engine::Text* t = coinText.Get()) t->SetText(Amount(coin));
  if (GameObject* b = box.Get())
    if (auto* anim = b->GetComponent<engine::UIAnimator>()) anim->SetTrigger(kOpenTrigger);
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(
      [this] {
        GameObject* b = box.Get();
        // A temporary start point 100 units above the box's centre, removed right after the flight
        // is launched. Without a box there is no start point and FlyCoins gets null.
        GameObject* above = b ? engine::GameObject::Create("coinStart", b) : nullptr;
        if (above) above->transform().SetLocalPosition({0.0f, 100.0f, 0.0f});
        RewardArt::FlyCoins(gameObject(), above, coinObj.Get());
        if (above) engine::GameObject::Destroy(above);
        if (engine::Text* t = counterText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
      },
      0.5f));
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(
      [coin] { UIManager::Instance()->ShowTip("Got " + std::to_string(coin) + " cash.", 1.5f, false); }, 1.0f));
  StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { CloseClick(); }, 2.0f));
}

void DailyPanel::CloseClick() {
  // The timed close may follow a manual one, so a second call must not post the notifications
  // again.
  if (closed_ || !gameObject()->activeSelf()) return;
  closed_ = true;
  EventManager<MainSceneEvent, bool>::PostNotification(MainSceneEvent::PayBgm, this, true);
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
  UIManager::Instance()->HidePanel(UIType::DAILY, true);
}

}  // namespace tempodash
