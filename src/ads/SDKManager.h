#pragma once
// The services root: the start scene's object that loads the player record
// before anything reads it, then creates the ad and promotion services on
// itself, kept across scene loads for the life of the app. Each service is
// created once; its Release runs when the app quits, the last created first.
//
// Destroying the object forgets the root and the release list (without
// releasing), so a fresh engine starts without services.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace tempodash {

class SDKManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "SDKManager";

  // The object carrying the services, or null.
  static engine::GameObject* RootObj() { return _rootObj.Get(); }
  // Creates the services root object (the start scene's "SDKManager").
  static SDKManager* Create();

  void Awake() override;
  void OnDestroy() override;
  ~SDKManager() override;

  // Service T on the root: nothing when the root already carries one;
  // otherwise added, registered, initialised, and its Release queued for quit.
  template <typename T>
  static T* CreateService() {
    engine::GameObject* root = RootObj();
    if (!root) return nullptr;
    if (T* existing = root->GetComponent<T>()) return existing;
    T* service = T::CreateOn(root);
    _singletonReleaseList.push_back([ref = engine::MakeRef(service)] {
      if (T* s = ref.Get()) s->Release();
    });
    return service;
  }

  // Runs the release actions, the last created first (once).
  static void ReleaseAll();
  static size_t PendingReleases() { return _singletonReleaseList.size(); }

 private:
  void Forget();

  static inline engine::Ref<engine::GameObject> _rootObj;
  static inline std::vector<std::function<void()>> _singletonReleaseList;
  uint64_t quitConnection_ = 0;
  bool isRoot_ = false;
};

}  // namespace tempodash
