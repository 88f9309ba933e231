/*
 * Caches a transform's world matrix and rotation together with a snapshot of its parent chain.
 * Track checks the snapshot through Matches and calls Take on a difference; the inverses are
 * computed on first request and kept until the next Take. Call Track before reading, since the
 * getters do not look for movement themselves.
 */
#include "engine/object/WorldFrame.h"

#include <cstring>

#include "engine/object/Transform.h"

namespace engine {

namespace {
template <typename T>
bool Same(const T& a, const T& b) {
  // Needs a T without padding bytes, as with glm's float vec3 and quat, or equal values could
  // compare as different.
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // bit for bit: -0 and NaN count as changes
}
}  // namespace

bool WorldFrame::Matches(const Transform* t) const {
  if (depth_ < 0) return false;
  int i = 0;
  for (const Transform* p = t; p != nullptr; p = p->parent(), ++i) {
    if (i >= depth_) return false;
    const Link& link = chain_[static_cast<size_t>(i)];
    if (link.transform != p || !Same(link.position, p->localPosition()) || !Same(link.rotation, p->localRotation()) ||
        !Same(link.scale, p->localScale()))
      return false;
  }
  // A chain that has become shorter, for example after unparenting, fails here.
  return i == depth_;
}

void WorldFrame::Take(const Transform* t) {
  ++takes_;
  haveInverse_ = haveInverseRotation_ = false;
  if (!t) {
    depth_ = 0;
    localToWorld_ = worldToLocal_ = glm::mat4(1.0f);
    rotation_ = inverseRotation_ = glm::quat(1, 0, 0, 0);
    haveInverse_ = haveInverseRotation_ = true;
    return;
  }
  localToWorld_ = t->localToWorldMatrix();
  rotation_ = t->rotation();
  int i = 0;
  for (const Transform* p = t; p != nullptr; p = p->parent(), ++i) {
    if (i >= kMaxDepth) {
      // Eight links fit and a ninth lands here; the matrix and rotation computed above still hold
      // for this call.
      depth_ = -1;  // too deep to keep: taken anew next time
      return;
    }
    chain_[static_cast<size_t>(i)] = {p, p->localPosition(), p->localRotation(), p->localScale()};
  }
  depth_ = i;
}

void WorldFrame::Track(const Transform* t) {
  // Depth 0 can only mean the world itself, as a real transform fills at least one link.
  if (t == nullptr ? depth_ == 0 : Matches(t)) return;
  Take(t);
}

const glm::mat4& WorldFrame::worldToLocal() {
  if (!haveInverse_) {
    worldToLocal_ = glm::inverse(localToWorld_);  // as Transform::worldToLocalMatrix() computes it
    haveInverse_ = true;
  }
  return worldToLocal_;
}

const glm::quat& WorldFrame::inverseRotation() {
  if (!haveInverseRotation_) {
    inverseRotation_ = glm::inverse(rotation_);
    haveInverseRotation_ = true;
  }
  return inverseRotation_;
}

}  // namespace engine
