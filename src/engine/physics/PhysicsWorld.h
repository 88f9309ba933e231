#pragma once
// Trigger detection, once per fixed step. Moving colliders (those on an object
// with a Rigidbody, or marked dynamic) are tested against the static ones found
// through a uniform grid and against each other. When a pair starts to overlap
// and one of the two is a trigger, every behaviour on each object gets
// OnTriggerEnter with the other collider; the pair fires again only after it
// has separated.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(float cellSize = 8.0f) : cellSize_(cellSize) {}
  // The world of the running engine (created on first use).
  static PhysicsWorld& Get();

  void FixedStep() override;

  // Called by colliders as they are enabled and disabled. A new static collider
  // is filed at the next fixed step, once its builder has placed it.
  void Add(Collider* c);
  void Remove(Collider* c);
  // Re-files a static collider after its object moved.
  void Refresh(Collider* c);
  // Re-sorts the colliders of `object` and its children after a Rigidbody came or went.
  void RefreshBodies(GameObject* object);

  size_t StaticCount() const { return statics_.size(); }
  size_t DynamicCount() const;
  // Narrow-phase tests done in the last step (for benchmarks).
  size_t LastPairTests() const { return lastPairTests_; }

 private:
  using CellKey = uint64_t;
  struct StaticEntry {
    Bounds bounds;
    std::vector<CellKey> cells;
  };
  using Pair = std::pair<Collider*, Collider*>;
  CellKey Key(int64_t x, int64_t y, int64_t z) const;
  void CellsOf(const Bounds& b, std::vector<CellKey>& out) const;
  void FileStatic(Collider* c);
  void UnfileStatic(Collider* c);
  void FilePending();
  void CloseMovingHoles();
  static bool IsDynamic(const Collider* c);
  void Notify(const Ref<Collider>& self, const Ref<Collider>& other);

  float cellSize_;
  std::unordered_map<CellKey, std::vector<Collider*>> grid_;
  std::unordered_map<Collider*, StaticEntry> statics_;
  std::vector<Ref<Collider>> pending_;
  std::vector<Collider*> dynamic_;  // in the order they came; null where one left since the last step
  bool movingHoles_ = false;
  std::vector<Pair> touching_;  // pairs that overlapped at the last step
  std::vector<Pair> current_;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered_;
  std::vector<CellKey> scratchCells_;
  // A moving collider as it stands this step: taken once, tested many times.
  struct Moving {
    Collider* collider;
    Collider::Oriented shape;
    Bounds bounds;
  };
  std::vector<Moving> moving_;
  std::vector<Ref<Component>> behaviours_;  // Notify's list, kept to save an allocation per contact
  uint32_t stamp_ = 0;
  size_t lastPairTests_ = 0;
};

}  // namespace engine
