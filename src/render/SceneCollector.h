#pragma once
// Walks the loaded scenes' object trees and turns every active MeshRenderer
// that the camera can see into draw items. World matrices are composed on the
// way down, so each object costs one matrix product; mesh bounds are computed
// once per mesh and kept while the mesh lives.
#include <memory>
#include <unordered_map>

#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "render/DrawList.h"
#include "render/Frustum.h"

namespace render {

class SceneCollector {
 public:
  // Fills `out` for `camera` over a viewport of `aspect` = width / height:
  // the camera's root when it has one, else the loaded scenes' roots except
  // the `skipped` ones (trees kept for other cameras).
  void Collect(const engine::Camera& camera, float aspect, DrawList& out,
               const std::vector<const engine::GameObject*>& skipped = {});
  // Only the given roots (tests, tools).
  void CollectRoots(const std::vector<const engine::GameObject*>& roots, const engine::Camera& camera, float aspect,
                    DrawList& out);

  // Bounds of a mesh in its own frame, cached by mesh.
  const Bounds& MeshBounds(const engine::MeshPtr& mesh);

 private:
  struct Walk;
  void Visit(const engine::GameObject& object, const glm::mat4& parent, Walk& walk);
  void Begin(const engine::Camera& camera, float aspect, DrawList& out);
  void Finish(DrawList& out);

  struct CachedBounds {
    std::weak_ptr<const engine::Mesh> mesh;
    uint64_t revision = 0;
    size_t vertices = 0;
    Bounds bounds;
  };
  std::unordered_map<const engine::Mesh*, CachedBounds> bounds_;
  // The last mesh looked up this frame: track objects share a few meshes, and
  // within a frame every mesh seen stays alive in the draw list, so its
  // address cannot be reused.
  const engine::Mesh* lastMesh_ = nullptr;
  const Bounds* lastBounds_ = nullptr;
  int framesSinceSweep_ = 0;
};

}  // namespace render
