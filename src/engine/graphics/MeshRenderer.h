#pragma once
// Draws a mesh with a list of materials. The mesh is either shared (set once
// by a template) or supplied on demand by a provider, so that generated
// geometry such as a road volume is only built when something draws it.
#include <functional>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/object/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  using MeshProvider = std::function<MeshPtr()>;

  MeshPtr mesh() const { return provider_ ? provider_() : mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  void SetMeshProvider(MeshProvider provider) { provider_ = std::move(provider); }

  // One material per object: painting one car never repaints another.
  std::vector<MaterialPtr> materials;

 private:
  MeshPtr mesh_;
  MeshProvider provider_;
};

}  // namespace engine
