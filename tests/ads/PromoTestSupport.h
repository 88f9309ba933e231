#pragma once
// Shared set-up of the promotion tests: promotion lists written as the server
// sends them, and the promotion service on a services root of its own.
#include <string>
#include <vector>

#include "ads/PromoManager.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"

namespace tempodash::test {

struct GiftEntry {
  std::string title, info, package, icon, gif, banner;
};

inline std::string GiftXml(const std::vector<GiftEntry>& gifts) {
  std::string xml = "<?xml version=\"1.0\"?>\n<root><list>\n";
  for (const GiftEntry& g : gifts)
    xml += "<gift><title>" + g.title + "</title><info>" + g.info + "</info><packagename>" + g.package +
           "</packagename><icon_imagePath>" + g.icon + "</icon_imagePath><icon_gifPath>" + g.gif +
           "</icon_gifPath><icon_bannerPath>" + g.banner + "</icon_bannerPath></gift>\n";
  return xml + "</list></root>\n";
}

// An app whose files sit under V2/<kind>/<package>.
inline GiftEntry Gift(const std::string& title, const std::string& package) {
  return {title,
          "About " + title,
          package,
          "V2/icon/" + package + ".png",
          "V2/gif/" + package + ".gif",
          "V2/banner/" + package + ".png"};
}

// The promotion service on a fresh services root kept across scene loads, as
// the game keeps it (started on the next frame).
inline PromoManager* CreatePromo() {
  auto* root = engine::GameObject::Create("SDKManager");
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(root);
  return PromoManager::CreateOn(root);
}

}  // namespace tempodash::test
