/*
 * Combines group settings by walking from an object up through its parents. Alphas multiply, so
 * 0.5 inside 0.5 gives 0.25, while a flag holds only if every group visited has it set; the first
 * one without it ends the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/object/GameObject.h"

namespace engine {

namespace {
template <typename Fn>
void WalkGroups(const GameObject* object, Fn&& fn) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->GetComponents<CanvasGroup>()) {
      // A disabled group neither contributes nor cuts off the groups above it.
      if (!g->enabled()) continue;
      if (!fn(*g)) return;
      // The stop waits until all groups on this object have been visited, so their order does not
      // matter.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float a = 1.0f;
  WalkGroups(object, [&](const CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    blocks = blocks && g.blocksRaycasts();
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::Interactable(const GameObject* object) {
  bool on = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    on = on && g.interactable();
    return on;
  });
  return on;
}

}  // namespace engine
