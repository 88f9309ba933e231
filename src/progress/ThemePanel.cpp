/*
 * Connects the garage's tiles, its stage and the player's record. A tile tap arrives at ShowUI,
 * which makes that tile curItem, places its car and paint on the stage and fills the paint tiles;
 * RefreshStage then picks the rule line and the one action that fits. The stage buttons act on
 * curItem and mostly pass the work to the tile, which calls back into the panel to clear the other
 * tiles. RefreshUI rebuilds all of this from the record, and Update keeps the flat swatch in step
 * with the model.
 */
#include "progress/ThemePanel.h"

#include "ads/AdController.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/DataManager.h"
#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "level/CarScriptable.h"
#include "level/CarTemplates.h"
#include "menus/MainRoleTouch.h"
#include "net/Loom.h"
#include "progress/GarageCars.h"
#include "progress/GarageStage.h"
#include "progress/PaintItem.h"
#include "progress/ThemeItem.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {
// `path` ("Car3/Body") below any depth of `root`: the model's "Car" + id sits
// under the car's rigidbody.
GameObject* FindDescendant(GameObject& root, const std::string& path) {
  // Tries the path from this node, then goes depth first through the children; the first match
  // wins, and null means no match in the subtree.
  if (GameObject* found = root.FindChild(path)) return found;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (GameObject* found = FindDescendant(*root.GetChild(i), path)) return found;
  return nullptr;
}
}  // namespace

void ThemePanel::OnEnable() { Subscribe(); }

void ThemePanel::Subscribe() {
  // OnEnable and RefreshUI both come here, in whichever order; the flag keeps the listener from
  // being added twice.
  if (subscribed_) return;
  subscribed_ = true;
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RefreshCoinLife, this,
                                            [this](engine::Component*) { RefreshCoin(); });
}

void ThemePanel::RefreshUI() {
  Subscribe();
  // Expects at least one selected car on record, as front() needs a non-empty list. It puts that
  // car on the stage even when the tile in focus does not change, in which case ShowUI would
  // return early.
  ChangeCar(PlayerLocalData::GetSelectThemes().front());
  RefreshItems();
  RefreshCoin();
  RefreshLife();
  // Applies the stored page again, so the tab the player left open is the one that shows.
  OnPageClick(page);
  RefreshStage();
  if (MainRoleTouch* turntable = mainRole.Get()) turntable->ResetRole();
  RefreshFlat();
}

void ThemePanel::RefreshFlat() {
  // The swatch stands in for the model only where no renderer draws it.
  const bool shown = stage.Get() && stage->Shown();
  // Equal values mean the swatch is in the wrong state, since it must be the opposite of the
  // model. SetActive is thus called just on a change, which matters because Update runs this every
  // frame. Without a stage, shown is false and the swatch appears.
  if (GameObject* flat = stageFlat.Get(); flat && flat->activeSelf() == shown) flat->SetActive(!shown);
}

void ThemePanel::Update() {
  RefreshFlat();
  // Energy is unlimited: its refill timer never shows.
  if (engine::Text* t = timeText.Get())
    if (t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
}

// Skips references whose tile is gone; null when no tile has the id.
ThemeItem* ThemePanel::ItemById(int id) const {
  for (const auto& ref : items)
    if (ThemeItem* item = ref.Get(); item && item->id == id) return item;
  return nullptr;
}

void ThemePanel::RefreshItems() {
  for (const auto& ref : items) {
    ThemeItem* item = ref.Get();
    if (!item) continue;
    if (PlayerLocalData::GetSelectTheme(item->id)) {
      // This also gives the tile the focus and writes 0 for the other owned cars. If the record
      // marked two owned cars, the first in tile order would keep the selection, as the later one
      // reads as unselected when its turn comes.
      item->SetSelected(true, false);
      // Called here as well because ShowUI, reached through SetSelected, returns early for a tile
      // already in focus and would leave the paints stale.
      RefreshPaintItems(item->id);
    } else {
      item->SetSelected(false, false);
    }
    // Comes after the selection is settled, because it reads the selection back from the record.
    item->RefreshUI();
  }
}

// The paint tiles are a fixed set that is refilled per car. With six tiles and four paints, 0 to 3
// are filled and 4 and 5 hidden; paints beyond the last tile are not shown. Without data all tiles
// are hidden.
void ThemePanel::RefreshPaintItems(int carId) {
  DataManager* dm = DataManager::Instance();
  std::vector<PaintPath>* list = dm ? dm->GetPointListById(carId) : nullptr;
  const size_t count = list ? list->size() : 0;
  for (size_t i = 0; i < paintItems.size(); ++i) {
    PaintItem* tile = paintItems[i].Get();
    if (!tile) continue;
    tile->gameObject()->SetActive(i < count);
    if (i < count) tile->init(carId, (*list)[i], static_cast<int>(i));
  }
}

void ThemePanel::ShowUI(ThemeItem* item) {
  // The same tile again changes nothing, so code that altered the car's state must call
  // RefreshStage itself.
  if (!item || curItem.Get() == item) return;
  // Set before RefreshStage below, which works on curItem.
  curItem = item->SelfRef<ThemeItem>();
  if (engine::Text* tip = tipText.Get()) {
    // The badge is the tip text's parent, so hiding it hides icon and text together.
    GameObject* badge = tip->gameObject()->parent();
    if (item->tip.empty()) {
      if (badge) badge->SetActive(false);
    } else {
      if (badge) {
        badge->SetActive(true);
        if (auto* icon = badge->FindChild("icon"))
          if (auto* image = icon->GetComponent<engine::Image>()) {
            // The icon is picked by a word in the perk text, tested in this order, so "Score" wins
            // over "Cash". A text with none of the three words leaves the icon as it was.
            if (item->tip.find("Score") != std::string::npos) image->SetSprite(themeSp[1]);
            else if (item->tip.find("Cash") != std::string::npos) image->SetSprite(themeSp[2]);
            else if (item->tip.find("Shield") != std::string::npos) image->SetSprite(themeSp[0]);
          }
      }
      tip->SetText(item->tip);
    }
  }
  ChangeCar(item->id);
  RefreshPaintItems(item->id);
  RefreshStage();
}

void ThemePanel::ChangeCar(int id) {
  engine::Log::Debug("车库: 换车 " + std::to_string(id));
  const GarageCar* car = GarageCars::Find(id);
  SetText(stageName, car ? car->title : "");
  // An unknown id becomes 0 and the stage is asked for car 0. The model references are cleared
  // first, so they cannot point at the previous car if no model comes back.
  carIntanId = car ? id : 0;
  carIntan = {};
  CarBody = {};
  if (GarageStage* model = stage.Get()) {
    GameObject* shown = model->PlaceCar(car ? id : 0);
    if (shown) {
      carIntan = shown->SelfRef();
      if (GameObject* body = FindDescendant(*shown, "Car" + std::to_string(id) + "/Body")) CarBody = body->SelfRef();
    }
  }
  DataManager* dm = DataManager::Instance();
  PaintPath* paint = dm ? dm->GetSelectPointListById(id) : nullptr;
  // A car with no paint chosen yet wears its first one.
  if (!paint)
    if (std::vector<PaintPath>* list = dm ? dm->GetPointListById(id) : nullptr; list && !list->empty())
      paint = &list->front();
  // Has to follow the placement above, as the paint goes onto carIntan under carIntanId.
  if (paint) ChangeCarTxture(*paint);
}

void ThemePanel::ChangeCarTxture(const PaintPath& paint) {
  engine::Log::Debug("车库: 换漆 " + paint.Texture());
  carPaintSprite = paint.Paint();
  if (GameObject* model = carIntan.Get()) PaintRule::ApplyPaint(*model, carIntanId, paint);
  if (engine::Image* swatch = stageSwatch.Get())
    if (std::string sprite = GarageCars::SwatchSprite(paint.Paint()); !sprite.empty()) swatch->SetSprite(sprite);
}

// ShowLight(false) also clears the tile's IsCheck, which lets its next tap take the focus.
void ThemePanel::HideOtherItemLight(int id) {
  for (const auto& ref : items)
    if (ThemeItem* item = ref.Get(); item && item->id != id) item->ShowLight(false);
}

// Owned tiles get 0 written to the record, which keeps a single car selected. Locked tiles just
// drop their own flag.
void ThemePanel::CancelOtherItemSelect(int id) {
  for (const auto& ref : items)
    if (ThemeItem* item = ref.Get(); item && item->id != id) item->SetSelected(false, false);
}

void ThemePanel::HideOtherPaintItemLight(int id) {
  for (const auto& ref : paintItems)
    if (PaintItem* item = ref.Get(); item && item->id != id) item->ShowLight(false);
}

void ThemePanel::CancelOtherPaintItemSelect(int id) {
  for (const auto& ref : paintItems)
    if (PaintItem* item = ref.Get(); item && item->id != id) item->SetSelected(false, false);
}

// For star cars not yet owned. Cars won by a number of videos go through CarVideoBtnClick and the
// tile instead.
void ThemePanel::VideoBtnClick() {
  ThemeItem* item = curItem.Get();
  if (!item || item->unlockType != ThemeItem::kStar || item->IsUnlock()) return;
  PlayClick();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("ThemePanel: no ad service, the video cannot play");
    return;
  }
  // The ad may end after the garage has closed, so the callback holds a checked reference and its
  // own copies of the numbers.
  auto tile = item->SelfRef<ThemeItem>();
  const int carId = item->id;
  const int needed = item->unlockValue;
  ads->_ShowRewardAd(
      [tile, carId, needed](bool success, AdType) {
        if (!success) return;
        Loom::Current();
        Loom::QueueOnMainThread([tile, carId, needed] {
          // The task is credited before the ownership check, so a watched video counts even if the
          // car is already owned.
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          if (PlayerLocalData::GetThemeUnlock(carId)) return;
          const int bonus = PlayerLocalData::GetThemeStarVideo(carId) + ThemeItem::kStarsPerVideo;
          PlayerLocalData::SetThemeStarVideo(carId, bonus);
          ThemeItem* car = tile.Get();
          // Say 50 stars are needed and the player has 45: the first video gives 45 + 3 = 48 and
          // the car stays locked, the second gives 45 + 6 = 51 and wins it.
          if (PlayerLocalData::PlayerStar() + bonus >= needed) {
            AudioManager::Instance()->PlaySound(MusicName::pay, true, false);
            // Must precede Select, which does not store the choice of a locked car.
            PlayerLocalData::SetThemeUnlock(carId, 1);
            if (car) {
              car->Select(true);
            } else {
              // With the tile gone, the selection is written straight to the record, one car on
              // and the others off.
              for (int id = 1; id <= GarageCars::kCount; ++id) PlayerLocalData::SetSelectTheme(id, id == carId ? 1 : 0);
            }
          }
          if (car) {
            // Runs after a video that did not win the car too, so the star count moves on both the
            // tile and the stage.
            car->UnlockUI();
            if (ThemePanel* panel = car->root.Get()) panel->RefreshStage();
          }
        });
      },
      "", "");
}

void ThemePanel::CoinBtnUnlockClick() {
  ThemeItem* item = curItem.Get();
  if (!item) return;
  // The tile checks the type, the ownership and the price, and does the paying.
  item->UnlockBtnClick(0);
  item->RefreshUI();
  ShowUI(item);
  RefreshCoin();
  // This is what swaps the buy button for the in-use mark; ShowUI above returns early for the tile
  // already in focus.
  RefreshStage();
}

void ThemePanel::CarVideoBtnClick() {
  if (ThemeItem* item = curItem.Get()) item->UnlockBtnClick(1);
}

void ThemePanel::UseBtnClick() {
  // The ownership test keeps a locked tile from setting its selection flag.
  if (ThemeItem* item = curItem.Get(); item && item->IsUnlock()) item->Select(true);
}

void ThemePanel::CoinBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::COINSHOP, true);
}

void ThemePanel::LifeBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::LIFESHOP, true);
}

void ThemePanel::OnPageClick(int type) {
  // Anything but 0 opens the paints page.
  page = type == 0 ? 0 : 1;
  // The open page's button is disabled, so just the other tab can be tapped.
  if (engine::Button* b = carBtn.Get()) b->SetInteractable(page != 0);
  if (engine::Button* b = paintBtn.Get()) b->SetInteractable(page == 0);
  // The open page's tab is lit; the other one waits in the house's quiet colour.
  auto look = [](engine::Button* b, bool open) {
    if (!b) return;
    if (auto* body = b->gameObject()->GetComponent<engine::Image>())
      body->SetColor(UIStyle::ButtonColor(open ? UIStyle::ButtonKind::Primary : UIStyle::ButtonKind::Secondary));
    if (auto* label = b->gameObject()->FindChild("Text"))
      label->GetComponent<engine::Text>()->SetColor(open ? glm::vec4(0.05f, 0.07f, 0.14f, 1.0f) : UIStyle::kText);
  };
  look(carBtn.Get(), page == 0);
  look(paintBtn.Get(), page != 0);
  SetActive(carPage, page == 0);
  SetActive(paintPage, page != 0);
}

void ThemePanel::RefreshCoin() { SetText(coinText, NumberFormat::Thousands(PlayerLocalData::Coin())); }

void ThemePanel::RefreshLife() {
  SetText(lifeText, "Max");
  // The post also reaches this panel's own listener, which refreshes the coins. It must not call
  // RefreshLife, or the two would loop.
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

void ThemePanel::RefreshStage() {
  ThemeItem* item = curItem.Get();
  // The five parts share one slot on the stage, so all are hidden before at most one is shown.
  // Without a focused car nothing follows and the rule line keeps its text.
  for (auto* part : {&stageUse, &stageInUse, &stageCoin, &stageVideo, &stageStarVideo}) SetActive(*part, false);
  if (!item) return;
  const std::string value = std::to_string(item->unlockValue);
  if (item->IsUnlock()) {
    // Read from the record, so callers must store a selection before they refresh the stage.
    const bool inUse = PlayerLocalData::GetSelectTheme(item->id);
    SetText(stageRule, inUse ? "Driving your runs" : "Yours: take it for a spin");
    SetActive(inUse ? stageInUse : stageUse, true);
    return;
  }
  switch (item->unlockType) {
    case ThemeItem::kCoin:
      SetText(stageRule, "Unlock for " + NumberFormat::Thousands(item->unlockValue) + " cash");
      SetActive(stageCoin, true);
      if (GameObject* b = stageCoin.Get())
        if (auto* label = b->FindChild("Text"))
          label->GetComponent<engine::Text>()->SetText("Unlock  " + NumberFormat::Thousands(item->unlockValue));
      break;
    case ThemeItem::kVideo:
      // With 1 of 3 videos watched the line reads "Watch 3 videos  (1/3)".
      SetText(stageRule, "Watch " + value + " videos  (" +
                             std::to_string(PlayerLocalData::GetThemeVideoTimes(item->id)) + "/" + value + ")");
      SetActive(stageVideo, true);
      break;
    case ThemeItem::kStar:
      SetText(stageRule, "Collect " + value + " stars  (" + std::to_string(item->StarProgress()) + "/" + value + ")");
      SetActive(stageStarVideo, true);
      break;
    // Chest cars and those still to come get a rule line and no button.
    case ThemeItem::kChest: SetText(stageRule, "Found in chests"); break;
    default: SetText(stageRule, "Coming soon"); break;
  }
}

void ThemePanel::CloseClick() {
  UIManager::Instance()->HidePanel(UIType::THEME_MAIN, false);
  UIManager::Instance()->ShowPanel(UIType::MAIN, false);
}

}  // namespace tempodash
