/*
 * Makes simple meshes and hangs them on objects as rendered children. The basic shapes are about
 * one unit across, so the scale given to Add is in effect the size of the part, and each shape is
 * built on first request and then shared. Sphere, cone and ring are traced by formulas through
 * Sweep. Merge bakes several parts into one mesh at once, while Later puts that work off until the
 * mesh is first asked for.
 */
#include "level/ContentShapes.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace tempodash {

// The function static keeps one mesh for the whole process, so treat the result as read-only: a
// change to it would show on every object that uses the shape. The other shapes work the same way.
engine::MeshPtr ContentShapes::Box() {
  static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshShapes::Box(glm::vec3(1.0f)));
  return mesh;
}
// Radius 0.5 and height 1 turn the scale into diameter and length: a car wheel of radius 0.28 is
// added with scale 0.56, 0.22, 0.56.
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

namespace {
// A surface swept by (u, v) in 0..1, `columns` x `rows` quads, with its normals.
engine::MeshPtr Sweep(int columns, int rows, auto position, auto normal) {
  // The last column repeats the first one's place with u = 1 instead of 0, so a closed shape keeps
  // its texture coordinates whole at the seam. The sphere's 20 x 12 quads therefore need 21 * 13 =
  // 273 points. Normals are stored as given and must come in at unit length.
  auto mesh = std::make_shared<engine::Mesh>();
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      float u = static_cast<float>(c) / static_cast<float>(columns),
            v = static_cast<float>(r) / static_cast<float>(rows);
      mesh->positions.push_back(position(u, v));
      mesh->normals.push_back(normal(u, v));
      mesh->colors.emplace_back(1.0f);
      mesh->uvs.emplace_back(u, v);
    }
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
    for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
      // Here a and b are the same column in neighbouring rows. With the sphere's stride of 21 the
      // first quad has a = 0 and b = 21, giving the triangles 0, 21, 22 and 0, 22, 1.
      uint32_t a = r * stride + c, b = a + stride;
      mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return mesh;
}
constexpr float kTau = 6.28318530718f;
}  // namespace

engine::MeshPtr ContentShapes::Sphere() {
  static const engine::MeshPtr mesh = Sweep(
      20, 12,
      [](float u, float v) {
        float a = u * kTau, b = (v - 0.5f) * kTau * 0.5f;
        return 0.5f * glm::vec3(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
      },
      [](float u, float v) {
        float a = u * kTau, b = (v - 0.5f) * kTau * 0.5f;
        return glm::vec3(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
      });
  return mesh;
}
engine::MeshPtr ContentShapes::Cone() {
  // Slope normals; the base is left open (cones stand on or stick out of other parts).
  static const engine::MeshPtr mesh = Sweep(
      12, 1,
      [](float u, float v) {
        float a = u * kTau, r = 0.5f * (1.0f - v);
        return glm::vec3(r * std::cos(a), v - 0.5f, r * std::sin(a));
      },
      [](float u, float) {
        // The side runs in by 0.5 over a height of 1, so its normal rises 0.5 for each 1 outwards,
        // about 0.45 and 0.89 once normalised. Another base radius or height would need another
        // lean.
        float a = u * kTau;
        return glm::normalize(glm::vec3(std::cos(a), 0.5f, std::sin(a)));
      });
  return mesh;
}
engine::MeshPtr ContentShapes::Ring() {
  // The tube's centre line lies at 0.425, so the ring reaches out to 0.5 and its hole has a radius
  // of 0.35. It stands in the xy plane with its axis along z.
  constexpr float tube = 0.075f, centre = 0.5f - tube;
  static const engine::MeshPtr mesh = Sweep(
      24, 8,
      [](float u, float v) {
        float a = u * kTau, b = v * kTau;
        float r = centre + tube * std::cos(b);
        return glm::vec3(r * std::cos(a), r * std::sin(a), tube * std::sin(b));
      },
      [](float u, float v) {
        float a = u * kTau, b = v * kTau;
        return glm::vec3(std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b));
      });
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

engine::GameObject* ContentShapes::Add(engine::GameObject& parent, const std::string& name,
                                       std::function<engine::MeshPtr()> look, engine::MaterialPtr material,
                                       const glm::vec3& position, const glm::vec3& scale, const glm::vec3& euler) {
  // The typed empty pointer selects the overload above; a bare nullptr would fit both. The look is
  // only stored here, not called.
  engine::GameObject* child = Add(parent, name, engine::MeshPtr(), std::move(material), position, scale, euler);
  child->GetComponent<engine::MeshRenderer>()->SetMeshProvider(std::move(look));
  return child;
}

// Each call gives a new material even for a repeated name, so changing one leaves the others
// alone. Parts that should change together must be given the same pointer.
engine::MaterialPtr ContentShapes::Colour(const std::string& name, const glm::vec4& colour) {
  return std::make_shared<engine::Material>(name, colour);
}

engine::MeshPtr ContentShapes::Merge(const std::vector<Part>& parts) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const Part& p : parts) {
    // Applied from right to left: scale, turn, then move. A point at x = 0.5 in an unturned part
    // scaled by 2 and placed at x = 3 ends at 4; scaling last would stretch the offset too and
    // give 7.
    glm::mat4 t = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(engine::Transform::Euler(p.euler)) *
                  glm::scale(glm::mat4(1.0f), p.scale);
    mesh->Append(*p.mesh, t, p.colour);
  }
  return mesh;
}

std::function<engine::MeshPtr()> ContentShapes::Later(std::vector<Part> parts) {
  struct Pending {
    std::vector<Part> parts;
    engine::MeshPtr mesh;
  };
  // Copying a std::function copies its captures, so the state sits behind a shared pointer: all
  // copies return the same mesh and the merge runs once.
  auto pending = std::make_shared<Pending>(Pending{std::move(parts), nullptr});
  return [pending] {
    if (!pending->mesh) {
      pending->mesh = Merge(pending->parts);
      // The parts have done their work, and clearing them lets go of their source meshes.
      pending->parts.clear();
    }
    return pending->mesh;
  };
}

}  // namespace tempodash
