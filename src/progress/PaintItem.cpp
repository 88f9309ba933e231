/*
 * Runs one paint tile: it copies a paint record into the tile, previews the paint on the car, and
 * stores a choice or a paint won by video. Previewing only moves the light and changes the car's
 * look, while choosing also rewrites the car's paint list. The tile reaches its sibling tiles
 * through the panel in root, so that one light and one selection remain. init or RefreshUI must
 * run first, since the other methods rely on the car id, index and ownership set there.
 */
#include "progress/PaintItem.h"

#include <cctype>

#include "ads/AdController.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/DataManager.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "net/Loom.h"
#include "progress/GarageCars.h"
#include "progress/ThemePanel.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {

// Marks paint `index` of car `carId` selected (and owned when asked), clears
// the others' marks and stores the whole list. False when the car or the
// paint is not in the list.
bool StorePaint(int carId, int index, bool unlockIt) {
  // The list is edited in place and then handed back whole. Ownership is not checked here, so
  // callers must not pass an unowned paint unless they also unlock it.
  DataManager* dm = DataManager::Instance();
  std::vector<PaintPath>* list = dm ? dm->GetPointListById(carId) : nullptr;
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return false;
  // All marks are cleared before the chosen one is set, which leaves exactly one selected paint
  // even if the stored list had several or none.
  for (PaintPath& paint : *list) paint.SetIsSelect(false);
  PaintPath& chosen = (*list)[static_cast<size_t>(index)];
  if (unlockIt) chosen.SetUnlock(true);
  chosen.SetIsSelect(true);
  dm->UpadtePointList(PaintData(carId, *list));
  return true;
}
}  // namespace

// Any text other than "ad" or "chest", including an empty one, counts as free. This is only how
// the paint is won; whether it is owned is the separate unlock flag.
int PaintItem::UnlockTypeOf(const std::string& text) {
  if (text == "ad") return kVideo;
  if (text == "chest") return kChest;
  return kFree;
}

void PaintItem::init(int car, const PaintPath& data, int index) {
  carId = car;
  RefreshUI(index, data);
}

void PaintItem::RefreshUI(int index, const PaintPath& data) {
  id = index;
  paintPath = data;
  IsSelect = data.IsSelect();
  unlock = data.Unlock();
  unlockType = UnlockTypeOf(data.UnlockType());
  // Showing the stored choice again is not a new choice: nothing is stored.
  ShowLight(false);
  if (IsSelect) {
    ShowLight(true);
    if (ThemePanel* panel = root.Get()) {
      panel->HideOtherPaintItemLight(id);
      panel->ChangeCarTxture(paintPath);
    }
  }
  // An empty sprite name means no swatch could be made, and the tile then keeps the picture it
  // had.
  if (engine::Image* swatch = paintImage.Get())
    if (std::string sprite = GarageCars::SwatchSprite(data.Paint()); !sprite.empty()) swatch->SetSprite(sprite);
  if (engine::Text* name = titleText.Get()) {
    std::string label = data.Color();
    // Turns "red" into "Red". The cast to unsigned char is needed because toupper is undefined for
    // negative values, which a plain char can hold.
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    name->SetText(label);
  }
  if (GameObject* mark = selectBtn.Get()) {
    if (auto* image = mark->GetComponent<engine::Image>()) image->SetSprite(selectSp[IsSelect ? 1 : 0]);
    mark->SetActive(unlock);
  }
  // Runs last because it decides the buttons from unlock, IsSelect and unlockType, all set above.
  UnlockUI();
}

// An owned paint shows either the selected mark or the use button, never both. One not owned shows
// the chest tip or the video button by its type, and neither for a free type.
void PaintItem::UnlockUI() {
  SetActive(coinUnlcokBtn, false);
  SetActive(chestTip, false);
  if (unlock) {
    SetActive(videoUnlockBtn, false);
    SetActive(selectBtn, IsSelect);
    SetActive(UseBtn, !IsSelect);
    Setbg(bgSp[0]);
    return;
  }
  Setbg(bgSp[1]);
  SetActive(UseBtn, false);
  SetActive(selectBtn, false);
  SetActive(chestTip, unlockType == kChest);
  SetActive(videoUnlockBtn, unlockType == kVideo);
}

// Previews the paint without storing anything, so it also serves paints the player does not own.
void PaintItem::BtnCheck() {
  PlayClick();
  ShowLight(true);
  if (ThemePanel* panel = root.Get()) {
    panel->HideOtherPaintItemLight(id);
    panel->ChangeCarTxture(paintPath);
  }
  UnlockUI();
}

void PaintItem::Select(bool select) { SetSelected(select, true); }

void PaintItem::SetSelected(bool select, bool sound) {
  if (sound) PlayClick();
  // A paint the player does not own can be looked at, not chosen.
  if (select && !unlock) {
    BtnCheck();
    return;
  }
  IsSelect = select;
  if (unlock) {
    SetActive(selectBtn, select);
    SetActive(UseBtn, !select);
  }
  // A deselected tile stops here. Only the newly chosen tile writes the list, and that write
  // already clears the others' marks.
  if (!select) return;
  BtnCheck();
  if (ThemePanel* panel = root.Get()) panel->CancelOtherPaintItemSelect(id);
  StoreSelection(false);
}

void PaintItem::StoreSelection(bool unlockIt) {
  // The tile's own copy of the record follows only when the list accepted the change, so the two
  // stay in step.
  if (StorePaint(carId, id, unlockIt)) {
    paintPath.SetIsSelect(true);
    if (unlockIt) paintPath.SetUnlock(true);
  }
}

void PaintItem::UnlockBtnClick(int type) {
  if (type != kVideo || unlock) return;
  PlayClick();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("PaintItem: no ad service, the video cannot play");
    return;
  }
  auto self = SelfRef<PaintItem>();
  // Car and index are copied now because the tile may be refilled for another car while the video
  // plays.
  const int car = carId;
  const int index = id;
  ads->_ShowRewardAd(
      [self, car, index](bool success, AdType) {
        if (!success) return;
        Loom::Current();
        // The reward is handed to the main thread, where the paint list and the tile's objects are
        // then changed.
        Loom::QueueOnMainThread([self, car, index] {
          // The video counts towards the task before the paint is stored, so it counts even when
          // the paint is no longer in the list.
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          // The paint is the player's even if the garage moved on to another car meanwhile.
          if (!StorePaint(car, index, true)) return;
          PaintItem* item = self.Get();
          // If the video was for car 3 and the tile now shows car 5, car 3 keeps its new paint and
          // this tile is left alone.
          if (!item || item->carId != car || item->id != index) return;
          // Must be set before Select, which would otherwise treat the paint as not owned and only
          // preview it.
          item->unlock = true;
          item->paintPath.SetUnlock(true);
          item->Select(true);
          item->UnlockUI();
        });
      },
      kVideoLabel, std::to_string(carId));
}

void PaintItem::ShowLight(bool show) {
  IsCheck = show;
  if (engine::Image* light = lightImage.Get()) light->gameObject()->SetActive(show);
}

void PaintItem::Setbg(const std::string& sp) {
  if (engine::Image* bg = bg2Image.Get()) {
    bg->SetSprite(sp);
    // The tint follows the ownership flag, not the sprite passed in, so unlock must be current
    // before this is called.
    bg->SetColor(unlock ? glm::vec4(UIStyle::kTeal.r, UIStyle::kTeal.g, UIStyle::kTeal.b, 0.7f) : UIStyle::kSecondary);
  }
}

}  // namespace tempodash
