#include "platform/DesktopAds.h"

#include "ads/AdController.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "platform/DesktopAdNetwork.h"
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

DesktopAdNetwork* DesktopAds::InstallHouseAd(AdController& ads, engine::GameObject* root) {
  auto* house = engine::GameObject::Create("OurAdsStandIn", root)->AddComponent<DesktopAdNetwork>();
  // The house videos are on the device: always ready at once.
  house->loadSeconds = 0.0f;
  house->showSeconds = kHouseVideoSeconds;
  house->LoadRewarded();
  ads.SetOurAdsManager(house);
  return house;
}

}  // namespace tempodash
