#pragma once
// Base of the app-long service behaviours (the ad services and the
// promotion service): one live instance per service type, registered once
// with SetInstance and cleared when its object is destroyed, so a fresh
// engine starts without one.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace tempodash {

template <typename T>
class Singleton : public engine::Component {
 public:
  ~Singleton() override { Forget(); }

  virtual void Init() {}
  virtual void Release() {}

  static T* GetInstance() { return _instance; }
  // Sets the instance only while none is registered.
  static void SetInstance(T* t) {
    if (!_instance) _instance = t;
  }

  // Creates the service on the services root: nothing when the root already
  // carries one; otherwise adds it, registers it and calls Init().
  static T* CreateOn(engine::GameObject* root) {
    if (auto* existing = root->GetComponent<T>()) return existing;
    T* service = root->AddComponent<T>();
    SetInstance(service);
    service->Init();
    return service;
  }

  void OnDestroy() override { Forget(); }

 private:
  void Forget() {
    if (_instance && static_cast<Singleton*>(_instance) == this) _instance = nullptr;
  }

  static inline T* _instance = nullptr;
};

}  // namespace tempodash
