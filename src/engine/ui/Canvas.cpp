/*
 * Fits the root of a UI tree to the screen: one scale is worked out from the screen and the
 * reference resolution, the canvas size follows from it, and the tree is laid out inside. The
 * scale is computed anew on each call, so a resize takes effect at the next UpdateLayout.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void Canvas::Awake() {
  // UpdateLayout does nothing without a RectTransform, so one is added first.
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateLayout();
}

void Canvas::LateUpdate() {
  if (layoutEachFrame_) UpdateLayout();
}

float Canvas::scaleFactor() const {
  float w = std::log2(static_cast<float>(Screen::width) / referenceResolution_.x);
  float h = std::log2(static_cast<float>(Screen::height) / referenceResolution_.y);
  float m = match_ < 0.0f ? 0.0f : (match_ > 1.0f ? 1.0f : match_);
  if (expand_ && Screen::height > 0 && referenceResolution_.y > 0.0f) {
    const float screenAspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    // The smaller ratio wins: 1080x2400 against 720x1280 has ratios 1.5 and 1.875, so the width
    // decides and the scale is 1.5.
    m = screenAspect < referenceResolution_.x / referenceResolution_.y ? 0.0f : 1.0f;
  }
  // Twice the width and half the height give w = 1 and h = -1; a match of 0.5 blends them to 0, a
  // scale of 1.
  return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width) / s, static_cast<float>(Screen::height) / s};
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& p) const {
  return p * scaleFactor() + glm::vec2(Screen::width, Screen::height) * 0.5f;
}

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& p) const {
  return (p - glm::vec2(Screen::width, Screen::height) * 0.5f) / scaleFactor();
}

void Canvas::SetWorldCamera(GameObject* camera) { worldCamera_ = MakeRef(camera); }

void Canvas::UpdateLayout() {
  auto* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Each setter places the canvas again; the layout pass below does the same
  // for an unchanged canvas, so only what differs is set.
  const glm::vec2 centre(0.5f, 0.5f);
  if (rt->anchorMin() != centre || rt->anchorMax() != centre) rt->SetAnchors(centre, centre);
  if (rt->pivot() != centre) rt->SetPivot(centre);
  if (const glm::vec2 s = size(); rt->sizeDelta() != s) rt->SetSizeDelta(s);
  rt->LayoutTree();
}

}  // namespace engine
