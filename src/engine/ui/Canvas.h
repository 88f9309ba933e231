#pragma once
// The root of a UI tree. It scales a layout made for `referenceResolution` to
// the screen: with `matchWidthOrHeight` 0 the canvas is as wide as the
// reference, with 1 as high, values in between blend the two in log space (as
// the usual canvas scalers do). Canvas space has its origin at the screen's
// centre; one canvas unit is `scaleFactor()` pixels.
//
// Canvases draw and receive pointer events in `sortingOrder`, higher on top;
// within one canvas later siblings are on top of earlier ones.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

class Canvas : public Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  const glm::vec2& referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const glm::vec2& r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m; }
  // Expand: keep the whole reference layout on screen whatever the screen's
  // shape (match the width on screens taller than the reference, the height on
  // wider ones); matchWidthOrHeight is then ignored.
  bool expand() const { return expand_; }
  void SetExpand(bool expand) { expand_ = expand; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas units for the current screen.
  glm::vec2 size() const;

  glm::vec2 CanvasToScreen(const glm::vec2& p) const;
  glm::vec2 ScreenToCanvas(const glm::vec2& p) const;

  // The camera object the canvas is shown through (the renderer reads it).
  GameObject* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(GameObject* camera);

  // Applies the screen size to the canvas rectangle and re-lays out the tree;
  // the event system and the renderer call it before they read rectangles.
  void UpdateLayout();
  // Whether every canvas lays itself out again after each frame's updates
  // (the default). A run that nobody sees or touches turns it off: the event
  // system and the renderer still lay a canvas out before they read it.
  static void SetLayoutEachFrame(bool each) { layoutEachFrame_ = each; }
  static bool layoutEachFrame() { return layoutEachFrame_; }

 private:
  glm::vec2 referenceResolution_{720.0f, 1280.0f};
  float match_ = 0.0f;
  bool expand_ = false;
  int sortingOrder_ = 0;
  Ref<GameObject> worldCamera_;
  static inline bool layoutEachFrame_ = true;
};

}  // namespace engine
