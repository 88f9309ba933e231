#pragma once
// Base of every behaviour attached to a GameObject.
//
// The engine calls the hooks in the usual order: Awake when the component is
// added to an active object (or when its object first becomes active), OnEnable
// each time it becomes active and enabled, Start once before its first Update,
// Update/LateUpdate every frame, FixedUpdate every fixed step, OnTriggerEnter
// from the trigger pass, OnDisable when it stops being active, and OnDestroy at
// the end of the frame in which it was destroyed.
#include <coroutine>
#include <string>

#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
struct RoutineHandle;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;

  // Runs `routine` on this component; it stops when the component is disabled
  // or destroyed. The first step runs at once, as in the usual engines.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // The base Update, LateUpdate and FixedUpdate only note that the behaviour
  // does not use them, so the engine stops calling them: thousands of track
  // objects cost nothing per frame unless they really move.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  template <typename T>
  Ref<T> SelfRef() {
    return Ref<T>(static_cast<T*>(this), AliveTokenPtr());
  }

 private:
  friend class GameObject;
  friend class Engine;
  // Called by GameObject when the component's effective activity may change.
  void RefreshActivity();
  // OnDestroy (if it ever woke), leave the engine's lists, mark dead.
  void Dispose();

  static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;

  GameObject* gameObject_ = nullptr;
  unsigned unusedHooks_ = 0;
  size_t listSlot_[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool activeNow_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyQueued_ = false;
};

}  // namespace engine
