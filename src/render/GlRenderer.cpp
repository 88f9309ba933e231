/*
 * Render() first brings the cameras' target textures up to date, then collects and draws the
 * screen camera's list, runs the feature passes and applies the bloom. Screen and texture cameras
 * share Draw(), which goes from background to solid surfaces, sky, blended surfaces and, for the
 * screen, particles. The steps pass their results on through members: list_ is refilled for each
 * camera, ownedRoots_ goes from the texture cameras to the screen's collection, and stats_ adds up
 * as draws are issued. Init() must have succeeded before anything is drawn.
 */
#include "render/GlRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/graphics/RenderSettings.h"
#include "render/GlShaders.h"
#include "render/PictureKey.h"

namespace render {

namespace {
// A sun direction of almost no length cannot be normalised without dividing by zero, so it counts
// as straight down.
glm::vec3 SunDirection() {
  glm::vec3 d = engine::RenderSettings::sunDirection();
  return glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec3(0, -1, 0);
}
}  // namespace

GlRenderer::GlRenderer() = default;

// emptyVao_ is set only once Init() has got past its shaders, so the count of renderers goes down
// only if it went up.
GlRenderer::~GlRenderer() {
  if (emptyVao_) {
    glDeleteVertexArrays(1, &emptyVao_);
    --engine::RenderTexture::Renderers();
  }
}

bool GlRenderer::Init(std::string* error) {
  std::string why;
  // The chain stops at the first failure, so `why` holds the message of the part that failed.
  if (!meshShader_.Build(shaders::kMeshVertex, shaders::kMeshFragment, &why) ||
      !skyShader_.Build(shaders::kSkyVertex, shaders::kSkyFragment, &why) || !draw2D_.Init(textures_, &why) ||
      !bloom_.Init(&why) || !particles_.Init(&why)) {
    if (error) *error = "shader build failed: " + why;
    return false;
  }
  glGenVertexArrays(1, &emptyVao_);
  ++engine::RenderTexture::Renderers();
  // Uniforms go to the program in use, so Use() has to come first. Units 0 and 1 are the ones
  // BindMaterial() fills.
  meshShader_.Use();
  meshShader_.Set("uBaseMap", 0);
  meshShader_.Set("uEmissionMap", 1);
  return true;
}

void GlRenderer::RenderTargetCameras() {
  // Cleared before the early return, or Render() would go on passing the roots of cameras that are
  // gone.
  ownedRoots_.clear();
  std::vector<engine::Camera*> cameras;
  for (engine::Camera* c : engine::Camera::allCameras()) {
    if (!c->targetTexture()) continue;
    cameras.push_back(c);
    if (const engine::GameObject* root = c->root()) ownedRoots_.push_back(root);
  }
  if (cameras.empty()) return;
  // Lower depths draw first; the stable sort keeps cameras of equal depth in the order they were
  // listed.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
  GLint screen = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
  drawParticles_ = false;
  for (engine::Camera* c : cameras) {
    const engine::RenderTexturePtr& texture = c->targetTexture();
    GLuint fbo = textures_.Framebuffer(texture);
    // Zero means the texture has no usable framebuffer. Sizes of zero or below end here too,
    // before the division by the height.
    if (!fbo) continue;
    collector_.Collect(*c, static_cast<float>(texture->width) / static_cast<float>(texture->height), list_);
    const uint64_t key = PictureKey::Of(list_, *c, fbo, texture->width, texture->height);
    Picture& picture = pictures_[texture.get()];
    // The map is keyed by address, which a new texture may inherit from a dead one. The weak
    // pointer tells them apart: the dead one's locks to null.
    const bool same = picture.texture.lock() == texture && picture.key == key;
    if (!same) {
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      Draw(list_, *c, texture->width, texture->height);
      picture.texture = texture;
      picture.key = key;
      picture.meshes = list_.meshes;
      ++texture->drawnFrames;
    }
    // Called for a kept picture as well, since the size it is shown at may have changed and it may
    // now need mipmaps.
    textures_.FinishTarget(texture, !same);
  }
  drawParticles_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
}

void GlRenderer::Render(int width, int height, const engine::Camera* camera) {
  stats_ = FrameStats{};
  // Comes first so that surfaces showing these textures sample this frame's pictures, and so that
  // ownedRoots_ is filled for the Collect() below.
  RenderTargetCameras();
  if (!camera) camera = engine::Camera::main();
  glViewport(0, 0, width, height);
  if (!camera) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  stats_ = FrameStats{};  // the figures are the screen's
  // A height of 0 is taken as 1 to keep the aspect ratio finite.
  collector_.Collect(*camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), list_, ownedRoots_);
  Draw(list_, *camera, width, height);
  RunFeatures({static_cast<GLuint>(target), width, height, camera});
  bloom_.Apply(static_cast<GLuint>(target), width, height, bloomStrength_);
}

void GlRenderer::RunFeatures(const RenderingData& data) {
  if (features_.empty()) return;
  // Features fill the queue through EnqueuePass() and the loop below runs it. The queue holds
  // plain pointers, so a pass must live until that loop ends; clearing it again afterwards keeps
  // none for the next frame.
  queued_.clear();
  for (const auto& feature : features_) feature->AddRenderPasses(*this, data);
  for (ScriptableRenderPass* pass : queued_)
    if (pass->renderPassEvent == RenderPassEvent::AfterRenderingTransparents) pass->Execute(data);
  queued_.clear();
  // A pass may have bound a framebuffer or viewport of its own; what follows expects the camera's.
  glBindFramebuffer(GL_FRAMEBUFFER, data.cameraTarget);
  glViewport(0, 0, data.width, data.height);
}

// Draws into whatever framebuffer the caller has bound. Draw calls and triangles add to stats_,
// while the visited and culled figures are replaced by this list's.
void GlRenderer::Draw(const DrawList& list, const engine::Camera& camera, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);  // a clip left by 2D drawing would cut the clear
  stats_.visited = list.visited;
  stats_.culled = list.culled;
  DrawBackground(camera);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise as seen, the convention of the engine's shapes
  // and road meshes (culling itself is per material).
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  using RS = engine::RenderSettings;
  meshShader_.Use();
  meshShader_.Set("uViewProjection", list.projection * list.view);
  meshShader_.Set("uCameraPosition", list.cameraPosition);
  meshShader_.Set("uSunDirection", SunDirection());
  meshShader_.Set("uSunColor", glm::vec3(RS::sunColor()));
  meshShader_.Set("uAmbient", glm::vec3(RS::ambientLight()));
  meshShader_.Set("uFog", RS::fog() ? 1 : 0);
  meshShader_.Set("uFogColor", glm::vec3(RS::fogColor()));
  meshShader_.Set("uFogRange", glm::vec2(RS::fogStartDistance(), RS::fogEndDistance()));

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(list.opaque, list);
  // The sky goes between the two groups: after the solid surfaces, so their depth hides it, and
  // before the blended ones, which write no depth and would be painted over by it.
  if (camera.clearFlags() == engine::Camera::ClearFlags::Skybox) DrawSky(list);
  if (!list.blended.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawItems(list.blended, list);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (drawParticles_) stats_.drawCalls += particles_.Draw(list.view, list.projection);
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);

  // Free GPU copies of meshes and textures nobody holds any more, now and then.
  if (++frames_ % 120 == 0) {
    meshes_.Sweep();
    textures_.Sweep();
    std::erase_if(pictures_, [](const auto& kv) { return kv.second.texture.expired(); });
  }
}

void GlRenderer::DrawBackground(const engine::Camera& camera) {
  using Flags = engine::Camera::ClearFlags;
  // glClear leaves depth alone while depth writes are off, so they are switched on before the
  // clear.
  glDepthMask(GL_TRUE);
  glm::vec4 bg = camera.backgroundColor();
  // A picture made for a panel keeps its background's opacity, so the panel shows through it.
  glClearColor(bg.r, bg.g, bg.b, camera.targetTexture() ? bg.a : 1.0f);
  switch (camera.clearFlags()) {
    case Flags::Nothing: return;
    case Flags::Depth: glClear(GL_DEPTH_BUFFER_BIT); return;
    case Flags::SolidColor:
    case Flags::Skybox:  // the sky itself comes after the solid surfaces
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
  }
}

void GlRenderer::DrawSky(const DrawList& list) {
  const engine::MaterialPtr& sky = engine::RenderSettings::skybox();
  if (!sky) return;
  glm::vec4 base = sky->color();
  // Without the view's translation the gradient depends on where the camera looks, not on where it
  // stands.
  glm::mat4 rotationOnly = glm::mat4(glm::mat3(list.view));
  skyShader_.Use();
  skyShader_.Set("uInverseViewProjection", glm::inverse(list.projection * rotationOnly));
  skyShader_.Set("uTop", glm::vec3(sky->GetColor("_TopColor", base)));
  skyShader_.Set("uHorizon", glm::vec3(sky->GetColor("_HorizonColor", base)));
  skyShader_.Set("uBottom", glm::vec3(sky->GetColor("_BottomColor", sky->GetColor("_HorizonColor", base))));
  skyShader_.Set("uSunDirection", SunDirection());
  skyShader_.Set("uSunGlow", glm::vec3(sky->GetColor("_SunColor", glm::vec4(0.0f))));
  // Behind everything solid, and only where nothing solid was drawn: the
  // pixels the surfaces cover are never shaded for the sky.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared depth of 1, so a strict less-than test would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  // The shader makes the corners from the vertex number: (-1,-1), (3,-1) and (-1,3), one triangle
  // that covers the whole screen. The core profile still wants a vertex array bound, hence the
  // empty one.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
  // DrawItems() sets uniforms without choosing a program, so the mesh shader must be back in use
  // for the blended surfaces.
  meshShader_.Use();
}

void GlRenderer::BindMaterial(const engine::Material& material) {
  ++stats_.materialChanges;
  meshShader_.Set("uBaseColor", material.color());
  // Both looked up before either is bound: a first look-up makes its texture, which binds it.
  const engine::TexturePtr emissionMap = material.GetTexture("_EmissionMap");
  const GLuint white = textures_.White();
  const GLuint baseTexture = textures_.Get(material.GetTexture("_BaseMap"));
  const GLuint emissionTexture = textures_.Get(emissionMap);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, baseTexture);
  meshShader_.Set("uHasBaseMap", baseTexture != white ? 1 : 0);
  // A map without a colour glows at full strength; with neither there is no emission.
  glm::vec4 emission = material.GetColor("_EmissionColor", emissionMap ? glm::vec4(1.0f) : glm::vec4(0.0f));
  meshShader_.Set("uEmission", glm::vec3(emission));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, emissionTexture);
  meshShader_.Set("uHasEmissionMap", emissionTexture != white ? 1 : 0);
  meshShader_.Set("uSmoothness", material.GetFloat("_Smoothness", 0.2f));
  meshShader_.Set("uUnlit", material.GetFloat("_Unlit", 0.0f));
  // Solid surfaces show both sides unless asked, so content of either winding
  // reads; blended ones hide their back faces, or a see-through box would
  // show its far side through its near one.
  bool opaque = material.blendMode() == engine::Material::BlendMode::Opaque;
  // With no "_Cull" set, a solid material gets 0 and shows both sides, a blended one gets 2 and
  // hides its back.
  if (material.GetFloat("_Cull", opaque ? 0.0f : 2.0f) >= 2.0f) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  bool additive = material.blendMode() == engine::Material::BlendMode::Additive;
  meshShader_.Set("uAdditive", additive ? 1 : 0);
  // Alpha adds up as coverage, so pictures with a see-through background come out right: 0.5 over
  // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Additive surfaces leave the target's alpha as it was.
  if (material.blendMode() == engine::Material::BlendMode::Alpha)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const DrawList& list) {
  const engine::Material* bound = nullptr;
  for (const DrawItem& item : items) {
    // Neighbours with the same material share one binding, which is what grouping the solid items
    // by material pays for.
    if (item.material != bound) {
      BindMaterial(*item.material);
      bound = item.material;
    }
    const GlMeshCache::Entry& mesh = meshes_.Get(list.meshes[item.meshIndex]);
    if (!mesh.vao) continue;
    meshShader_.Set("uModel", item.model);
    // Keeps normals perpendicular under uneven scale: stretched by 2 along x, the normal (1,1,0)
    // becomes (0.5,1,0), still square to the slope, which went from (1,-1,0) to (2,-1,0).
    meshShader_.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(item.model)));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(mesh.indices / 3);
  }
}

}  // namespace render
