#pragma once
// The desktop's ad networks: the stand-ins of the two networks' SDKs,
// installed in the engine before the services root starts them. The house
// ads need no stand-in: their videos are the game's own.
namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tempodash {

class DesktopPrimaryAdSdk;
class DesktopSecondAdSdk;

class DesktopAds {
 public:
  struct Networks {
    DesktopPrimaryAdSdk* primary = nullptr;
    DesktopSecondAdSdk* second = nullptr;
  };
  // `overlay`: a shown ad appears on screen and the player closes it (only
  // with a window: without one the ads play out on the clock by themselves).
  static Networks InstallNetworks(engine::Engine& engine, bool overlay);
};

}  // namespace tempodash
