#pragma once
// GPU copies of meshes: one vertex array with interleaved position, normal,
// colour and texture coordinate, and an index buffer. Entries are keyed by
// the mesh object and uploaded again when its revision or size changes; the
// copies of meshes that no longer exist are freed by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/graphics/Mesh.h"

namespace render {

class GlMeshCache {
 public:
  struct Entry {
    std::weak_ptr<const engine::Mesh> mesh;
    uint64_t revision = 0;
    size_t vertices = 0;
    size_t indices = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The GPU copy of `mesh`, uploading it if needed.
  const Entry& Get(const engine::MeshPtr& mesh);
  void Sweep();
  size_t size() const { return entries_.size(); }
  int uploads() const { return uploads_; }

 private:
  void Upload(Entry& entry, const engine::Mesh& mesh);
  static void Release(Entry& entry);

  std::unordered_map<const engine::Mesh*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace render
