#pragma once
// The particle looks of a run's events, built into the car and track
// templates: catch sparks and rings, the star shower, the fever trail and
// speed streaks, the shield bubble, the crash blast and smoke, landing dust,
// coin sparkles and the finish fireworks. Each effect is an object that
// plays when it is switched on (the car and the track objects show and hide
// them), so the game's rules never wait for one.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class CarControler;

class RunEffects {
 public:
  // The car's effect objects, under its root, named as the car's behaviour
  // expects; robots get no speed streaks (they belong to the player's view).
  static void BuildCar(engine::GameObject& root, CarControler& car, bool robot);
  // A coin's pickup sparkles, off until the coin is taken.
  static engine::GameObject* CoinSparkles(engine::GameObject& parent, const std::string& name, const glm::vec3& at);
  // Rockets rising from `at` and bursting in `colours`, one every `period`
  // seconds while the object is on; off until switched on.
  static engine::GameObject* Fireworks(engine::GameObject& parent, const std::string& name, const glm::vec3& at,
                                       std::vector<glm::vec4> colours, float period, uint32_t seed);
  // Catch sparks and rings take the colour of the notes the car catches.
  static void SetCatchColor(CarControler& car, const glm::vec4& color);

  // An object under `parent` at `at` with a particle system, off.
  static engine::ParticleSystem* Add(engine::GameObject& parent, const std::string& name, const glm::vec3& at,
                                     const engine::ParticleSystem::Settings& settings);
};

}  // namespace tempodash
