/*
 * Flattens the canvas hierarchies into draw items, depth first. Collect updates each canvas's
 * layout before walking it, because Walk reads the resulting rectangles. Alpha and clip travel
 * down by value, so what one branch changes does not reach its siblings. An object's own graphics
 * are added before its children's, which puts the children on top.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
struct Clip {
  bool on = false;
  Rect rect;
  float radius = 0.0f;
};

// Rectangles that do not overlap give a size of 0, not a negative one: x ranges 0 to 10 and 20 to
// 30 give lo 20, hi 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

void Walk(GameObject* object, const glm::mat4& canvasToScreen, float parentAlpha, Clip clip,
          std::vector<UIDrawItem>& out) {
  if (!object->activeSelf() || object->destroyed()) return;
  auto* mask = object->GetComponent<RectMask2D>();
  if (mask || ScrollRect::IsViewport(object)) {
    auto* rt = RectTransform::Of(object);
    Rect r = rt->ScreenRect();
    clip.rect = clip.on ? Intersect(clip.rect, r) : r;
    clip.on = true;
    const float ownWidth = rt->rect().width;
    // Scales the radius from object units to screen pixels: radius 12 on a mask 200 wide that
    // covers 400 pixels becomes 24. A viewport without a mask resets an inherited radius to 0.
    clip.radius = mask && ownWidth > 0.0f ? mask->cornerRadius * r.width / ownWidth : 0.0f;
  }
  float alpha = parentAlpha;
  // Enabled groups multiply into the inherited alpha; one that ignores its parents starts again
  // from its own.
  for (auto* g : object->GetComponents<CanvasGroup>())
    if (g->enabled()) alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
  if (alpha <= 0.0f) return;  // nothing below shows
  for (auto* g : object->GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    auto* rt = g->rectTransform();
    if (!rt) continue;
    glm::vec4 color = g->color();
    color.a *= alpha;
    // The nearest control above tints the graphic it shows by its state.
    for (GameObject* o = object; o; o = o->parent()) {
      auto controls = o->GetComponents<Selectable>();
      for (auto* s : controls)
        if (s->targetGraphic() == g) color *= s->CurrentTint();
      // The search ends at the first object with a control, even if that control targets another
      // graphic, so controls further up add no tint.
      if (!controls.empty()) break;
    }
    if (color.a <= 0.0f) continue;
    out.push_back({g, canvasToScreen * rt->LocalToCanvas(), rt->rect(), color, clip.on, clip.rect, clip.radius});
  }
  for (size_t i = 0; i < object->childCount(); ++i) Walk(object->GetChild(i), canvasToScreen, alpha, clip, out);
}
}  // namespace

std::vector<UIDrawItem> UIDrawList::Collect() {
  std::vector<UIDrawItem> out;
  for (Canvas* canvas : EventSystem::Canvases()) {
    canvas->UpdateLayout();
    // The canvas origin lies at the screen's centre. On a 1920x1080 screen with scale factor 2,
    // canvas point (10, 0) lands on pixel (980, 540).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(Screen::width * 0.5f, Screen::height * 0.5f, 0.0f));
    m = glm::scale(m, glm::vec3(canvas->scaleFactor(), canvas->scaleFactor(), 1.0f));
    Walk(canvas->gameObject(), m, 1.0f, Clip{}, out);
  }
  return out;
}

}  // namespace engine
