#pragma once
// The engine instance: scenes, the per-frame call lists of components, routines,
// the clock and the systems that later layers plug in (triggers, tweens,
// delayed calls).
//
// One Engine exists at a time and is reached through Engine::Instance().
// Destroying it destroys every object and resets the clock, so each test starts
// from a fresh engine.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/SceneManager.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;
class GameObject;

// A subsystem stepped by the engine's frame. Fixed-step systems run after the
// components' FixedUpdate (trigger detection); late systems run after the
// routines (tweens, delayed calls).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep() {}
  virtual void LateFrame() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Instance() { return instance_; }

  // Runs one frame of `dt` seconds. The order of one frame:
  //  1. fixed steps: dt goes into an accumulator; for every whole 0.02 s in it
  //     (at most Time::maxFixedStepsPerFrame, the rest is dropped) every active
  //     component's FixedUpdate runs, then the fixed-step systems (triggers);
  //  2. Start of components that became active and have not started yet;
  //  3. Update, then LateUpdate, of every active component;
  //  4. routine steps;
  //  5. late systems (tweens, delayed calls), then background scene loads;
  //  6. deferred destroys, then a scene load asked for during the frame.
  void Frame(float dt);
  bool InFrame() const { return inFrame_; }

  SceneManager& Scenes() { return scenes_; }
  RoutineRunner& Routines() { return routines_; }

  // Systems are stepped in the order they were added.
  template <typename T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Finds the system of type T or adds a default-constructed one.
  template <typename T>
  T& System() {
    if (T* s = GetSystem<T>()) return *s;
    return *AddSystem(std::make_unique<T>());
  }

  // Object trees built by a template or a scene builder get Awake/OnEnable only
  // when the whole tree exists, as an instantiated prefab does.
  void BeginDeferredAwake() { ++deferDepth_; }
  void EndDeferredAwake();
  bool DeferringAwake() const { return deferDepth_ > 0; }

  // Component bookkeeping, called by Component and GameObject.
  void RegisterComponent(Component* component);
  void ComponentActivated(Component* component);
  void ComponentDeactivated(Component* component);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  // Runs the deferred destroys now.
  void FlushDestroys();
  // Components whose Update is called each frame.
  size_t UpdatingCount() const;

 private:
  static inline Engine* instance_ = nullptr;

  // One per-frame hook's list of active components; removal is O(1) through
  // the slot the component keeps, holes are compacted after the walk.
  struct HookList {
    std::vector<Component*> items;
    bool holes = false;
  };
  void AddToHook(int hook, Component* c);
  void RemoveFromHook(int hook, Component* c);
  void Walk(int hook);
  void Compact(int hook);
  void RunFixedStep();
  void RunStarts();

  SceneManager scenes_;
  RoutineRunner routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  HookList hooks_[3];  // Update, LateUpdate, FixedUpdate
  std::vector<Ref<Component>> unstarted_;
  std::vector<Ref<Component>> deferred_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  float fixedAccumulator_ = 0.0f;
  int deferDepth_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
