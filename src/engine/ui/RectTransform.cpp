#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Recurses upwards, because the parent's size depends on its own parent; the chain ends with zero
// at a parent that has no RectTransform.
glm::vec2 RectTransform::ParentSize() const {
  GameObject* parent = gameObject()->parent();
  if (auto* prt = Of(parent)) return prt->size();
  return {0.0f, 0.0f};
}

void RectTransform::ParentFrame(glm::vec2& parentSize, glm::vec2& parentPivot) const {
  parentSize = glm::vec2(0.0f);
  parentPivot = glm::vec2(0.5f);
  if (auto* prt = Of(gameObject()->parent())) {
    parentSize = prt->size();
    parentPivot = prt->pivot();
  }
}

// The pivot picks the point between the two anchors. In a 200 x 100 parent with a centred pivot,
// both anchors at (1, 1) give (100, 50), its top-right corner.
glm::vec2 RectTransform::AnchorReference(const glm::vec2& parentSize, const glm::vec2& parentPivot) const {
  glm::vec2 parentMin = -parentPivot * parentSize;
  glm::vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchorPoint;
}

// Any difference from the last written position counts as an outside move: written 10, now 15,
// turns an anchored 3 into 8. It is const over mutable fields so that getters can call it too.
void RectTransform::SyncFromTransform() const {
  glm::vec2 local(gameObject()->transform().localPosition());
  if (local != written_) {
    anchored_ += local - written_;
    written_ = local;
    pendingWrite_ = true;
  }
}

void RectTransform::WriteTransform() {
  glm::vec2 parentSize, parentPivot;
  ParentFrame(parentSize, parentPivot);
  WriteTransform(parentSize, parentPivot);
}

void RectTransform::WriteTransform(const glm::vec2& parentSize, const glm::vec2& parentPivot) {
  glm::vec2 pos = AnchorReference(parentSize, parentPivot) + anchored_;
  Transform& t = gameObject()->transform();
  glm::vec3 local = t.localPosition();
  t.SetLocalPosition({pos.x, pos.y, local.z});
  // Recording the position keeps the next sync from taking this write for an outside move.
  written_ = pos;
  placedParentSize_ = parentSize;
  placedParentPivot_ = parentPivot;
  pendingWrite_ = false;
}

glm::vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return anchored_;
}

// As in the other setters, the sync comes first: the write replaces the local position, so an
// outside move not yet taken in would be lost.
void RectTransform::SetAnchorMin(const glm::vec2& a) {
  SyncFromTransform();
  anchorMin_ = a;
  WriteTransform();
}

void RectTransform::SetAnchorMax(const glm::vec2& a) {
  SyncFromTransform();
  anchorMax_ = a;
  WriteTransform();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  SyncFromTransform();
  anchorMin_ = min;
  anchorMax_ = max;
  WriteTransform();
}

void RectTransform::SetPivot(const glm::vec2& p) {
  SyncFromTransform();
  pivot_ = p;
  WriteTransform();
}

void RectTransform::SetSizeDelta(const glm::vec2& s) {
  SyncFromTransform();
  sizeDelta_ = s;
  WriteTransform();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& p) {
  SyncFromTransform();
  anchored_ = p;
  WriteTransform();
}

void RectTransform::Stretch(float inset) {
  SyncFromTransform();
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  pivot_ = {0.5f, 0.5f};
  // The delta adds to the anchored span: an inset of 10 in a parent 200 wide gives 200 - 20 = 180.
  sizeDelta_ = {-2.0f * inset, -2.0f * inset};
  anchored_ = {0.0f, 0.0f};
  WriteTransform();
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position) {
  SyncFromTransform();
  anchorMin_ = anchorMax_ = pivot_ = anchor;
  sizeDelta_ = size;
  anchored_ = position;
  WriteTransform();
}

Rect RectTransform::rect() const {
  glm::vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * ParentSize();
  glm::vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  glm::vec2 parent = ParentSize();
  glm::vec2 s = sizeDelta_;
  // Solves the size formula of rect() for the delta: 150 wanted in a parent of 200 with anchors 0
  // and 1 gives -50.
  s[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parent[axis];
  SetSizeDelta(s);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
// The outermost canvas above (or on) `object`: canvas space is its space.
GameObject* RootCanvasObject(GameObject* object) {
  GameObject* root = nullptr;
  // Keeps climbing after a match, so the last canvas found, the outermost, wins over nested ones.
  for (GameObject* o = object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) root = o;
  return root;
}
}  // namespace

glm::mat4 RectTransform::LocalToCanvas() const {
  GameObject* root = RootCanvasObject(gameObject());
  glm::mat4 m(1.0f);
  // Each parent's matrix goes on the left, so the object's own applies first. The root canvas's
  // matrix is left out; without a canvas the product runs to the top of the tree.
  for (GameObject* o = gameObject(); o && o != root; o = o->parent()) m = o->transform().localMatrix() * m;
  return m;
}

Rect RectTransform::CanvasRect() const {
  SyncFromTransform();
  Rect r = rect();
  glm::mat4 m = LocalToCanvas();
  glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (auto& c : corners) {
    glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() const {
  Canvas* c = nullptr;
  if (GameObject* root = RootCanvasObject(gameObject())) c = root->GetComponent<Canvas>();
  Rect r = CanvasRect();
  if (!c) return r;
  glm::vec2 lo = c->CanvasToScreen(r.min());
  glm::vec2 hi = c->CanvasToScreen(r.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenToLocal(const glm::vec2& screen, glm::vec2& local) const {
  GameObject* root = RootCanvasObject(gameObject());
  if (!root) {
    local = {0.0f, 0.0f};
    return false;
  }
  glm::vec2 p = root->GetComponent<Canvas>()->ScreenToCanvas(screen);
  glm::mat4 inv = glm::inverse(LocalToCanvas());
  local = glm::vec2(inv * glm::vec4(p, 0.0f, 1.0f));
  return true;
}

void RectTransform::LayoutTree() {
  glm::vec2 parentSize, parentPivot;
  ParentFrame(parentSize, parentPivot);
  LayoutFrom(parentSize, parentPivot);
}

void RectTransform::LayoutFrom(const glm::vec2& parentSize, const glm::vec2& parentPivot) {
  // Writing again with the same anchored position against the same parent
  // frame would give the very same position, so an untouched object is skipped.
  SyncFromTransform();
  // Tested after the sync, which raises pendingWrite_ for an outside move.
  if (pendingWrite_ || parentSize != placedParentSize_ || parentPivot != placedParentPivot_)
    WriteTransform(parentSize, parentPivot);
  // The same sum rect() makes, so children see the size they would read.
  const glm::vec2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
  const glm::vec2 pivot = pivot_;
  // A child without a RectTransform ends the pass on its branch, so nothing below it is laid out
  // from here.
  for (RectTransform* child : ChildRects())
    if (child) child->LayoutFrom(size, pivot);
}

const std::vector<RectTransform*>& RectTransform::ChildRects() {
  GameObject* go = gameObject();
  const size_t count = go->childCount();
  bool valid = childSlots_.size() == count;
  for (size_t i = 0; valid && i < count; ++i) {
    const ChildSlot& slot = childSlots_[i];
    GameObject* child = go->GetChild(i);
    if (child != slot.object || !slot.token->alive) {
      valid = false;
      break;
    }
    const auto& comps = child->components();
    if (RectTransform* rt = childRects_[i])
      valid = slot.index < comps.size() && comps[slot.index].get() == rt && !child->destroyed();
    else valid = comps.size() == slot.index && !child->destroyed();
  }
  if (valid) return childRects_;

  childSlots_.resize(count);
  childRects_.assign(count, nullptr);
  for (size_t i = 0; i < count; ++i) {
    GameObject* child = go->GetChild(i);
    ChildSlot& slot = childSlots_[i];
    slot.object = child;
    const auto& comps = child->components();
    slot.index = comps.size();
    RectTransform* rt = Of(child);
    slot.token = rt ? rt->AliveTokenPtr() : child->AliveTokenPtr();
    for (size_t k = 0; rt && k < comps.size(); ++k)
      if (comps[k].get() == rt) slot.index = k;
    childRects_[i] = rt;
  }
  return childRects_;
}

}  // namespace engine
