#pragma once
// Where the set-up asks for the player's car and its paint. By default the
// car is the first of the player's selected cars (the player record) and the
// paint is that car's selected paint in the catalogue, put on with the paint
// rule; both sources can be replaced (tools, tests, a future garage preview).
#include <functional>

namespace engine {
class GameObject;
}

namespace tempodash {

class CarPaint {
 public:
  using CarSource = std::function<int()>;
  using PaintStep = std::function<void(engine::GameObject& car, int carId)>;

  // A car id from 1 to 12; an unknown id falls back to the default car.
  static int SelectedCarId();
  // Paints the player's car with its selected paint.
  static void PaintSelected(engine::GameObject& car, int carId);

  static void SetCarSource(CarSource source);
  static void SetPaintStep(PaintStep step);
  // Back to the defaults (for a fresh test).
  static void Reset();
};

}  // namespace tempodash
