#include "level/ContentShapes.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace tempodash {

engine::MeshPtr ContentShapes::Box() {
  static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Box(glm::vec3(1.0f)));
  return mesh;
}
engine::MeshPtr ContentShapes::Cylinder() {
  static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Cylinder(0.5f, 1.0f, 16));
  return mesh;
}
engine::MeshPtr ContentShapes::Disc() {
  static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Disc(0.5f, 24));
  return mesh;
}
engine::MeshPtr ContentShapes::Star() {
  static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Star(0.5f, 0.22f, 0.12f));
  return mesh;
}

engine::GameObject* ContentShapes::Add(engine::GameObject& parent, const std::string& name, engine::MeshPtr mesh,
                                       engine::MaterialPtr material, const glm::vec3& position, const glm::vec3& scale,
                                       const glm::vec3& euler) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  child->transform().SetLocalPosition(position);
  child->transform().SetLocalScale(scale);
  if (euler != glm::vec3(0.0f)) child->transform().SetLocalEulerAngles(euler);
  auto* renderer = child->AddComponent<engine::MeshRenderer>();
  renderer->SetMesh(std::move(mesh));
  renderer->materials.push_back(std::move(material));
  return child;
}

engine::MaterialPtr ContentShapes::Colour(const std::string& name, const glm::vec4& colour) {
  return std::make_shared<engine::Material>(name, colour);
}

engine::MeshPtr ContentShapes::Merge(const std::vector<Part>& parts) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const Part& p : parts) {
    glm::mat4 t = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(engine::Transform::Euler(p.euler)) *
                  glm::scale(glm::mat4(1.0f), p.scale);
    mesh->Append(*p.mesh, t, p.colour);
  }
  return mesh;
}

}  // namespace tempodash
