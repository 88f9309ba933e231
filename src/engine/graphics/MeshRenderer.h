#pragma once
// A renderer whose mesh comes from the engine: either shared (set once by a
// template) or supplied on demand by a provider, so that generated geometry
// such as a road volume is only built when something draws it. The materials
// are the Renderer's own copies, so painting one object never repaints another.
#include <functional>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  using MeshProvider = std::function<MeshPtr()>;

  MeshPtr mesh() const { return provider_ ? provider_() : mesh_; }
  void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  void SetMeshProvider(MeshProvider provider) { provider_ = std::move(provider); }

 private:
  MeshPtr mesh_;
  MeshProvider provider_;
};

}  // namespace engine
