/*
 * Orders the frame's two item lists in place.
 */
#include "render/DrawList.h"

#include <algorithm>

namespace render {

void DrawList::Sort() {
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.depth < b.depth;
  });
  // Stable, so blended items at equal depth keep their collected order.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

}  // namespace render
