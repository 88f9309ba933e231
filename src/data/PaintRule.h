#pragma once
// How a paint goes onto a car object. A car instance of car id N holds a
// descendant "Car" + N with a child "Body"; the renderer of "Body" (or, when it
// has none, of its first child) carries the materials. Every material whose
// name contains the car's material name (GameConfig::CarMaterialName) gets the
// paint's texture in its "_BaseMap" slot; other materials keep theirs.
//
// Used wherever a car is shown or driven: the track builder, the robots, the
// main view, the garage, results and match screens.
#include "data/PaintPath.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace tempodash {

class PaintRule {
 public:
  // Returns the number of materials painted. Nothing changes (0, with a
  // developer-log line) when the car id is not 1 to 12, the texture resource
  // does not exist, or the object has no body renderer.
  static int ApplyPaint(engine::GameObject& car, int carId, const PaintPath& paint);
  // The renderer that carries the paintable materials of car `carId`, or null.
  static engine::MeshRenderer* FindBodyRenderer(engine::GameObject& car, int carId);
};

}  // namespace tempodash
