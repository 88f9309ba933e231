/*
 * Turns particle systems into textured quads on the CPU and draws them blended over the scene.
 * Init has to succeed first, with a current GL context: it builds the shader, uploads the sprite
 * sheet and records the vertex layout in the vertex array. Draw then orders the systems by depth
 * and, for each one, has BuildQuads refill the shared vertex list and Reserve grow the index
 * buffer before it uploads and draws.
 */
#include "render/ParticlePass.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "render/GlTextureCache.h"

namespace render {

namespace {
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The sheet supplies only coverage; the colour comes from the vertex and is not multiplied by
// alpha here, because the blend functions in Draw do that with GL_SRC_ALPHA.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
  float a = texture(uSprites, vUv).a * vColor.a;
  fragColor = vec4(vColor.rgb, a);
}
)";

using Sprite = engine::ParticleSystem::Sprite;

// An S-shaped ramp from 0 at e0 to 1 at e1: Smooth(0.6, 1, 0.8) has t = 0.5 and gives 0.5. The two
// edges must differ, or the division fails.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Coverage of one sprite at (x, y) in -1..1.
float Shape(Sprite sprite, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  switch (sprite) {
    case Sprite::Soft: {
      // A narrow bright core over a wide faint glow: the centre gives 0.7 + 0.3 = 1, while r = 0.5
      // gives about 0.07 + 0.15 = 0.22.
      float core = std::exp(-r * r * 9.0f);
      return std::clamp(core * 0.7f + (1.0f - Smooth(0.0f, 1.0f, r)) * 0.3f, 0.0f, 1.0f);
    }
    case Sprite::Spark: {
      // Long along x (the motion), thin across, brightest at the head.
      float across = std::exp(-y * y * 40.0f);
      // On the axis, x = -0.6 gives about 0.61 and x = 0.6 about 0.98. The head is at +x because
      // BuildQuads puts the larger u at the leading end of a streak.
      float along = (1.0f - Smooth(0.6f, 1.0f, std::abs(x))) * (0.55f + 0.45f * Smooth(-1.0f, 0.8f, x));
      return std::clamp(across * along, 0.0f, 1.0f);
    }
    case Sprite::Star: {
      // The quarter turn puts one of the five arms at y = -1, the sheet's first row. The outline
      // radius runs from 0.38 between the arms to 0.93 at their tips.
      float angle = std::atan2(y, x) + 1.5707963f;
      float arm = 0.5f + 0.5f * std::cos(angle * 5.0f);
      float edge = 0.38f + 0.55f * std::pow(arm, 3.0f);
      float body = 1.0f - Smooth(edge * 0.75f, edge, r);
      return std::clamp(std::max(body, std::exp(-r * r * 12.0f)), 0.0f, 1.0f);
    }
    case Sprite::Ring: {
      // The rim peaks at r = 0.82 and falls to about 0.37 at r = 0.91; the faint fill grows from
      // nothing at the centre and is gone by r = 0.9.
      float ring = std::exp(-std::pow((r - 0.82f) / 0.09f, 2.0f));
      float fill = (1.0f - Smooth(0.75f, 0.9f, r)) * 0.18f * r;
      return std::clamp(ring + fill, 0.0f, 1.0f);
    }
  }
  return 0.0f;
}
}  // namespace

// Cells stand in the numeric order of Sprite, and BuildQuads finds them by the same number, so
// changing that order or the cell count means changing both.
std::vector<uint8_t> ParticlePass::MakeSprites() {
  const int w = kCell * 4, h = kCell;
  std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
  for (int cell = 0; cell < 4; ++cell)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Samples at texel centres, so a cell is symmetric: x = 0 gives about -0.984 and x = 63
        // about 0.984.
        float fx = (static_cast<float>(x) + 0.5f) / kCell * 2.0f - 1.0f;
        float fy = (static_cast<float>(y) + 0.5f) / kCell * 2.0f - 1.0f;
        float a = Shape(static_cast<Sprite>(cell), fx, fy);
        // The outermost texels stay empty, so mipmaps never bleed into the next cell.
        if (x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1) a = 0.0f;
        // Only alpha is written, the rest keeps the initial 255. Shape's clamp to 0..1 keeps the
        // rounded value within a byte.
        pixels[static_cast<size_t>((y * w + cell * kCell + x) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f + 0.5f);
      }
  return pixels;
}

ParticlePass::~ParticlePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (sprites_) glDeleteTextures(1, &sprites_);
}

bool ParticlePass::Init(std::string* error) {
  if (!shader_.Build(kVertex, kFragment, error)) return false;
  std::vector<uint8_t> pixels = MakeSprites();
  sprites_ = GlTextureCache::Create(kCell * 4, kCell, pixels.data(), false);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets count floats: position at 0, uv at 3, colour at 5. They must follow the member
  // order of ParticleVertex.
  const GLsizei stride = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  // The vertex array remembers this binding, so it has to be made before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
  shader_.Use();
  shader_.Set("uSprites", 0);
  return true;
}

// Grows the index buffer and never shrinks it. At least doubling keeps rebuilds rare: with room
// for 100 quads, a request for 120 makes 200. The indices depend only on the quad's number (quad 1
// gets 4, 5, 6, 4, 6, 7), so all systems share them.
void ParticlePass::Reserve(size_t quads) {
  if (quads <= quadCapacity_) return;
  quadCapacity_ = std::max<size_t>(quads, quadCapacity_ * 2);
  std::vector<uint32_t> indices;
  indices.reserve(quadCapacity_ * 6);
  for (uint32_t q = 0; q < quadCapacity_; ++q)
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
  // The element buffer binding belongs to the bound vertex array. It stays bound on return, as the
  // draw call after Reserve needs it.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
}

void ParticlePass::BuildQuads(const engine::ParticleSystem& system, const glm::mat4& view,
                              std::vector<ParticleVertex>& out) {
  out.clear();
  const auto& s = system.settings;
  const auto& particles = system.particles();
  if (particles.empty()) return;
  out.reserve(particles.size() * 4);
  const glm::mat4 toWorld = system.simulationToWorld();
  // Directions take the rotation and scale but not the translation.
  const glm::mat3 toWorldDir(toWorld);
  // The camera's right and up in world space: the rows of the view's rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
  // One cell is a quarter of the sheet: sprite 2 covers u from 0.5 to 0.75.
  const float u0 = static_cast<float>(static_cast<int>(s.sprite)) / 4.0f, u1 = u0 + 0.25f;
  const bool stretched = s.stretch > 0.0f;
  for (const engine::Particle& p : particles) {
    const float t = p.life();
    const float half = 0.5f * p.size * s.sizeOverLife.Evaluate(t);
    const glm::vec4 color = p.color * s.colorOverLife.Evaluate(t);
    // Invisible particles add no vertices, so the result can be empty even when the system has
    // particles; Draw checks for that.
    if (half <= 0.0f || color.a <= 0.0f) continue;
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
    glm::vec3 ax, ay;
    if (stretched) {
      // A streak: long along the motion, as wide as the particle, turned to face the camera.
      glm::vec3 v = toWorldDir * p.velocity;
      float speed = glm::length(v);
      // A particle almost at rest has no usable direction; falling back to the camera's up avoids
      // dividing by zero.
      glm::vec3 dir = speed > 1e-4f ? v / speed : up;
      glm::vec3 side = glm::cross(dir, c - eye);
      float sl = glm::length(side);
      // The cross product vanishes when the motion points straight at or away from the eye, so the
      // camera's right stands in.
      side = sl > 1e-5f ? side / sl : right;
      // With half = 0.1, speed = 4 and stretch = 0.05 the half length is 0.1 + 0.1 = 0.2, and the
      // streak grows equally at both ends.
      ax = dir * (half + 0.5f * speed * s.stretch);
      ay = side * half;
    } else if (p.rotation != 0.0f) {
      float a = glm::radians(p.rotation), cs = std::cos(a), sn = std::sin(a);
      ax = (right * cs + up * sn) * half;
      ay = (up * cs - right * sn) * half;
    } else {
      ax = right * half;
      ay = up * half;
    }
    // The corners go round the quad, as the index pattern 0-1-2, 0-2-3 expects, with v = 0 at the
    // +ay edge.
    out.push_back({c - ax - ay, {u0, 1.0f}, color});
    out.push_back({c - ax + ay, {u0, 0.0f}, color});
    out.push_back({c + ax + ay, {u1, 0.0f}, color});
    out.push_back({c + ax - ay, {u1, 1.0f}, color});
  }
}

int ParticlePass::Draw(const glm::mat4& view, const glm::mat4& projection) {
  engine::ParticleWorld* world =
      engine::Engine::Instance() ? engine::Engine::Instance()->GetSystem<engine::ParticleWorld>() : nullptr;
  if (!world || world->count() == 0) return 0;
  // Far systems first, so alpha-blended smoke lies over what is behind it.
  std::vector<std::pair<float, const engine::ParticleSystem*>> order;
  for (const engine::ParticleSystem* s : world->systems()) {
    if (!s || s->particleCount() == 0 || !s->isActiveAndEnabled()) continue;
    // The view looks down -z, so negating makes depth grow with distance: z = -5 becomes 5. One
    // depth stands for the whole system; its particles are not sorted among themselves.
    float depth = -(view * glm::vec4(s->transform().position(), 1.0f)).z;
    order.emplace_back(depth, s);
  }
  if (order.empty()) return 0;
  // Stable, so systems at equal depth keep the world's order and do not swap from frame to frame.
  std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });

  shader_.Use();
  shader_.Set("uViewProjection", projection * view);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sprites_);
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Without this, a nearer quad's transparent parts would hide quads drawn after it.
  glDepthMask(GL_FALSE);
  // The corners run clockwise as the camera sees them, which GL takes for a back face by default.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  int calls = 0;
  for (const auto& [depth, system] : order) {
    BuildQuads(*system, view, vertices_);
    if (vertices_.empty()) continue;
    const size_t quads = vertices_.size() / 4;
    Reserve(quads);
    // Additive drawing leaves the target's alpha alone; alpha blending accumulates coverage in it.
    if (system->settings.blend == engine::ParticleSystem::Blend::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Set for each system, since the one before may have switched the test off.
    if (system->settings.depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the old storage, so the driver never waits for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ParticleVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ParticleVertex)),
                    vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++calls;
  }
  glBindVertexArray(0);
  // The last system may have left the test off. Depth writes must come back too, because glClear
  // obeys the depth mask.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace render
