#pragma once
// The energy panel. Energy is unlimited, so the panel shows "Max" and answers
// both of its offers (a video, coins) with "Energy is full." without taking
// or giving anything; it also leads to the coin panel. Its coin counter
// follows MainSceneEvent::RefreshCoinLife.
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class LifeShop : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/LifeShopPanel";
  static void RegisterTemplate();

  engine::Ref<engine::Text> lifeText, coinText, timeText;

  void RefreshUI() override;
  void RefreshLife();
  void RefreshCoin();
  // 0: energy for a video, 1: energy for coins.
  void BuyClick(int index);
  void CoinShop();
  void CloseClick();
  void AndroidKeyBack() override { CloseClick(); }
  void OnEnable() override;
  void Update() override;

 private:
  void ShowCoins();
  bool subscribed_ = false;
};

}  // namespace tempodash
