/*
 * Keeps one car tile in step with the player's record and carries out its taps. Ownership,
 * selection and progress are read from PlayerLocalData, while the tile caches the selection in
 * IsSelect and the focus in IsCheck. A win by coins or videos first stores the ownership and then
 * calls Select, which stores the choice, takes the focus through BtnCheck and has the panel
 * deselect the other tiles. Star cars are granted during RefreshUI and are not selected by it. Ad
 * rewards arrive later through a main-thread queue, when the tile may already be gone.
 */
#include "progress/ThemeItem.h"

#include "ads/AdController.h"
#include "ads/OurGameAnalysis.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "net/Loom.h"
#include "progress/GarageCars.h"
#include "progress/ThemePanel.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {
void Sound(const char* name) { AudioManager::Instance()->PlaySound(name, true, false); }
}  // namespace

bool ThemeItem::IsUnlock() const { return PlayerLocalData::GetThemeUnlock(id); }

// The stored video part is a number of stars, not of videos: 20 player stars and two videos at
// three stars each give 26.
int ThemeItem::StarProgress() const { return PlayerLocalData::PlayerStar() + PlayerLocalData::GetThemeStarVideo(id); }

void ThemeItem::UnlockByStars() {
  // Reaching the exact count is enough. This grants the car without selecting it.
  if (unlockType == kStar && !IsUnlock() && StarProgress() >= unlockValue) PlayerLocalData::SetThemeUnlock(id, 1);
}

void ThemeItem::RefreshUI() {
  // Runs first so that the ownership checks below already see a car won by stars.
  UnlockByStars();
  IsSelect = PlayerLocalData::GetSelectTheme(id);
  if (GameObject* mark = selectBtn.Get()) {
    if (auto* image = mark->GetComponent<engine::Image>()) image->SetSprite(selectSp[IsSelect ? 1 : 0]);
    // This shows the mark on any owned car; UnlockUI at the end narrows it to the selected one, so
    // it has to come later.
    mark->SetActive(IsUnlock());
  }
  SetText(titleText, title);
  SetText(tipLine, tip);
  ShowSwatch();
  UnlockUI();
}

// Uses the car's selected paint, or the first of its list when none is selected. With no paint or
// no sprite for it, the image keeps what it shows.
void ThemeItem::ShowSwatch() {
  engine::Image* image = swatchImage.Get();
  if (!image) return;
  DataManager* dm = DataManager::Instance();
  const PaintPath* paint = dm ? dm->GetSelectPointListById(id) : nullptr;
  if (!paint) {
    auto* list = dm ? dm->GetPointListById(id) : nullptr;
    if (list && !list->empty()) paint = &list->front();
  }
  if (!paint) return;
  if (std::string sprite = GarageCars::SwatchSprite(paint->Paint()); !sprite.empty()) image->SetSprite(sprite);
}

// Relies on IsSelect being current, as it reads the field and not the record. Leaves at most one
// control visible in the tile's slot.
void ThemeItem::UnlockUI() {
  if (IsUnlock()) {
    SetActive(coinUnlcokBtn, false);
    SetActive(videoUnlockBtn, false);
    SetActive(selectBtn, IsSelect);
    SetActive(UseBtn, !IsSelect);
    if (starValueText.Get()) starValueText.Get()->gameObject()->SetActive(false);
    Setbg(bgSp[0]);
    return;
  }
  Setbg(bgSp[1]);
  SetActive(UseBtn, false);
  SetActive(selectBtn, false);
  // A kNoAction car borrows the coin button to show "Soon"; UnlockBtnClick ignores its tap because
  // the type is not kCoin. A chest car gets no control.
  SetActive(coinUnlcokBtn, unlockType == kCoin || unlockType == kNoAction);
  SetActive(videoUnlockBtn, unlockType == kVideo);
  if (engine::Text* stars = starValueText.Get()) stars->gameObject()->SetActive(unlockType == kStar);
  if (engine::Text* price = coinNumText.Get())
    price->SetText(unlockType == kCoin ? std::to_string(unlockValue) : "Soon");
  SetText(videoNumText, std::to_string(PlayerLocalData::GetThemeVideoTimes(id)) + "/" + std::to_string(unlockValue));
  SetText(starValueText, std::to_string(StarProgress()) + "/" + std::to_string(unlockValue));
}

void ThemeItem::BtnCheck() {
  Sound(MusicName::btn);
  // A tile already in focus stops here, so callers that need a redraw must ask for it themselves.
  if (IsCheck) return;
  ShowLight(true);
  ThemePanel* panel = root.Get();
  // Besides the light this clears IsCheck on the other tiles, without which they could not take
  // the focus again.
  if (panel) panel->HideOtherItemLight(id);
  UnlockUI();
  if (panel) panel->ShowUI(this);
}

void ThemeItem::Select(bool select) { SetSelected(select, true); }

void ThemeItem::SetSelected(bool select, bool sound) {
  if (sound) Sound(MusicName::btn);
  // The field changes even for a locked car, but the record does not, which is why CanUse tests
  // both.
  IsSelect = select;
  if (!IsUnlock()) return;
  SetActive(selectBtn, select);
  SetActive(UseBtn, !select);
  // Stored before the panel is called, because RefreshStage reads the selection from the record.
  PlayerLocalData::SetSelectTheme(id, select ? 1 : 0);
  // Deselecting ends here. CancelOtherItemSelect calls back into this method with false, so the
  // two do not recurse.
  if (!select) return;
  BtnCheck();
  if (ThemePanel* panel = root.Get()) {
    panel->CancelOtherItemSelect(id);
    panel->RefreshStage();
  }
}

void ThemeItem::UnlockBtnClick(int type) {
  if (type == 0) {
    // Owned already (a second tap, a stale tile): nothing to pay for.
    if (IsUnlock() || unlockType != kCoin) return;
    if (PlayerLocalData::Coin() < unlockValue) {
      UIManager::Instance()->ShowPanel(UIType::COINSHOP, true);
      UIManager::Instance()->ShowTip(ThemePanel::kLackOfCash, 1.5f, false);
      return;
    }
    Sound(MusicName::pay);
    // With 500 coins and a price of 300, 200 remain. Ownership must be stored before Select, which
    // stops early on a locked car.
    PlayerLocalData::SetCoin(PlayerLocalData::Coin() - unlockValue);
    PlayerLocalData::SetThemeUnlock(id, 1);
    OurGameAnalysis::Event("coin_get_car", std::to_string(id));
    Select(true);
    // Needed when the tile already had the focus: BtnCheck then returns before its own UnlockUI.
    UnlockUI();
    if (ThemePanel* panel = root.Get()) panel->RefreshCoin();
    return;
  }
  if (type != 1 || IsUnlock() || unlockType != kVideo) return;
  Sound(MusicName::btn);
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("ThemeItem: no ad service, the video cannot play");
    return;
  }
  // The callback can outlive the tile, so it takes a checked reference and copies of the id and
  // the target.
  auto self = SelfRef<ThemeItem>();
  const int carId = id;
  const int needed = unlockValue;
  ads->_ShowRewardAd(
      [self, carId, needed](bool success, AdType) {
        if (!success) return;
        Loom::Current();
        Loom::QueueOnMainThread([self, carId, needed] {
          // Counted before the ownership check, so the task advances even if the car was won in
          // the meantime.
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          // The video was watched: it counts toward the car even when the garage has closed since.
          if (PlayerLocalData::GetThemeUnlock(carId)) return;
          const int watched = PlayerLocalData::GetThemeVideoTimes(carId) + 1;
          PlayerLocalData::SetThemeVideoTimes(carId, watched);
          ThemeItem* item = self.Get();
          // With a target of 3 and 2 on record, this video makes 3 and wins the car.
          if (watched >= needed) {
            Sound(MusicName::pay);
            PlayerLocalData::SetThemeUnlock(carId, 1);
            if (item) {
              item->Select(true);
            } else {
              // Without a tile there is no Select to call, so the choice is written directly: 1
              // for this car, 0 for the other ids.
              for (int other = 1; other <= 12; ++other) PlayerLocalData::SetSelectTheme(other, other == carId ? 1 : 0);
            }
          }
          if (item) {
            item->UnlockUI();
            if (ThemePanel* panel = item->root.Get()) panel->RefreshStage();
          }
        });
      },
      kVideoLabel, std::to_string(id));
}

// IsCheck and the light change together; BtnCheck depends on the flag.
void ThemeItem::ShowLight(bool show) {
  IsCheck = show;
  if (engine::Image* light = lightImage.Get()) light->gameObject()->SetActive(show);
}

void ThemeItem::Setbg(const std::string& sp) {
  if (engine::Image* bg = bg2Image.Get()) {
    // The layout gives both states the same sprite, so it is the colour that tells them apart.
    bg->SetSprite(sp);
    // Owned cars are edged in teal, the ones still to win in grey.
    bg->SetColor(IsUnlock() ? glm::vec4(UIStyle::kTeal.r, UIStyle::kTeal.g, UIStyle::kTeal.b, 0.7f)
                            : UIStyle::kSecondary);
  }
}

}  // namespace tempodash
