/*
 * Copies the theme's ambient, sun and fog values into the engine's global render settings, the fog
 * ones even while fog is off.
 */
#include "level/SceneLighting.h"

#include "engine/graphics/RenderSettings.h"

namespace tempodash {

void SceneLighting::Apply() const {
  using RS = engine::RenderSettings;
  RS::ambientLight() = ambient;
  RS::sunColor() = sunColor;
  RS::sunDirection() = sunDirection;
  RS::fog() = fog;
  RS::fogColor() = fogColor;
  RS::fogStartDistance() = fogStart;
  RS::fogEndDistance() = fogEnd;
}

}  // namespace tempodash
