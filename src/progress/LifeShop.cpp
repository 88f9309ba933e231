/*
 * Builds the energy panel's template and runs its buttons and coin counter. The template stores
 * references to its labels in the component, and the refresh methods write through them.
 * Refreshing energy or coins also raises RefreshCoinLife, which tells other listeners and comes
 * back to this panel as a redraw of the coin text. Buttons reach the panel through a reference
 * that may be empty by the time of a click.
 */
#include "progress/LifeShop.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameStrings.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/RewardArt.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Bus = EventManager<MainSceneEvent>;

// The flag keeps a panel that is shown, hidden and shown again from adding a second listener.
void LifeShop::OnEnable() {
  if (subscribed_) return;
  subscribed_ = true;
  // Only the text follows: raising the event again from here would answer itself for ever.
  Bus::AddListener(MainSceneEvent::RefreshCoinLife, this, [this](engine::Component*) { ShowCoins(); });
}

void LifeShop::RefreshUI() {
  RefreshLife();
  RefreshCoin();
}

// Writes the fixed energy text, then raises the event. The panel's own listener answers with
// ShowCoins, so the coin count is brought up to date here too.
void LifeShop::RefreshLife() {
  if (engine::Text* t = lifeText.Get()) t->SetText(GameStrings::unlimited);
  Bus::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

void LifeShop::RefreshCoin() {
  ShowCoins();
  Bus::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

// Must not raise RefreshCoinLife, because the listener for that event calls it.
void LifeShop::ShowCoins() {
  if (engine::Text* t = coinText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
}

// Both offers give the same answer, and no coins, energy or video are touched. Any other index is
// dropped before the click sound.
void LifeShop::BuyClick(int index) {
  if (index != 0 && index != 1) return;
  PlayClick();
  UIManager::Instance()->ShowTip(GameStrings::energyFull, 1.5f, false);
}

void LifeShop::CoinShop() { UIManager::Instance()->ShowPanel(UIType::COINSHOP, true); }

void LifeShop::CloseClick() { UIManager::Instance()->HidePanel(UIType::LIFESHOP, true); }

// Keeps the countdown label hidden, even if something switches it on. Testing activeSelf first
// avoids a needless SetActive each frame.
void LifeShop::Update() {
  if (engine::Text* t = timeText.Get())
    if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

void LifeShop::RegisterTemplate() {
  RewardArt::RegisterCoinTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<LifeShop>();
    // The button handlers outlive this builder function, so they hold a reference to the panel
    // instead of a raw pointer.
    auto ref = panel->SelfRef<LifeShop>();
    // Connects a button to a function that takes the live panel. When the panel is gone, Get()
    // gives null and the click does nothing. Both captures are copies, since the locals end with
    // the builder.
    auto wire = [ref](engine::Button* button, auto fn) {
      button->onClick.Connect([ref, fn] {
        if (LifeShop* p = ref.Get()) fn(*p);
      });
    };
    UIStyle::Dim(&root, "Dim");
    GameObject* b = UIStyle::Dialog(&root, "bg", {600, 820})->gameObject();
    UIStyle::Heading(b, "Title", "Energy", {440, 70}, {0, 348});
    wire(UIStyle::CloseButton(b, "closeBtn", {252, 362}), [](LifeShop& p) { p.CloseClick(); });
    auto* counter = RewardArt::CoinPill(b, "coinObj", {0, 262});
    panel->coinText = counter->SelfRef<engine::Text>();

    // The gauge: a teal ring around a bolt and the amount, which is always full.
    auto* ring = UIStyle::Panel(b, "gauge", {230, 230}, {0, 90}, UIStyle::kTeal);
    // The ring is two discs: 230 units of teal under 190 units of the panel colour leave a band
    // (230 - 190) / 2 = 20 units wide. Neither disc takes taps.
    ring->SetSprite(UIStyle::kCircleSprite);
    ring->SetRaycastTarget(false);
    auto* inner = UIStyle::Panel(ring->gameObject(), "inner", {190, 190}, {0, 0}, UIStyle::kPanelInner);
    inner->SetSprite(UIStyle::kCircleSprite);
    inner->SetRaycastTarget(false);
    UIStyle::Label(inner->gameObject(), "bolt", "\u26a1", {100, 70}, {0, 36}, UIStyle::kHeadingSize, FontStyle::Bold,
                   UIStyle::kYellow);
    panel->lifeText = UIStyle::Label(inner->gameObject(), "lifeText", GameStrings::unlimited, {170, 64}, {0, -28},
                                     UIStyle::kHeadingSize, FontStyle::Bold, UIStyle::kText)
                          ->SelfRef<engine::Text>();
    auto* timer = UIStyle::Label(b, "timeText", "", {300, 40}, {0, -44}, UIStyle::kSmallSize, FontStyle::Regular,
                                 UIStyle::kTextMuted);
    // Starts hidden because the note below stands at the same position, and both showing would
    // overlap.
    timer->gameObject()->SetActive(false);
    panel->timeText = timer->SelfRef<engine::Text>();
    UIStyle::Label(b, "note", "Energy never runs out", {480, 40}, {0, -44}, UIStyle::kSmallSize, FontStyle::Regular,
                   UIStyle::kTextMuted);

    // The video and cash buttons differ only in the index they pass, 0 here and 1 for cash.
    wire(UIStyle::MakeButton(b, "videoBtn", "Refill  \u25b6 Video", UIStyle::ButtonKind::Gold,
                             {440, UIStyle::kButtonHeight}, {0, -138}),
         [](LifeShop& p) { p.BuyClick(0); });
    wire(UIStyle::MakeButton(b, "coinBtn", "Refill with cash", UIStyle::ButtonKind::Primary,
                             {440, UIStyle::kButtonHeight}, {0, -250}),
         [](LifeShop& p) { p.BuyClick(1); });
    wire(UIStyle::MakeButton(b, "coinShopBtn", "Get more cash", UIStyle::ButtonKind::Link, {320, 56}, {0, -346}),
         [](LifeShop& p) { p.CoinShop(); });

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
