#pragma once
// Draws the playing particle systems as camera-facing quads after the
// scene's blended surfaces: depth-tested against the solid scene, never
// writing depth, additive or alpha blended, before the bloom so bright
// sparks glow. Each system is one draw call from a dynamic vertex buffer;
// the sprites (a soft dot, a spark, a star, a ring) are made in code and
// share one texture.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "render/GlShader.h"

namespace engine {
class ParticleSystem;
}

namespace render {

struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool Init(std::string* error);
  // Draws every system the engine's particle world lists; returns the draw calls made.
  int Draw(const glm::mat4& view, const glm::mat4& projection);

  // Four vertices per particle (two triangles by the shared index list), in
  // world space, facing the camera of `view`. No GPU work: benchmarks call it.
  static void BuildQuads(const engine::ParticleSystem& system, const glm::mat4& view, std::vector<ParticleVertex>& out);
  // The sprite sheet: four square cells side by side, white with the shape in alpha.
  static constexpr int kCell = 64;
  static std::vector<uint8_t> MakeSprites();

 private:
  void Reserve(size_t quads);

  GlShader shader_;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, sprites_ = 0;
  size_t quadCapacity_ = 0;
  std::vector<ParticleVertex> vertices_;
};

}  // namespace render
