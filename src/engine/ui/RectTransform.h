#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (as
// fractions of the parent's size), a pivot, a size delta and an anchored
// position. The object's Transform stays the source of its pose: the anchored
// position is kept in the Transform's local position (relative to the parent's
// pivot), so transform tweens and scale animations move UI objects as they move
// anything else. When a parent's size changes (a new screen size), the next
// layout pass moves anchored children along with it.
//
// The layout pass runs every frame for every canvas, while almost nothing in a
// UI tree moves, so it is incremental: an object's local position is rewritten
// only when its transform was moved from outside, a setter left it pending, or
// the parent size or pivot it was placed against differs from the last pass.
// Each object also remembers which of its children carry a RectTransform, so
// the pass walks the tree without searching components again.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  glm::vec2 size() const { return {width, height}; }
  bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;

  void SetAnchorMin(const glm::vec2& a);
  void SetAnchorMax(const glm::vec2& a);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetPivot(const glm::vec2& p);
  void SetSizeDelta(const glm::vec2& s);
  void SetAnchoredPosition(const glm::vec2& p);
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);
  // Both anchors at `anchor` (also the pivot), a fixed size, at `position` from it.
  void Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& position = {0, 0});

  // The rectangle in the object's own space (origin at the pivot).
  Rect rect() const;
  glm::vec2 size() const { return rect().size(); }
  // Sets the size along one axis whatever the anchors (0 = x, 1 = y).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The canvas this object is drawn on (nearest in its parents), or null.
  Canvas* canvas() const;
  // Object space -> the root canvas's space (origin at the canvas centre).
  glm::mat4 LocalToCanvas() const;
  // The bounding box of the rectangle in canvas space, after scales and rotations.
  Rect CanvasRect() const;
  // The bounding box in screen pixels.
  Rect ScreenRect() const;
  // Screen point -> object space; false when there is no canvas.
  bool ScreenToLocal(const glm::vec2& screen, glm::vec2& local) const;

  // Re-applies anchors to this object and every RectTransform below it. The
  // result is the same as placing every object again from scratch; objects
  // whose placement inputs did not change are left untouched.
  void LayoutTree();

  static RectTransform* Of(GameObject* object);

 private:
  // The parent rectangle's size and the anchor reference point in its space.
  glm::vec2 ParentSize() const;
  glm::vec2 AnchorReference(const glm::vec2& parentSize, const glm::vec2& parentPivot) const;
  void ParentFrame(glm::vec2& parentSize, glm::vec2& parentPivot) const;
  void SyncFromTransform() const;
  void WriteTransform();
  void WriteTransform(const glm::vec2& parentSize, const glm::vec2& parentPivot);
  // The layout pass below this object, given the parent's size and pivot.
  void LayoutFrom(const glm::vec2& parentSize, const glm::vec2& parentPivot);
  // The RectTransforms of the children, in child order (null where a child has none).
  const std::vector<RectTransform*>& ChildRects();

  // One child as last seen, with the alive token of its RectTransform (of the
  // child itself when it had none), so that neither can be mistaken for a new
  // object at a freed address; `index` is where the RectTransform sits among
  // the child's components, or the component count when it had none
  // (components are only appended, and removed at a frame's end, so either
  // changes when the answer can).
  struct ChildSlot {
    GameObject* object = nullptr;
    std::shared_ptr<AliveToken> token;
    size_t index = 0;
  };

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchored_{0.0f, 0.0f};
  mutable glm::vec2 written_{0.0f, 0.0f};  // the local position this component last wrote
  // Whether the transform must be rewritten: never placed, or a move from
  // outside was taken into the anchored position since the last write.
  mutable bool pendingWrite_ = true;
  glm::vec2 placedParentSize_{0.0f, 0.0f};  // the parent frame of the last write
  glm::vec2 placedParentPivot_{0.5f, 0.5f};
  std::vector<ChildSlot> childSlots_;
  std::vector<RectTransform*> childRects_;
};

}  // namespace engine
