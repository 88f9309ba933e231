/*
 * Builds triangle geometry as parallel vertex arrays plus an index list. The shape functions
 * assemble an empty mesh from flat four-corner patches, so the vertex arrays grow in step. Append
 * then bakes one mesh into another, applying the transform and tint to the copied vertices.
 * Neither Clear nor Append touches revision, so code that edits a mesh already drawn has to bump
 * it itself.
 */
#include "engine/graphics/Mesh.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Corners go anticlockwise seen from the side `n` points to. With 4 vertices already present the
// indices become 4, 5, 6 and 4, 6, 7. Quads share no vertices, which keeps each one's normal flat.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
  auto base = static_cast<uint32_t>(m.positions.size());
  for (const glm::vec3& p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.colors.emplace_back(1.0f);
  }
  m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  colors.clear();
  uvs.clear();
  indices.clear();
}

// `other` must be a different mesh, since the loop rereads its size while this one grows, and it
// needs a normal for every position.
void Mesh::Append(const Mesh& other, const glm::mat4& transform, const glm::vec4& color) {
  // Taken before any push: index 2 of a mesh appended after 24 vertices becomes 26.
  auto base = static_cast<uint32_t>(positions.size());
  // The inverse transpose keeps normals at right angles to the surface under uneven scaling; the
  // transform's 3x3 part must be invertible.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
    colors.push_back(color * (i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f)));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
  }
  for (uint32_t index : other.indices) indices.push_back(base + index);
}

Mesh MeshShapes::Box(const glm::vec3& size) {
  Mesh m;
  glm::vec3 h = size * 0.5f;
  AddQuad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
  AddQuad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
  AddQuad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
  AddQuad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
  AddQuad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
  AddQuad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
  return m;
}

Mesh MeshShapes::Cylinder(float radius, float height, int segments) {
  Mesh m;
  float h = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    glm::vec3 p0(radius * std::cos(a0), 0, radius * std::sin(a0));
    glm::vec3 p1(radius * std::cos(a1), 0, radius * std::sin(a1));
    glm::vec3 n = glm::normalize(glm::vec3(std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)));
    AddQuad(m, p1 + glm::vec3(0, -h, 0), p0 + glm::vec3(0, -h, 0), p0 + glm::vec3(0, h, 0), p1 + glm::vec3(0, h, 0), n);
    // The repeated centre makes the quad's second triangle zero-sized, so each cap wedge shows as
    // one triangle.
    AddQuad(m, {0, h, 0}, p1 + glm::vec3(0, h, 0), p0 + glm::vec3(0, h, 0), {0, h, 0}, {0, 1, 0});
    AddQuad(m, {0, -h, 0}, p0 + glm::vec3(0, -h, 0), p1 + glm::vec3(0, -h, 0), {0, -h, 0}, {0, -1, 0});
  }
  return m;
}

Mesh MeshShapes::Disc(float radius, int segments) {
  Mesh m;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    glm::vec3 p0(radius * std::cos(a0), radius * std::sin(a0), 0);
    glm::vec3 p1(radius * std::cos(a1), radius * std::sin(a1), 0);
    AddQuad(m, {0, 0, 0}, p1, p0, {0, 0, 0}, {0, 0, -1});
  }
  return m;
}

Mesh MeshShapes::Star(float outer, float inner, float depth) {
  Mesh m;
  float h = depth * 0.5f;
  for (int i = 0; i < 10; ++i) {
    float a0 = kPi / 2 + 2 * kPi * static_cast<float>(i) / 10.0f;
    float a1 = kPi / 2 + 2 * kPi * static_cast<float>(i + 1) / 10.0f;
    // Even steps start on a tip and odd ones in a notch: step 0 runs from outer at 90 degrees to
    // inner at 126, step 1 from there to outer at 162.
    float r0 = i % 2 == 0 ? outer : inner;
    float r1 = i % 2 == 0 ? inner : outer;
    glm::vec3 p0(r0 * std::cos(a0), r0 * std::sin(a0), 0);
    glm::vec3 p1(r1 * std::cos(a1), r1 * std::sin(a1), 0);
    AddQuad(m, {0, 0, -h}, p1, p0, {0, 0, -h}, {0, 0, -1});
    AddQuad(m, {0, 0, h}, p0, p1, {0, 0, h}, {0, 0, 1});
  }
  return m;
}

}  // namespace engine
