#pragma once
// The desktop's ad sources: stand-ins for the primary network, the second
// network and the house ad, each on its own child of the services root,
// handed to the mediation and asked to load the way the phone networks load
// at start-up. Nothing is shown on screen; an ad "plays" on the engine clock.
namespace engine {
class GameObject;
}

namespace tempodash {

class AdController;
class DesktopAdNetwork;

class DesktopAds {
 public:
  static constexpr float kNetworkLoadSeconds = 1.0f;
  static constexpr float kVideoSeconds = 3.0f;
  static constexpr float kHouseVideoSeconds = 5.0f;

  struct Networks {
    DesktopAdNetwork* primary = nullptr;
    DesktopAdNetwork* second = nullptr;
    DesktopAdNetwork* house = nullptr;
  };
  static Networks Install(AdController& ads, engine::GameObject* root);
};

}  // namespace tempodash
