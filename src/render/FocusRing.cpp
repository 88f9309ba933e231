/*
 * Outlines the focused interface object with four filled bars, converting its rectangle from
 * Screen units with y up to framebuffer pixels with y down. Nothing is drawn without a focused
 * object that has a RectTransform.
 */
#include "render/FocusRing.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "render/Draw2D.h"

namespace render {

void FocusRing::Draw(Draw2D& d, int width, int height) {
  engine::GameObject* focused = engine::EventSystem::Get().focused();
  if (!focused) return;
  auto* rt = engine::RectTransform::Of(focused);
  if (!rt) return;
  const engine::Rect r = rt->ScreenRect();
  const float sx = static_cast<float>(width) / static_cast<float>(engine::Screen::width);
  const float sy = static_cast<float>(height) / static_cast<float>(engine::Screen::height);
  const float scale = static_cast<float>(std::min(width, height)) / 720.0f;
  const float gap = 6.0f * scale, line = std::max(2.0f, 4.0f * scale);
  const Rect outer{r.x * sx - gap - line, static_cast<float>(height) - (r.y + r.height) * sy - gap - line,
                   r.width * sx + 2 * (gap + line), r.height * sy + 2 * (gap + line)};
  // The interface's cyan, opaque, so it reads over any panel colour.
  const glm::vec4 colour{57 / 255.0f, 250 / 255.0f, 253 / 255.0f, 1.0f};
  d.FillRect({outer.x, outer.y, outer.w, line}, colour);
  d.FillRect({outer.x, outer.y + outer.h - line, outer.w, line}, colour);
  // The side bars fit between the top and bottom ones, so no corner is drawn twice.
  d.FillRect({outer.x, outer.y + line, line, outer.h - 2 * line}, colour);
  d.FillRect({outer.x + outer.w - line, outer.y + line, line, outer.h - 2 * line}, colour);
}

}  // namespace render
