/*
 * Adds glow in four stages: copy the target, shrink its bright parts to a quarter of each side,
 * blur them between two small textures and blend the result back. Init must succeed before Apply,
 * which calls Resize itself, so the textures follow the frame size. All GL calls, the destructor's
 * included, need the context that owns these objects to be current.
 */
#include "render/BloomPass.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace render {

namespace {
// Makes one triangle from the vertex index alone, with no vertex buffer. Indices 0, 1 and 2 give
// the corners (-1,-1), (3,-1) and (-1,3), which cover the whole screen; the visible part has vUv
// from 0 to 1.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Four bilinear taps average a 4x4 block; only colours near full brightness pass.
constexpr const char* kBright = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
  vec3 c = vec3(0.0);
  c += texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb;
  c += texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float peak = max(c.r, max(c.g, c.b));
  fragColor = vec4(c * smoothstep(0.82, 1.0, peak), 1.0);
}
)";

// One direction of a nine-tap blur. The centre weight plus twice the other four comes to about 1,
// so an even area keeps its brightness.
constexpr const char* kBlur = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 c = texture(uSource, vUv).rgb * w[0];
  for (int i = 1; i < 5; ++i) {
    c += texture(uSource, vUv + uStep * float(i)).rgb * w[i];
    c += texture(uSource, vUv - uStep * float(i)).rgb * w[i];
  }
  fragColor = vec4(c, 1.0);
}
)";

constexpr const char* kAdd = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform float uStrength;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uStrength, 0.0); }
)";

// There are no mipmaps, so the default minifying filter would leave the texture incomplete.
// Clamping keeps blur taps beyond one edge from bringing in colour from the opposite edge.
GLuint MakeTexture(int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

GLuint MakeFbo(GLuint texture) {
  GLuint f = 0;
  glGenFramebuffers(1, &f);
  glBindFramebuffer(GL_FRAMEBUFFER, f);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return f;
}
}  // namespace

BloomPass::~BloomPass() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool BloomPass::Init(std::string* error) {
  if (!bright_.Build(kVertex, kBright, error) || !blur_.Build(kVertex, kBlur, error) ||
      !add_.Build(kVertex, kAdd, error))
    return false;
  // A core profile context needs a vertex array bound to draw, even though the shader reads no
  // attributes.
  glGenVertexArrays(1, &vao_);
  return true;
}

void BloomPass::Release() {
  // sourceFbo_ stands for the whole set: all six names are created together and zeroed together,
  // which makes a repeated call harmless.
  if (!sourceFbo_) return;
  GLuint fbos[3] = {sourceFbo_, fbo_[0], fbo_[1]};
  GLuint texs[3] = {sourceTex_, tex_[0], tex_[1]};
  glDeleteFramebuffers(3, fbos);
  glDeleteTextures(3, texs);
  sourceFbo_ = sourceTex_ = fbo_[0] = fbo_[1] = tex_[0] = tex_[1] = 0;
}

void BloomPass::Resize(int width, int height) {
  if (width == width_ && height == height_ && sourceFbo_) return;
  Release();
  width_ = width;
  height_ = height;
  sourceTex_ = MakeTexture(width, height);
  sourceFbo_ = MakeFbo(sourceTex_);
  // A 1280x720 frame gets 320x180 blur textures. The lower limit of 1 keeps tiny frames from
  // asking for an empty texture.
  int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
  for (int i = 0; i < 2; ++i) {
    tex_[i] = MakeTexture(qw, qh);
    fbo_[i] = MakeFbo(tex_[i]);
  }
}

void BloomPass::FullScreen() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Leaves the target bound with a full viewport, depth writes on, and depth test, culling, blending
// and scissor off; later drawing must enable what it needs.
void BloomPass::Apply(GLuint target, int width, int height, float strength) {
  if (strength <= 0.0f || width <= 0 || height <= 0) return;
  Resize(width, height);
  const int qw = std::max(1, width / 4), qh = std::max(1, height / 4);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  // A plain copy of the frame (this also resolves multisampling).
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
  // The copy is full size because a multisampled source can only be blitted between rectangles of
  // equal size. Shrinking has to wait for the bright pass.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sourceFbo_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

  glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, qw, qh);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
  // A block whose strongest channel is 0.91 lies halfway between 0.82 and 1.0 and keeps half its
  // colour; at 0.82 or less it turns black.
  bright_.Use();
  bright_.Set("uSource", 0);
  // The offset is one pixel of the full-size copy. For a 1280-wide frame the first small pixel is
  // centred at 2, so its taps fall at 1 and 3, each midway between two source pixels.
  bright_.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
  glBindTexture(GL_TEXTURE_2D, sourceTex_);
  FullScreen();

  blur_.Use();
  blur_.Set("uSource", 0);
  const glm::vec2 texel(1.0f / static_cast<float>(qw), 1.0f / static_cast<float>(qh));
  // Each pass blurs sideways into texture 1 and then vertically back into texture 0, so no texture
  // is read while it is drawn to. The second pass doubles the spacing, reaching 8 small pixels
  // instead of 4 for the same number of taps.
  for (int pass = 0; pass < 2; ++pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[1]);
    blur_.Set("uStep", glm::vec2(texel.x * (1.0f + static_cast<float>(pass)), 0.0f));
    glBindTexture(GL_TEXTURE_2D, tex_[0]);
    FullScreen();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
    blur_.Set("uStep", glm::vec2(0.0f, texel.y * (1.0f + static_cast<float>(pass))));
    glBindTexture(GL_TEXTURE_2D, tex_[1]);
    FullScreen();
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  // Colour is summed, while the target's own alpha is kept.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  add_.Use();
  add_.Set("uSource", 0);
  add_.Set("uStrength", strength);
  glBindTexture(GL_TEXTURE_2D, tex_[0]);
  FullScreen();
  glDisable(GL_BLEND);
  // Clearing the depth buffer obeys this mask, so the next frame's depth clear needs it on again.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace render
