/*
 * Offers the player a revival against a countdown and reports the answer. RefreshUI opens an
 * offer, picks the free or the video button and sets the time that Update runs down; at zero the
 * close button appears, but the offer stays open. The answers end in GameRevive, GameOver or
 * GameAgain, and the first two post Resurrect with true or false. Two fields guard this: answered_
 * lets one answer count per opening, and opening_ ties a late video reward to the offer it was
 * asked for.
 */
#include "progress/RevivePanel.h"

#include <cmath>

#include "ads/AdController.h"
#include "ads/OurGameAnalysis.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "net/Loom.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using ResurrectBus = EventManager<GameSceneEvent, bool>;

void RevivePanel::OnEnable() { Subscribe(); }

void RevivePanel::Subscribe() {
  // OnEnable and RefreshUI both call this, so the flag keeps the listeners from being added twice.
  if (subscribed_) return;
  subscribed_ = true;
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RefreshCoinLife, this,
                                            [this](engine::Component*) { RefreshCoin(); });
  // An answer from elsewhere (the desktop runner) ends this offer too.
  ResurrectBus::AddListener(GameSceneEvent::Resurrect, this, [this](engine::Component*, const bool&) {
    // GameRevive and GameOver set answered_ before they post, so the panel's own event stops here
    // and only an outside answer hides it.
    if (answered_ || !gameObject()->activeSelf()) return;
    answered_ = true;
    UIManager::Instance()->HidePanel(UIType::REVIVE, false);
  });
}

void RevivePanel::RefreshUI() {
  Subscribe();
  ++opening_;
  answered_ = false;
  if (PlayerLocalData::IsFirstPlay()) {
    if (engine::Text* t = revivecoinText.Get()) t->SetText("Free");
    SetActive(videoBtn, false);
    SetActive(coinBtn, true);
  } else {
    AdController::InterstitialBetweenScreens();
    SetActive(coinBtn, false);
    SetActive(videoBtn, true);
  }
  SetActive(closeBtn, false);
  reviveTime = GameConfig::reviveTime;
  isTimeEnd = false;
  if (engine::Text* t = timeText.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(reviveTime))));
  SetFill(1.0f);
  RefreshCoin();
}

void RevivePanel::Update() {
  if (isTimeEnd) return;
  // The end is handled once, on the Update after the time has run out; isTimeEnd then keeps later
  // frames out until RefreshUI starts a new offer.
  if (reviveTime <= 0.0f) {
    SetActive(closeBtn, true);
    isTimeEnd = true;
    reviveTime = 0.0f;
    if (engine::Text* t = timeText.Get()) t->SetText("0");
    SetFill(0.0f);
    return;
  }
  reviveTime -= engine::Time::deltaTime;
  // Whole seconds, rounded as the ring reads: 4.6 shows "5".
  const float shown = std::max(reviveTime, 0.0f);
  if (engine::Text* t = timeText.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(shown))));
  // The clamped value is used, so a last step that overshoots zero gives an empty ring, not a
  // negative fill.
  SetFill(shown / GameConfig::reviveTime);
}

void RevivePanel::SetFill(float amount) {
  if (GameObject* o = fillImage.Get())
    if (auto* image = o->GetComponent<engine::Image>()) image->SetFillAmount(amount);
}

void RevivePanel::TouchClick() {
  PlayClick();
  if (reviveTime <= 0.0f) {
    reviveTime = 0.0f;
    SetFill(0.0f);
  } else {
    // A tap shortens the wait by a second: 3.4 becomes 2.4. From 0.6 it becomes -0.4, which the
    // next Update takes as the end.
    reviveTime -= 1.0f;
  }
}

void RevivePanel::VideoBtnClic() {
  if (answered_) return;
  PlayClick();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("RevivePanel: no ad service, the video cannot play");
    return;
  }
  const int opening = opening_;
  auto self = SelfRef<RevivePanel>();
  ads->_ShowRewardAd(
      [self, opening](bool success, AdType) {
        // A failed video leaves answered_ unset, so the button can be pressed again.
        if (!success) return;
        Loom::Current();  // the reward is handed over on the main thread
        Loom::QueueOnMainThread([self, opening] {
          RevivePanel* p = self.Get();
          // A reward for an offer the player already left revives nothing.
          if (!p || p->opening_ != opening || p->answered_ || !p->gameObject()->activeSelf()) return;
          // A revival by video counts for two tasks: REVIVE inside GameRevive and VIDEO here.
          p->GameRevive();
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
        });
      },
      kVideoLabel, "");
}

// RefreshUI shows this button only on a first play, labelled "Free", and no coins are taken here.
void RevivePanel::CoinBtnClick() {
  if (answered_) return;
  OurGameAnalysis::Event("coin_revive");
  AudioManager::Instance()->PlaySound(MusicName::pay, true, false);
  RefreshCoin();
  GameRevive();
}

void RevivePanel::GameRevive() {
  if (answered_) return;
  answered_ = true;
  TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::REVIVE, 1);
  UIManager::Instance()->HideAllPanel(false);
  ResurrectBus::PostNotification(GameSceneEvent::Resurrect, this, true);
}

void RevivePanel::CancelClick() {
  // GameOver makes the same check, but testing here also keeps the click sound from playing once
  // an answer is in.
  if (answered_) return;
  PlayClick();
  GameOver();
}

void RevivePanel::GameOver() {
  if (answered_) return;
  answered_ = true;
  engine::Log::Debug("复活界面: 放弃复活");
  UIManager::Instance()->HidePanel(UIType::REVIVE, true);
  ResurrectBus::PostNotification(GameSceneEvent::Resurrect, this, false);
}

// Ends the offer with a Restart event and posts no Resurrect.
void RevivePanel::GameAgain() {
  if (answered_) return;
  answered_ = true;
  PlayClick();
  UIManager::Instance()->HidePanel(UIType::REVIVE, false);
  EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::Restart, this);
}

void RevivePanel::RefreshCoin() {
  if (engine::Text* t = coinText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
}

}  // namespace tempodash
