/*
 * Draws one prize each time the chest panel refreshes and hands it over only after a reward video
 * succeeds. RefreshUI settles the kind and stores it in rewardsType, with carId and the paint
 * fields beside it; getRewards later pays from those same fields, so nothing may redraw them in
 * between. Three members guard the payout: opening_ numbers the refreshes, isWatch marks a prize
 * as paid and closed_ marks the panel as dismissed. Together they keep a late video result from
 * paying for another chest or paying twice.
 */
#include "progress/ChestRewards.h"

#include <algorithm>
#include <string>

#include "ads/AdController.h"
#include "ads/OurGameAnalysis.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "net/Loom.h"
#include "progress/RewardArt.h"
#include "ui/DelayToInvoke.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {

// Shuffles the bag by drawing from it until it is empty, then takes one entry
// at a random place.
template <typename T, typename Same>
T DrawFromBag(std::vector<T> bag, Same same) {
  // The bag is a private copy and must not be empty, since the final draw needs at least one entry
  // to index.
  std::vector<T> shuffled;
  shuffled.reserve(bag.size());
  while (!bag.empty()) {
    const T picked = bag[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bag.size())))];
    shuffled.push_back(picked);
    // Erases the first entry equal to the pick, not necessarily the one drawn; equal entries are
    // interchangeable, so the proportions stay right.
    bag.erase(std::find_if(bag.begin(), bag.end(), [&](const T& e) { return same(e, picked); }));
  }
  return shuffled[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shuffled.size())))];
}

}  // namespace

// Each weight is a number of entries in the bag: weights of 3 and 1 make a paint come up 3 times
// in 4. A negative weight counts as 0, and if both are 0 the answer is cash.
ChestRewardsType ChestRewards::typeWeightCacl(const std::array<int, 2>& weights) {
  std::vector<ChestRewardsType> bag;
  bag.insert(bag.end(), static_cast<size_t>(std::max(weights[0], 0)), ChestRewardsType::Paint);
  bag.insert(bag.end(), static_cast<size_t>(std::max(weights[1], 0)), ChestRewardsType::Cash);
  if (bag.empty()) return ChestRewardsType::Cash;
  return DrawFromBag(std::move(bag), [](ChestRewardsType a, ChestRewardsType b) { return a == b; });
}

// Five entries for each id give even odds: two ids make a bag of 10 and 5 chances in 10 each. The
// list must not be empty; RefreshUI checks that before calling.
int ChestRewards::catIdWeightCacl(const std::vector<int>& ids) {
  if (ids.size() == 1) return ids.front();
  std::vector<int> bag;
  for (int id : ids) bag.insert(bag.end(), 5, id);
  return DrawFromBag(std::move(bag), [](int a, int b) { return a == b; });
}

// Even odds as for the cars, with entries told apart by Id alone. This list must not be empty
// either.
PaintData ChestRewards::paintDataWeightCacl(const std::vector<PaintData>& list) {
  if (list.size() == 1) return list.front();
  std::vector<PaintData> bag;
  for (const PaintData& p : list) bag.insert(bag.end(), 5, p);
  return DrawFromBag(std::move(bag), [](const PaintData& a, const PaintData& b) { return a.Id() == b.Id(); });
}

void ChestRewards::RefreshUI() {
  // Delayed steps of an earlier cash payout could still be waiting, and their CloseClick would
  // shut the chest now being opened.
  StopAllCoroutines();
  ++opening_;
  closed_ = false;
  isWatch = false;
  RefreshCoin();
  std::vector<int> candidates;
  for (int id : GameConfig::CarThemeIds)
    if (!PlayerLocalData::GetThemeUnlock(id)) candidates.push_back(id);
  const int n = PlayerLocalData::PlayerFinishBoxCount();
  // A car comes on counts 0, 1, 3, 6, 9 and so on, as long as one is still locked; after that
  // these chests use the weighted draw like the others.
  if ((n == 1 || n % 3 == 0) && !candidates.empty()) {
    carId = catIdWeightCacl(candidates);
    rewardsType = ChestRewardsType::Car;
    ShowKind(ChestRewardsType::Car);
    if (GameObject* car = carImage.Get()) RewardArt::ShowCar(car, carIcon[static_cast<size_t>(CarIconIndex(carId))]);
    if (engine::Text* t = prizeText.Get()) t->SetText("Car " + std::to_string(carId));
    engine::Log::Debug("宝箱奖励: 车 " + std::to_string(carId));
    return;
  }
  rewardsType = typeWeightCacl(GameConfig::ChestRewardsWeight);
  if (rewardsType == ChestRewardsType::Paint) {
    std::vector<PaintData> pool = DataManager::Instance()->GetPointListByAllLock();
    if (!pool.empty()) {
      DrawPaint(pool);
      return;
    }
    // Every chest paint is owned already: the chest gives cash.
    rewardsType = ChestRewardsType::Cash;
  }
  ShowKind(ChestRewardsType::Cash);
  if (engine::Text* t = prizeText.Get()) t->SetText(std::to_string(kCash) + " cash");
  engine::Log::Debug("宝箱奖励: 金币 " + std::to_string(kCash));
}

void ChestRewards::DrawPaint(const std::vector<PaintData>& pool) {
  ShowKind(ChestRewardsType::Paint);
  paintData = paintDataWeightCacl(pool);
  // The prize is the last paint in the drawn entry, and paintId is its index: 2 for a list of
  // three. The entry needs at least one paint for back() to be valid.
  paintId = static_cast<int32_t>(paintData.Paint().size()) - 1;
  paintPath = paintData.Paint().back();
  carId = paintData.Id();
  if (GameObject* image = paintImage.Get()) {
    // The paint's icon: a swatch of its colour under the icon's own name.
    engine::Sprites::Register({paintPath.Icon(), {64, 64}, {0, 0, 0, 0}, engine::SpriteShape::Circle, 32});
    if (auto* swatch = image->GetComponent<engine::Image>()) {
      swatch->SetSprite(paintPath.Icon());
      swatch->SetColor(RewardArt::PaintColour(paintPath.Color()));
    }
    if (GameObject* car = image->childCount() > 0 ? image->GetChild(0) : nullptr)
      RewardArt::ShowCarInPaint(car, carId, RewardArt::PaintColour(paintPath.Color()));
  }
  if (engine::Text* t = prizeText.Get()) t->SetText("Car " + std::to_string(carId) + " in " + paintPath.Color());
  engine::Log::Debug("宝箱奖励: 车 " + std::to_string(carId) + " 的涂装 " + paintPath.Color());
}

void ChestRewards::ShowKind(ChestRewardsType kind) {
  // Titles are matched by the number behind the kind, so the title array must keep the order of
  // ChestRewardsType.
  for (size_t i = 0; i < title.size(); ++i) SetActive(title[i], static_cast<size_t>(kind) == i);
  SetActive(carImage, kind == ChestRewardsType::Car);
  SetActive(paintImage, kind == ChestRewardsType::Paint);
  SetActive(cashImage, kind == ChestRewardsType::Cash);
}

void ChestRewards::OnWatchBtnClick() {
  if (closed_ || isWatch) return;
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  AdController* ads = AdController::Instance();
  if (!ads) {
    engine::Log::Warning("ChestRewards: no ad service, the video cannot play");
    return;
  }
  // Remembered by value so that the result can be matched to the chest the video was started for.
  // The check is made inside the queued function, because the panel can close or refresh before
  // that function runs.
  const int opening = opening_;
  auto self = SelfRef<ChestRewards>();
  ads->_ShowRewardAd(
      [self, opening](bool success, AdType) {
        Loom::Current();  // the reward is handed over on the main thread
        Loom::QueueOnMainThread([self, opening, success] {
          ChestRewards* p = self.Get();
          // A prize for a chest the player already left is not given.
          if (!success || !p || p->opening_ != opening || p->closed_ || p->isWatch) return;
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          // Must be set before getRewards, because the CloseClick in there posts isWatch to tell
          // listeners that the prize was taken.
          p->isWatch = true;
          p->getRewards();
          UIManager::Instance()->ShowTip(kGiftTip, 2.0f, false);
        });
      },
      kVideoLabel, "");
}

void ChestRewards::getRewards() {
  switch (rewardsType) {
    case ChestRewardsType::Cash:
      OurGameAnalysis::Event("video_get_chestRewards_cash");
      // The cash is stored at once and only its display waits: coins fly after 0.5 s, then at 1.5
      // s the total is refreshed and the panel closes. Leaving early therefore does not lose the
      // money.
      PlayerLocalData::SetCoin(PlayerLocalData::Coin() + kCash);
      StartCoroutine(DelayToInvoke::DelayToInvokeDo(
          [this] { RewardArt::FlyCoins(gameObject(), cashImage.Get(), coinObj.Get()); }, 0.5f));
      StartCoroutine(DelayToInvoke::DelayToInvokeDo(
          [this] {
            RefreshCoin();
            EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
            CloseClick();
          },
          1.5f));
      return;
    case ChestRewardsType::Paint:
      OurGameAnalysis::Event("video_get_chestRewards_paint");
      GrantPaint();
      CloseClick();
      return;
    case ChestRewardsType::Car:
      OurGameAnalysis::Event("video_get_chestRewards_car");
      GrantCar();
      CloseClick();
      return;
  }
}

void ChestRewards::GrantPaint() {
  DataManager* catalogue = DataManager::Instance();
  std::vector<PaintPath>* paints = catalogue->GetPointListById(carId);
  if (!paints) {
    engine::Log::Error("ChestRewards: car " + std::to_string(carId) + " has no paint list");
    return;
  }
  for (PaintPath& p : *paints) {
    // The won paint is found by colour and becomes the car's only selected one. Other paints lose
    // their selection but keep their unlock state.
    const bool drawn = p.Color() == paintPath.Color();
    if (drawn) p.SetUnlock(true);
    p.SetIsSelect(drawn);
  }
  catalogue->UpadtePointList(PaintData(carId, *paints));
}

void ChestRewards::GrantCar() {
  // The next run takes the first selected car, so the new car must be the only one.
  if (GameManager* run = GameManager::Instance())
    if (run->carControler) PlayerLocalData::SetSelectTheme(run->carControler->CarID, 0);
  for (int id : PlayerLocalData::GetSelectThemes())
    if (id != carId) PlayerLocalData::SetSelectTheme(id, 0);
  // Unlocked before it is selected, so the car is not recorded as selected while still locked.
  PlayerLocalData::SetThemeUnlock(carId, 1);
  PlayerLocalData::SetSelectTheme(carId, 1);
}

void ChestRewards::CloseClick() {
  // A tap and the delayed close after a cash prize can both arrive here; only the first hides the
  // panel and posts OverShowBottom.
  if (closed_) return;
  closed_ = true;
  UIManager::Instance()->HidePanel(UIType::CHESTREWARDS, true);
  EventManager<MainSceneEvent, bool>::PostNotification(MainSceneEvent::OverShowBottom, this, isWatch);
}

void ChestRewards::RefreshCoin() {
  if (engine::Text* t = coinText.Get()) t->SetText(NumberFormat::Thousands(PlayerLocalData::Coin()));
}

}  // namespace tempodash
