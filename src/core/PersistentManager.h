#pragma once
// Base of the game's app-long managers (song catalogue, tasks, rankings,
// battle seats, daily challenge, save file, user server): one object named
// after the manager, made on first use of Instance() and kept across scene
// loads. The manager's own set-up (OnInit) runs once: at once when Instance()
// makes it, since inside a scene or template build the engine wakes new
// behaviours only when the build ends but whoever asked needs the manager now,
// or at Awake for one placed in a scene. Destroying the object forgets the
// manager, so a fresh engine (and each test) starts without one.
#include "engine/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"

namespace tempodash {

template <typename T>
class PersistentManager : public engine::Component {
 public:
  ~PersistentManager() override { Forget(); }

  // The live manager, made on first use.
  static T* Instance() {
    if (instance_) return instance_;
    engine::GameObject* object = engine::GameObject::Create(T::kObjectName);
    if (auto* engine = engine::Engine::Instance()) engine->Scenes().DontDestroyOnLoad(object);
    T* manager = object->AddComponent<T>();
    if (!instance_) manager->Init();
    return instance_;
  }
  // The live manager, or null; never makes one.
  static T* Existing() { return instance_; }

  void Awake() override { Init(); }
  void OnDestroy() override { Forget(); }

  // What Awake does; Instance() runs it early when the engine defers Awake.
  void Init() {
    if (initialised_) return;
    initialised_ = true;
    instance_ = static_cast<T*>(this);
    if (gameObject()->parent() == nullptr) {
      if (auto* engine = engine::Engine::Instance()) engine->Scenes().DontDestroyOnLoad(gameObject());
    }
    OnInit();
  }

 protected:
  virtual void OnInit() {}

 private:
  void Forget() {
    // Compared as the base, since the destructor runs after the manager's own part is gone.
    if (instance_ && static_cast<PersistentManager*>(instance_) == this) instance_ = nullptr;
  }

  static inline T* instance_ = nullptr;
  bool initialised_ = false;
};

}  // namespace tempodash
