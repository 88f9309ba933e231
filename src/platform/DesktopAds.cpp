#include "platform/DesktopAds.h"

#include "ads/AdController.h"
#include "engine/object/GameObject.h"
#include "platform/DesktopAdNetwork.h"

namespace tempodash {

namespace {
DesktopAdNetwork* Make(const char* name, engine::GameObject* root, float loadSeconds, float showSeconds) {
  auto* network = engine::GameObject::Create(name, root)->AddComponent<DesktopAdNetwork>();
  network->loadSeconds = loadSeconds;
  network->showSeconds = showSeconds;
  return network;
}
}  // namespace

DesktopAds::Networks DesktopAds::Install(AdController& ads, engine::GameObject* root) {
  Networks n;
  n.primary = Make("AdmobStandIn", root, kNetworkLoadSeconds, kVideoSeconds);
  n.second = Make("VidoraStandIn", root, kNetworkLoadSeconds, kVideoSeconds);
  // The house videos are on the device: always ready at once.
  n.house = Make("OurAdsStandIn", root, 0.0f, kHouseVideoSeconds);
  for (DesktopAdNetwork* network : {n.primary, n.second}) {
    network->LoadRewarded();
    network->LoadInterstitial();
  }
  n.house->LoadRewarded();
  ads.SetAdmobManager(n.primary);
  ads.SetVidoraAdManager(n.second);
  ads.SetOurAdsManager(n.house);
  return n;
}

}  // namespace tempodash
