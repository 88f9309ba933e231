/*
 * Get() finds an entry by mesh address and calls Upload() when the entry no longer matches the
 * mesh. Upload() interleaves the mesh's arrays into one buffer and records the layout in the
 * entry's vertex array. The destructor and Sweep() delete GL objects, so both need the context
 * current.
 */
#include "render/GlMeshCache.h"

#include <vector>

namespace render {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, colour 4, uv 2
}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
  if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
  if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
  if (entry.ibo) glDeleteBuffers(1, &entry.ibo);
  entry.vao = entry.vbo = entry.ibo = 0;
}

const GlMeshCache::Entry& GlMeshCache::Get(const engine::MeshPtr& mesh) {
  Entry& e = entries_[mesh.get()];
  // A new mesh can land at a freed one's address; the weak pointer tells them apart. It is empty
  // in a new entry, which forces the first upload.
  if (e.mesh.lock() != mesh || e.revision != mesh->revision || e.vertices != mesh->positions.size() ||
      e.indices != mesh->indices.size()) {
    e.mesh = mesh;
    Upload(e, *mesh);
  }
  return e;
}

void GlMeshCache::Upload(Entry& entry, const engine::Mesh& mesh) {
  ++uploads_;
  entry.revision = mesh.revision;
  entry.vertices = mesh.positions.size();
  entry.indices = mesh.indices.size();
  std::vector<float> data(entry.vertices * kFloatsPerVertex);
  for (size_t i = 0; i < entry.vertices; ++i) {
    float* v = &data[i * kFloatsPerVertex];
    const glm::vec3& p = mesh.positions[i];
    // Arrays shorter than the positions are filled up with an upward normal, white and a zero
    // texture coordinate.
    glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
    glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    std::copy(values, values + kFloatsPerVertex, v);
  }
  // A repeated upload keeps the GL names and replaces only the contents.
  if (!entry.vao) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
  }
  glBindVertexArray(entry.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound by now.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  // Byte offsets come out as 0, 12, 24 and 40, with a stride of 48.
  const int sizes[4] = {3, 3, 4, 2};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
