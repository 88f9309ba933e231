#include "app/GameLaunch.h"

#include "ads/SDKManager.h"
#include "app/GameComposition.h"
#include "engine/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/util/Random.h"
#include "menus/ImportController.h"
#include "platform/DesktopAds.h"
#include "startup/StartScene.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash {

void GameLaunch::Start(engine::Engine& engine, uint64_t seed, bool adOverlay) {
  engine::Random::InitState(seed);
  GameComposition::RegisterGame();
  AudioManager::Instance();
  UIManager::Instance();
  // The player's own songs waiting in MyMusic/ go in while the splash and the menus run.
  ImportController::Instance()->ScanMyMusic();
  // The ad services live across scenes: the revive, coin and chest screens ask
  // them for videos. The stand-in networks go in first, so the services root
  // finds them.
  DesktopAds::InstallNetworks(engine, adOverlay);
  SDKManager::Create();
  engine.Scenes().LoadScene(StartScene::kName);
}

}  // namespace tempodash
