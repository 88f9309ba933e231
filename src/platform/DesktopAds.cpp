#include "platform/DesktopAds.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "platform/DesktopSecondAdSdk.h"

namespace tempodash {

DesktopAds::Networks DesktopAds::InstallNetworks(engine::Engine& engine, bool overlay) {
  Networks n;
  n.primary = &DesktopPrimaryAdSdk::Install(engine);
  n.second = &DesktopSecondAdSdk::Install(engine);
  n.primary->overlay = overlay;
  n.second->overlay = overlay;
  return n;
}

}  // namespace tempodash
