#pragma once
// Hooks for passes of our own in the renderer's frame. A feature is asked
// every frame which passes it wants (AddRenderPasses) and enqueues them on the
// renderer; each queued pass runs once at its pass event, then the queue is
// emptied. The only event so far comes after the blended surfaces and the
// particles, before the glow and before the UI, so texts and panels are never
// touched by a full-screen pass.
#include <epoxy/gl.h>

namespace engine {
class Camera;
}

namespace render {

class GlRenderer;

enum class RenderPassEvent { AfterRenderingTransparents };

// What a pass draws on: the camera's colour target (the framebuffer the frame
// goes to, possibly multisampled) and its size.
struct RenderingData {
  GLuint cameraTarget = 0;
  int width = 0;
  int height = 0;
  const engine::Camera* camera = nullptr;
};

class ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;
  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
  // Draws the pass; leaves the camera target bound with blending, depth and
  // scissor tests off.
  virtual void Execute(const RenderingData& renderingData) = 0;
};

class ScriptableRenderFeature {
 public:
  virtual ~ScriptableRenderFeature() = default;
  // Called once a frame, before the passes run; enqueues with renderer.EnqueuePass().
  virtual void AddRenderPasses(GlRenderer& renderer, const RenderingData& renderingData) = 0;
};

}  // namespace render
