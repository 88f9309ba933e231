#pragma once
// Small helpers the game-scene templates are assembled with: a child object
// that draws a shared shape in a material.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class ContentShapes {
 public:
  // Shapes made once per process and shared by every object that shows them.
  static engine::MeshPtr Box();
  static engine::MeshPtr Cylinder();
  static engine::MeshPtr Disc();
  static engine::MeshPtr Star();
  // Unit diameter, centred; the cone's tip points along +Y, its base at y = -0.5.
  static engine::MeshPtr Sphere();
  static engine::MeshPtr Cone();
  // A ring of unit outer diameter round the Z axis, its tube 0.15 thick.
  static engine::MeshPtr Ring();

  // A child `name` of `parent` drawing `mesh` at `position`, scaled, turned by `euler` degrees.
  static engine::GameObject* Add(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                                 engine::MaterialPtr material, const glm::vec3& position,
                                 const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = glm::vec3(0.0f));
  // The same for a look that is merged only when it is first drawn (Later).
  static engine::GameObject* Add(engine::GameObject& parent, const std::string& name,
                                 std::function<engine::MeshPtr()> look, engine::MaterialPtr material,
                                 const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                                 const glm::vec3& euler = glm::vec3(0.0f));
  static engine::MaterialPtr Colour(const std::string& name, const glm::vec4& colour);

  // One part of a merged look: a shape, its colour and its place.
  struct Part {
    engine::MeshPtr mesh;
    glm::vec4 colour;
    glm::vec3 position;
    glm::vec3 scale{1.0f};
    glm::vec3 euler{0.0f};
  };
  // Parts that never move apart drawn as one mesh, so an object needs one renderer.
  static engine::MeshPtr Merge(const std::vector<Part>& parts);
  // Merge() run the first time the look is asked for, once for every object
  // that shares it: a run without a window never asks.
  static std::function<engine::MeshPtr()> Later(std::vector<Part> parts);
};

}  // namespace tempodash
