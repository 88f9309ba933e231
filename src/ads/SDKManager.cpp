#include "ads/SDKManager.h"

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "ads/PromoManager.h"
#include "ads/VidoraAdManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"

namespace tempodash {

SDKManager* SDKManager::Create() { return engine::GameObject::Create(kObjectName)->AddComponent<SDKManager>(); }

void SDKManager::Awake() {
  // A second root (the start scene built again) leaves the first one's services alone.
  if (_rootObj.Alive()) return;
  isRoot_ = true;
  // Every service reads the player's record: it is loaded before any of them starts.
  PlayerLocalData::InitData();
  _rootObj = gameObject()->SelfRef();
  if (!gameObject()->parent()) engine::Engine::Instance()->Scenes().DontDestroyOnLoad(gameObject());
  quitConnection_ = engine::Application::quitting().Connect([] { ReleaseAll(); });

  CreateService<AdController>();
  CreateService<AdmobManager>();
  CreateService<PromoManager>();
  CreateService<VidoraAdManager>();
}

void SDKManager::ReleaseAll() {
  std::vector<std::function<void()>> actions = std::move(_singletonReleaseList);
  _singletonReleaseList.clear();
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) (*it)();
}

void SDKManager::Forget() {
  if (!isRoot_) return;
  isRoot_ = false;
  engine::Application::quitting().Disconnect(quitConnection_);
  _rootObj = {};
  _singletonReleaseList.clear();
}

void SDKManager::OnDestroy() { Forget(); }

SDKManager::~SDKManager() { Forget(); }

}  // namespace tempodash
