#pragma once
// Draws what the engine holds: every active MeshRenderer under the loaded
// scenes' roots, seen through a camera, over the camera's background (the
// sky gradient of RenderSettings::skybox(), or a solid colour), lit by the
// scene's sun and ambient light and faded into its fog. Solid surfaces are
// drawn first, grouped by material; blended ones follow back to front with
// depth testing but no depth writes, so pipes, jumps and see-through glows
// layer correctly. Surfaces are lit from whichever side faces the camera, so
// road tubes read from the inside and flat pieces from both sides. Playing
// particle systems come last, then the passes of the render features
// (RenderFeature.h, e.g. the radial blur), then the bloom (ParticlePass).
//
// Material fields it reads: the base colour, the "_BaseMap" texture
// (multiplied with the vertex colour), "_EmissionColor" and the
// "_EmissionMap" texture (light added on top, e.g. lane lines and hit
// flashes), the numbers "_Smoothness" (highlight strength, default 0.2) and
// "_Unlit" (1: no shading), "_Cull" (0: both sides, 2: front faces only;
// by default solid materials show both sides and blended ones their front),
// and the blend mode.
//
// The renderer reads the scene and owns no game rule. It needs a current
// OpenGL 3.3 core context for its whole life.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Camera.h"
#include "render/BloomPass.h"
#include "render/Draw2D.h"
#include "render/DrawList.h"
#include "render/GlMeshCache.h"
#include "render/GlShader.h"
#include "render/GlTextureCache.h"
#include "render/ParticlePass.h"
#include "render/RenderFeature.h"
#include "render/SceneCollector.h"

namespace render {

struct FrameStats {
  int visited = 0;  // mesh renderers walked
  int culled = 0;  // of those, outside the view
  int drawCalls = 0;
  int materialChanges = 0;
  long long triangles = 0;
};

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds the shaders; needs a current context. On failure `error` says why.
  bool Init(std::string* error);

  // Draws the scene into the bound framebuffer of `width` x `height` pixels
  // through `camera`, or Camera::main() when null. Without any camera the
  // frame is cleared to black. Cameras with a target texture draw into their
  // textures first (by depth), whatever camera draws the frame; one whose
  // picture would come out as it did last time keeps it and draws nothing.
  void Render(int width, int height, const engine::Camera* camera = nullptr);
  // Draws an already collected list (benchmarks, tools).
  void Draw(const DrawList& list, const engine::Camera& camera, int width, int height);

  // Strength of the glow around bright things (0: off, the default; about 0.8 for the game's look).
  float bloomStrength() const { return bloomStrength_; }
  void SetBloomStrength(float s) { bloomStrength_ = s; }

  // Features of our own: asked for their passes every Render(), which run
  // after the blended surfaces and particles, before the glow (RenderFeature.h).
  void AddRenderFeature(std::shared_ptr<ScriptableRenderFeature> feature) { features_.push_back(std::move(feature)); }
  // Only from a feature's AddRenderPasses: `pass` runs once, this frame.
  void EnqueuePass(ScriptableRenderPass* pass) { queued_.push_back(pass); }

  // Screen-space drawing over the frame (UI, texts, effects).
  Draw2D& draw2D() { return draw2D_; }
  GlTextureCache& textures() { return textures_; }
  SceneCollector& collector() { return collector_; }
  const FrameStats& stats() const { return stats_; }
  const GlMeshCache& meshes() const { return meshes_; }

 private:
  void RunFeatures(const RenderingData& data);
  // Every active camera with a target texture draws into it (no particles,
  // features or glow: those belong to the screen) when its picture changed.
  void RenderTargetCameras();
  void DrawBackground(const engine::Camera& camera);
  void DrawSky(const DrawList& list);
  void DrawItems(const std::vector<DrawItem>& items, const DrawList& list);
  void BindMaterial(const engine::Material& material);

  GlShader meshShader_;
  GlShader skyShader_;
  GLuint emptyVao_ = 0;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  SceneCollector collector_;
  Draw2D draw2D_;
  BloomPass bloom_;
  ParticlePass particles_;
  float bloomStrength_ = 0.0f;
  std::vector<std::shared_ptr<ScriptableRenderFeature>> features_;
  std::vector<ScriptableRenderPass*> queued_;
  DrawList list_;
  std::vector<const engine::GameObject*> ownedRoots_;  // trees only their own cameras see
  // The picture in each camera texture, by its key; the meshes it was drawn
  // from are held, so that no new mesh can take one's address and pass for it.
  struct Picture {
    std::weak_ptr<const engine::Texture> texture;
    uint64_t key = 0;
    std::vector<engine::MeshPtr> meshes;
  };
  std::unordered_map<const engine::Texture*, Picture> pictures_;
  bool drawParticles_ = true;
  FrameStats stats_;
  int frames_ = 0;
};

}  // namespace render
