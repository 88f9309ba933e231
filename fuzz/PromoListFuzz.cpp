// Arbitrary bytes as the cached promotion list ("Game.xml"): the catalogue
// keeps the well-formed apps it can read, with cache paths inside its folder,
// and the rotation and new marks work on them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/PromoManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "fuzz/FuzzWorld.h"
#include "platform/PlatformTool.h"

using namespace tempodash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
  world.Reset();
  PlayerLocalData::InitData();
  PlatformTool::SetInstalledApps({"a.b", "io.test.installed"});
  PromoManager* promo = PromoManager::CreateOn(engine::GameObject::Create("PromoRoot"));
  promo->savePath = engine::Application::persistentDataPath() + PromoManager::kSaveFolder;
  promo->xmlPath = promo->savePath + PromoManager::kXmlFile;
  fuzz::FuzzWorld::Write(promo->xmlPath, std::string(reinterpret_cast<const char*>(data), size));
  promo->ParsePathXml();
  for (const AppData& app : promo->appList) {
    for (const std::string* path : {&app.iconPath, &app.gifPath, &app.bannerPath})
      // A cache file is named inside the promotion folder, never in a folder below or above it.
      if (path->rfind(promo->savePath, 0) != 0 || path->find('/', promo->savePath.size()) != std::string::npos)
        std::abort();
    PromoManager::IsNewApp(app.packageName);
  }
  for (size_t i = 0; i < promo->appList.size() + 2; ++i) {
    const int index = promo->GetAppIndex();
    if (!promo->appList.empty() && (index < 0 || static_cast<size_t>(index) >= promo->appList.size())) std::abort();
  }
  if (!promo->appList.empty()) PromoManager::SetIsNewFasle(promo->appList.front().packageName);
  promo->GetNewAppNum();
  return 0;
}
