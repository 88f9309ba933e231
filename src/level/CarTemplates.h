#pragma once
// The twelve car models as templates for the player ("Cars/PlayerCar<id>")
// and for the robots ("RobotCars/RobotCar<id>"). Every car is a small chunky
// toy with its own proportions, cabin, spoiler and colours. The object tree is
// what the paint rule expects: root -> "rigidbody" -> "Car<id>" -> "Body",
// whose renderer holds a material named after the car's material name.
#include <glm/glm.hpp>

#include "level/CarScriptable.h"

namespace tempodash {

class CarTemplates {
 public:
  static constexpr int kModels = 12;
  // Registers all templates (once per process is enough) and names them.
  static CarScriptable Register();
  // A car's body and accent colours (0..1), so menus can draw it flat; an
  // unknown id gives the default car's.
  struct Colours {
    glm::vec3 paint, accent;
  };
  static Colours ColoursOf(int id);
};

}  // namespace tempodash
