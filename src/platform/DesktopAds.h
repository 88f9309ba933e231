#pragma once
// The desktop's ad sources: the stand-ins of the two ad networks' SDKs,
// installed in the engine before the services root starts them, and the
// stand-in of the house ad on its own child of the services root, handed to
// the mediation.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tempodash {

class AdController;
class DesktopAdNetwork;
class DesktopPrimaryAdSdk;
class DesktopSecondAdSdk;

class DesktopAds {
 public:
  static constexpr float kHouseVideoSeconds = 5.0f;

  struct Networks {
    DesktopPrimaryAdSdk* primary = nullptr;
    DesktopSecondAdSdk* second = nullptr;
  };
  // `overlay`: a shown ad appears on screen and the player closes it (only
  // with a window: without one the ads play out on the clock by themselves).
  static Networks InstallNetworks(engine::Engine& engine, bool overlay);
  static DesktopAdNetwork* InstallHouseAd(AdController& ads, engine::GameObject* root);
};

}  // namespace tempodash
