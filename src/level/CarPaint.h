#pragma once
// How a car wears a paint, and where the run asks for the player's car and
// paint. The paint rule: under the car object find "Car" + id, then its child
// "Body"; take the renderer of "Body" (or of its first child when "Body" has
// none) and put the paint texture into the base-map slot of every material
// whose name contains the car's material name.
//
// The player's choice of car and paint lives in the player record and the
// paint catalogue; until they exist the run asks through two replaceable
// sources: the selected car (default: the default car) and the paint step
// (default: leave the factory look).
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace tempodash {

class CarPaint {
 public:
  using CarSource = std::function<int()>;
  using PaintStep = std::function<void(engine::GameObject& car, int carId)>;

  // Applies the rule above; false when the car has no such body or renderer.
  static bool Apply(engine::GameObject& car, int carId, const std::string& texturePath);

  static int SelectedCarId();
  // Paints the player's car with its selected paint.
  static void PaintSelected(engine::GameObject& car, int carId);

  static void SetCarSource(CarSource source);
  static void SetPaintStep(PaintStep step);
  // Back to the defaults (for a fresh test).
  static void Reset();
};

}  // namespace tempodash
