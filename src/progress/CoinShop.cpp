/*
 * Sells cash for a rewarded video and keeps the coin counters in step. A click on the video button
 * goes through BuyClick to the ad service, whose answer is queued to the main thread, where the
 * coins are added to the player's data. The grant does not depend on the panel: if it is gone or
 * hidden by then, only the notification goes out, otherwise the coins fly, the counter is
 * refreshed and a tip appears. RegisterTemplate builds the dialog and connects its buttons to
 * these methods.
 */
#include "progress/CoinShop.h"

#include <string>

#include "ads/AdController.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "net/Loom.h"
#include "progress/RewardArt.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;

// Writes the stored balance to this panel's counter, then tells the other screens. The balance
// must be saved before this is called, as the text is read back from PlayerLocalData.
void CoinShop::RefreseCoin() {
  if (engine::Text* t = coinText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

// Index 0 is the one offer; other values are ignored before the click sound or any notification.
void CoinShop::BuyClick(int index) {
  if (index != 0) return;
  PlayClick();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("CoinShop: no ad service, the video cannot play");
    return;
  }
  // The video can outlast the panel, so the callback carries a handle that is looked up again when
  // the answer arrives.
  auto self = SelfRef<CoinShop>();
  ads->_ShowRewardAd(
      [self](bool success, AdType) {
        // A video that failed or was broken off adds no coins and does not count towards the video
        // task.
        if (!success) return;
        Loom::Current();  // the reward is handed over on the main thread
        Loom::QueueOnMainThread([self] {
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          // The video was watched: the coins are the player's even if the panel closed meanwhile.
          PlayerLocalData::SetCoin(PlayerLocalData::Coin() + kVideoCoin);
          // Looked up only after the coins are saved, so an early return here costs the player
          // nothing. With 940 coins before the video, the balance is 1000 on either path.
          CoinShop* p = self.Get();
          if (!p || !p->gameObject()->activeInHierarchy()) {
            // RefreseCoin would send this notification, but without a visible panel it is not
            // called, so it is posted here with no sender.
            EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, nullptr);
            return;
          }
          RewardArt::FlyCoins(p->gameObject(), nullptr, p->coinObj.Get());
          p->RefreseCoin();
          UIManager::Instance()->ShowTip("Got " + std::to_string(kVideoCoin) + " cash.", 1.5f, false);
        });
      },
      kVideoLabel, "");
}

void CoinShop::CloseClick() { UIManager::Instance()->HidePanel(UIType::COINSHOP, true); }

void CoinShop::RegisterTemplate() {
  // Done before the panel's own template is registered, since the panel uses RewardArt for its
  // pill and its flying coins.
  RewardArt::RegisterCoinTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<CoinShop>();
    auto ref = panel->SelfRef<CoinShop>();
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {600, 700})->gameObject();
    UIStyle::Heading(b, "Title", "Get Cash", {440, 70}, {0, 288});
    UIStyle::CloseButton(b, "closeBtn", {252, 302})->onClick.Connect([ref] {
      if (CoinShop* p = ref.Get()) p->CloseClick();
    });
    auto* counter = RewardArt::CoinPill(b, "coinObj", {0, 200});
    panel->coinText = counter->SelfRef<engine::Text>();
    // The pill around the counter text, kept as the target the coins fly to.
    panel->coinObj = counter->gameObject()->parent()->SelfRef();

    // The offer: a card with the cash and what it costs.
    auto* card = UIStyle::Panel(b, "offer", {500, 260}, {0, -6}, UIStyle::kPanelInner);
    card->SetRaycastTarget(false);
    GameObject* c = card->gameObject();
    RewardArt::CashStack(c, "cash", 170, {-130, 0});
    // The amount is built from kVideoCoin, the same constant BuyClick pays out, so the card and
    // the grant cannot drift apart.
    UIStyle::Label(c, "amount", std::to_string(kVideoCoin) + " cash", {260, 64}, {90, 34}, UIStyle::kHeadingSize,
                   FontStyle::Bold, UIStyle::kGold, engine::TextAnchor::MiddleLeft);
    UIStyle::Label(c, "price", "for one short video", {260, 40}, {90, -30}, UIStyle::kSmallSize, FontStyle::Regular,
                   UIStyle::kTextMuted, engine::TextAnchor::MiddleLeft);
    UIStyle::MakeButton(b, "videoBtn", "Watch  \u25b6 Video", UIStyle::ButtonKind::Gold, {440, UIStyle::kButtonHeight},
                        {0, -230})
        ->onClick.Connect([ref] {
          if (CoinShop* p = ref.Get()) p->BuyClick(0);
        });

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
