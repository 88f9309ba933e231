#pragma once
// The coin panel, reached from the coin counters of the menus and from the
// garage when the player lacks coins: 60 coins for each rewarded video
// watched to the end. The other screens' counters follow through
// MainSceneEvent::RefreshCoinLife.
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class CoinShop : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/CoinShopPanel";
  static constexpr const char* kVideoLabel = "video_get_coin_shop";
  static constexpr int kVideoCoin = 60;
  static void RegisterTemplate();

  engine::Ref<engine::GameObject> coinObj;
  engine::Ref<engine::Text> coinText;

  void RefreshUI() override { RefreseCoin(); }
  void RefreseCoin();
  // 0: coins for a video (the only offer).
  void BuyClick(int index);
  void CloseClick();
  void AndroidKeyBack() override { CloseClick(); }
};

}  // namespace tempodash
