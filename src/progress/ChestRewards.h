#pragma once
// The prize of a chest, opened over the results panel when its chest bar
// fills. Each opening draws one prize: a car the player does not own yet (on
// the first chest and on every third), otherwise a paint that only chests
// give (60 %) or 120 cash (40 %). The prize is the player's only for a
// rewarded video. Closing the panel, with the prize or without it, hands
// control back to the results panel through MainSceneEvent::OverShowBottom,
// once per opening.
//
// When a paint is drawn but no chest paint is left locked, the chest gives
// cash instead: a prize is always something the player can still win.
#include <array>
#include <cstdint>
#include <vector>

#include "data/PaintData.h"
#include "data/PaintPath.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

enum class ChestRewardsType : int32_t { Car = 0, Paint = 1, Cash = 2 };

class ChestRewards : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/ChestRewards";
  static constexpr const char* kVideoLabel = "video_get_chestRewards";
  static constexpr const char* kGiftTip = "Got the gift !";
  static constexpr int kCash = 120;
  static void RegisterTemplate();

  ChestRewardsType rewardsType = ChestRewardsType::Cash;
  // The car title, the paint title, the cash title.
  std::array<engine::Ref<engine::GameObject>, 3> title;
  // What each chest car looks like, in the order of GameConfig::CarThemeIds
  // (see CarIconIndex): the car id the icon shows.
  std::array<int, 11> carIcon{};
  engine::Ref<engine::GameObject> paintIcon;
  engine::Ref<engine::GameObject> paintImage, carImage, cashImage, coinObj;
  engine::Ref<engine::Text> coinText, prizeText;
  int32_t carId = 0;
  int32_t paintId = 0;
  PaintData paintData;
  PaintPath paintPath;
  bool isWatch = false;

  // Entry of carIcon for car `carId` (car 5 has none).
  static int CarIconIndex(int carId) { return carId <= 5 ? carId - 1 : carId - 2; }

  void RefreshUI() override;
  void OnWatchBtnClick();
  void CloseClick();
  void getRewards();
  void AndroidKeyBack() override { CloseClick(); }

  // The weighted draws: a bag of entries, shuffled, one taken at random.
  static ChestRewardsType typeWeightCacl(const std::array<int, 2>& weights);
  static int catIdWeightCacl(const std::vector<int>& ids);
  static PaintData paintDataWeightCacl(const std::vector<PaintData>& list);

 private:
  void ShowKind(ChestRewardsType kind);
  void DrawPaint(const std::vector<PaintData>& pool);
  void GrantCar();
  void GrantPaint();
  void RefreshCoin();
  int opening_ = 0;
  bool closed_ = true;
};

}  // namespace tempodash
