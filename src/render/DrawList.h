#pragma once
// One frame's worth of draw calls, as the collector found them: what to draw,
// with which material, where, and in which order. Building it touches no GPU
// state, so the cost of preparing a frame can be measured on its own.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace render {

struct DrawItem {
  const engine::Mesh* mesh = nullptr;
  uint32_t meshIndex = 0;  // into DrawList::meshes
  const engine::Material* material = nullptr;
  glm::mat4 model{1.0f};
  // Distance from the camera to the object's bounds centre, along the view.
  float depth = 0.0f;
};

struct DrawList {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> blended;
  // Meshes referenced by the items, kept alive until the frame is drawn
  // (a mesh provider may hand out a fresh mesh each call).
  std::vector<engine::MeshPtr> meshes;
  int visited = 0;  // mesh renderers seen
  int culled = 0;  // of those, outside the view

  void Clear() {
    opaque.clear();
    blended.clear();
    meshes.clear();
    visited = culled = 0;
  }
  // Solid items by material then mesh (fewest state changes), blended ones back to front.
  void Sort();
};

}  // namespace render
