#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::ParentSize() const {
  GameObject* parent = gameObject()->parent();
  if (auto* prt = Of(parent)) return prt->size();
  return {0.0f, 0.0f};
}

glm::vec2 RectTransform::AnchorReference() const {
  glm::vec2 parentSize{0.0f};
  glm::vec2 parentPivot{0.5f};
  if (auto* prt = Of(gameObject()->parent())) {
    parentSize = prt->size();
    parentPivot = prt->pivot();
  }
  glm::vec2 parentMin = -parentPivot * parentSize;
  glm::vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentMin + parentSize * anchorPoint;
}

void RectTransform::SyncFromTransform() const {
  glm::vec2 local(transform().localPosition());
  if (local != written_) {
    anchored_ += local - written_;
    written_ = local;
  }
}

void RectTransform::WriteTransform() {
  glm::vec2 pos = AnchorReference() + anchored_;
  glm::vec3 local = transform().localPosition();
  transform().SetLocalPosition({pos.x, pos.y, local.z});
  written_ = pos;
}

glm::vec2 RectTransform::anchoredPosition() const {
  SyncFromTransform();
  return anchored_;
}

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
  s[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parent[axis];
  SetSizeDelta(s);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

namespace {
// The outermost canvas above (or on) `object`: canvas space is its space.
GameObject* RootCanvasObject(GameObject* object) {
  GameObject* root = nullptr;
  for (GameObject* o = object; o; o = o->parent())
    if (o->GetComponent<Canvas>()) root = o;
  return root;
}
}  // namespace

glm::mat4 RectTransform::LocalToCanvas() const {
  GameObject* root = RootCanvasObject(gameObject());
  glm::mat4 m(1.0f);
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
  SyncFromTransform();
  WriteTransform();
  GameObject* go = gameObject();
  for (size_t i = 0; i < go->childCount(); ++i)
    if (auto* child = Of(go->GetChild(i))) child->LayoutTree();
}

}  // namespace engine
