#pragma once
// The drawable part of an object: the materials its mesh is drawn with, one per
// sub-mesh, in order. The mesh itself and the drawing belong to the render
// layer; game code only reads and changes the materials.
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/object/Component.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  explicit Renderer(std::vector<Material> materials) : materials_(std::move(materials)) {}

  std::vector<Material>& materials() { return materials_; }
  const std::vector<Material>& materials() const { return materials_; }
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }

 private:
  std::vector<Material> materials_;
};

}  // namespace engine
