#pragma once
// One-line tween builders for UI targets: a canvas group's alpha, a graphic's
// colour or alpha, an image's fill. Each targets the component (Kill(&c) stops
// it) and stops by itself when the component is destroyed.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

struct UITweens {
  static Tween Fade(CanvasGroup& g, float alpha, float duration) {
    return Tweens::To<float>([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, alpha, duration)
        .SetTarget(&g);
  }
  static Tween Fade(Graphic& g, float alpha, float duration) {
    return Tweens::To<float>([&g] { return g.alpha(); }, [&g](float v) { g.SetAlpha(v); }, alpha, duration)
        .SetTarget(&g);
  }
  static Tween Color(Graphic& g, const glm::vec4& color, float duration) {
    return Tweens::To<glm::vec4>([&g] { return g.color(); }, [&g](const glm::vec4& v) { g.SetColor(v); }, color,
                                 duration)
        .SetTarget(&g);
  }
  static Tween Fill(Image& i, float amount, float duration) {
    return Tweens::To<float>([&i] { return i.fillAmount(); }, [&i](float v) { i.SetFillAmount(v); }, amount, duration)
        .SetTarget(&i);
  }
};

}  // namespace engine
