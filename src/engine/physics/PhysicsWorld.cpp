#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() { return Engine::Instance()->System<PhysicsWorld>(); }

bool PhysicsWorld::IsDynamic(const Collider* c) {
  if (c->dynamic_) return true;
  // A body on an ancestor counts too, but only while active and enabled, so a change of its state
  // has to be followed by RefreshBodies.
  const Rigidbody* body = c->gameObject()->GetComponentInParent<Rigidbody>();
  return body != nullptr && body->isActiveAndEnabled();
}

PhysicsWorld::CellKey PhysicsWorld::Key(int64_t x, int64_t y, int64_t z) const {
  // 21 bits per axis, two's complement wrapped: plenty for roads of many kilometres.
  auto part = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1FFFFFu; };
  // Key(1, 2, 3) is 1 << 42 | 2 << 21 | 3. Cells 2^21 apart on an axis share a key, and the bounds
  // check in FixedStep filters out such far-off entries.
  return (part(x) << 42) | (part(y) << 21) | part(z);
}

void PhysicsWorld::CellsOf(const Bounds& b, std::vector<CellKey>& out) const {
  out.clear();
  // floor rather than a plain cast: half a cell below zero belongs to cell -1, while truncation
  // would put it in cell 0.
  auto cell = [this](float v) { return static_cast<int64_t>(std::floor(v / cellSize_)); };
  int64_t x0 = cell(b.min.x), x1 = cell(b.max.x), y0 = cell(b.min.y), y1 = cell(b.max.y), z0 = cell(b.min.z),
          z1 = cell(b.max.z);
  // A huge or broken collider must not flood the grid.
  if ((x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1) > 4096) {
    x1 = std::min(x1, x0 + 15);
    y1 = std::min(y1, y0 + 15);
    z1 = std::min(z1, z0 + 15);
  }
  for (int64_t x = x0; x <= x1; ++x)
    for (int64_t y = y0; y <= y1; ++y)
      for (int64_t z = z0; z <= z1; ++z) out.push_back(Key(x, y, z));
}

void PhysicsWorld::Add(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  if (IsDynamic(c)) {
    c->moving_ = true;
    c->movingSlot_ = dynamic_.size();
    dynamic_.push_back(c);
  } else {
    c->pending_ = true;
    pending_.push_back(MakeRef(c));
  }
}

void PhysicsWorld::Remove(Collider* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  // A moving collider leaves a hole that the next step closes, keeping the
  // others in order: removing thousands at once (a scene unloading) stays linear.
  if (c->moving_) {
    dynamic_[c->movingSlot_] = nullptr;
    c->moving_ = false;
    movingHoles_ = true;
  }
  UnfileStatic(c);
  // Its entry in the waiting list stays and is skipped: erasing it here would
  // make unloading a scene before its first step quadratic in its colliders.
  c->pending_ = false;
  std::erase_if(touching_, [c](const Pair& p) { return p.first == c || p.second == c; });
}

void PhysicsWorld::Refresh(Collider* c) {
  if (!c->registered_ || IsDynamic(c)) return;
  UnfileStatic(c);
  FileStatic(c);
}

void PhysicsWorld::RefreshBodies(GameObject* object) {
  for (Collider* c : object->GetComponentsInChildren<Collider>(true)) {
    if (!c->registered_) continue;
    // Remove clears registered_, without which Add would return at once.
    Remove(c);
    if (c->isActiveAndEnabled()) Add(c);
  }
}

void PhysicsWorld::FileStatic(Collider* c) {
  StaticEntry entry;
  entry.bounds = c->WorldBounds();
  // The entry keeps its cell list so that UnfileStatic finds the same cells after the object has
  // moved.
  CellsOf(entry.bounds, entry.cells);
  for (CellKey k : entry.cells) grid_[k].push_back(c);
  c->filed_ = entry.bounds;
  statics_[c] = std::move(entry);
}

void PhysicsWorld::UnfileStatic(Collider* c) {
  auto it = statics_.find(c);
  if (it == statics_.end()) return;
  for (CellKey k : it->second.cells) {
    auto cell = grid_.find(k);
    if (cell == grid_.end()) continue;
    std::erase(cell->second, c);
    if (cell->second.empty()) grid_.erase(cell);
  }
  statics_.erase(it);
}

void PhysicsWorld::FilePending() {
  if (pending_.empty()) return;
  std::vector<Ref<Collider>> pending = std::move(pending_);
  pending_.clear();
  for (auto& ref : pending)
    if (Collider* c = ref.Get(); c && c->pending_) {
      c->pending_ = false;
      FileStatic(c);
    }
}

void PhysicsWorld::Notify(const Ref<Collider>& self, const Ref<Collider>& other) {
  Collider* s = self.Get();
  if (!s) return;
  // Weak handles: a behaviour may destroy either object at once (DestroyImmediate).
  std::vector<Ref<Component>> behaviours = std::move(behaviours_);
  behaviours.clear();
  for (auto& comp : s->gameObject()->components()) behaviours.push_back(MakeRef(comp.get()));
  for (const Ref<Component>& ref : behaviours) {
    // Looked up before each call, as the previous behaviour may have destroyed it.
    Collider* o = other.Get();
    if (!o) break;
    if (Component* b = ref.Get(); b && b->isActiveAndEnabled()) b->OnTriggerEnter(*o);
  }
  behaviours.clear();
  behaviours_ = std::move(behaviours);
}

void PhysicsWorld::CloseMovingHoles() {
  if (!movingHoles_) return;
  movingHoles_ = false;
  size_t out = 0;
  for (Collider* c : dynamic_) {
    if (!c) continue;
    c->movingSlot_ = out;
    dynamic_[out++] = c;
  }
  dynamic_.resize(out);
}

size_t PhysicsWorld::DynamicCount() const {
  return static_cast<size_t>(std::count_if(dynamic_.begin(), dynamic_.end(), [](const Collider* c) { return c; }));
}

void PhysicsWorld::FixedStep() {
  FilePending();
  CloseMovingHoles();
  lastPairTests_ = 0;
  current_.clear();
  entered_.clear();
  // `bShape` is null for a static collider: its shape is taken only when needed.
  auto consider = [&](const Moving& a, Collider* b, const Collider::Oriented* bShape) {
    if (a.collider->gameObject() == b->gameObject() || !(a.collider->isTrigger || b->isTrigger)) return;
    ++lastPairTests_;
    const Collider::Oriented shape = bShape ? *bShape : b->WorldShape();
    if (!Collider::Overlaps(a.shape, a.collider->shape(), shape, b->shape())) return;
    Pair p = a.collider < b ? Pair{a.collider, b} : Pair{b, a.collider};
    current_.push_back(p);
    if (std::find(touching_.begin(), touching_.end(), p) == touching_.end())
      entered_.push_back({MakeRef(a.collider), MakeRef(b)});
  };
  // Nothing moves until the callbacks at the end, so each moving collider's
  // shape is taken once for all its tests.
  moving_.clear();
  for (Collider* d : dynamic_) {
    if (!d->isActiveAndEnabled()) continue;
    Collider::Oriented shape = d->WorldShape();
    moving_.push_back({d, shape, Collider::BoundsOf(shape, d->shape())});
  }
  for (size_t i = 0; i < moving_.size(); ++i) {
    const Moving& d = moving_[i];
    const Bounds& bd = d.bounds;
    CellsOf(bd, scratchCells_);
    ++stamp_;
    for (CellKey k : scratchCells_) {
      auto cell = grid_.find(k);
      if (cell == grid_.end()) continue;
      for (Collider* s : cell->second) {
        if (s->stamp_ == stamp_) continue;
        s->stamp_ = stamp_;
        if (s->isActiveAndEnabled() && s->filed_.Intersects(bd)) consider(d, s, nullptr);
      }
    }
    for (size_t j = i + 1; j < moving_.size(); ++j) {
      const Moving& o = moving_[j];
      if (o.bounds.Intersects(bd)) consider(d, o.collider, &o.shape);
    }
  }
  touching_.swap(current_);
  // Callbacks last: they may destroy, move or add colliders.
  for (auto& [ra, rb] : entered_) {
    Notify(ra, rb);
    Notify(rb, ra);
  }
}

}  // namespace engine
