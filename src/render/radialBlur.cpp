/*
 * Blurs the rendered frame radially as a full-screen effect, on textures the pass keeps between
 * frames. AddRenderPasses() hands the pass the current material and camera target and queues it.
 * Execute() then copies the frame, shrinks the copy, blurs the small one with material pass 0 and
 * draws the result back into the camera target with pass 1. Install() wires it up: material first,
 * then the pass, then registration with the renderer.
 */
#include "render/radialBlur.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "render/GlRenderer.h"

namespace render {

// These settings are read only here, when Create() builds the pass; AddRenderPasses() later
// refreshes just the material and the target.
radialBlur::CustomRenderPass::CustomRenderPass(const setting& s)
    : mymat(s.RadialBlurMat),
      name(s.PassName),
      x(s.x),
      y(s.y),
      loop(s.loop),
      instensity(s.instensity),
      blur(s.blur),
      downsample(s.downsample) {
  renderPassEvent = s.passEvent;
}

radialBlur::CustomRenderPass::~CustomRenderPass() {
  Release(BlurTex);
  Release(Temp1);
  Release(Temp2);
  Release(sourceTex_);
}

// Reuses the target while its size is unchanged, else rebuilds it. New pixels are undefined until
// drawn, and the new texture and framebuffer stay bound on return.
void radialBlur::CustomRenderPass::Get(Target& t, int width, int height) {
  if (t.texture && t.width == width && t.height == height) return;
  Release(t);
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Without mipmaps the default minifying filter would leave the texture incomplete. Clamping
  // keeps samples beyond the border from wrapping round to the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
}

void radialBlur::CustomRenderPass::Release(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.texture) glDeleteTextures(1, &t.texture);
  t = Target{};
}

void radialBlur::CustomRenderPass::Execute(const RenderingData& renderingData) {
  const int width = renderingData.width, height = renderingData.height;
  if (!mymat || width <= 0 || height <= 0) return;
  // Both checks come before the frame is touched, so a material lacking a pass leaves the picture
  // as it was.
  GlShader* blurPass = mymat->Use(0);
  if (!blurPass || mymat->passCount() < 2) return;
  // Integer division, never below 1: 1920x1080 with downsample 4 gives 480x270, and a downsample
  // of 0 counts as 1.
  ssW = std::max(1, width / std::max(1, downsample));
  ssH = std::max(1, height / std::max(1, downsample));
  Get(Temp1, ssW, ssH);
  Get(BlurTex, ssW, ssH);
  Get(sourceTex_, width, height);
  // The scissor test would clip the blits as well as the draws; the other states could reject or
  // mix the full-screen pixels.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);

  // The frame as it is (a plain copy also resolves multisampling), then its reduced copy.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sourceTex_.fbo);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Shrinking starts from the resolved copy because GL refuses a blit that scales out of a
  // multisampled framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sourceTex_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Temp1.fbo);
  glBlitFramebuffer(0, 0, width, height, 0, 0, ssW, ssH, GL_COLOR_BUFFER_BIT, GL_LINEAR);

  // Pass 0: the reduced copy, blurred towards the centre, into _BlurTex of the same size.
  glBindFramebuffer(GL_FRAMEBUFFER, BlurTex.fbo);
  glViewport(0, 0, ssW, ssH);
  blurPass->Set("_Loop", static_cast<float>(loop));
  blurPass->Set("_X", x);
  blurPass->Set("_Y", y);
  blurPass->Set("_Blur", blur);
  blurPass->Set("_Instensity", instensity);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Temp1.texture);
  mymat->DrawFullScreen();

  // Pass 1: the blur over the frame's copy, back into the camera target.
  GlShader* blendPass = mymat->Use(1);
  glBindFramebuffer(GL_FRAMEBUFFER, Source);
  glViewport(0, 0, width, height);
  // If this is null, the target still holds the unblurred frame, since it has only been read so
  // far.
  if (blendPass) {
    blendPass->Set("_Loop", static_cast<float>(loop));
    blendPass->Set("_X", x);
    blendPass->Set("_Y", y);
    blendPass->Set("_Blur", blur);
    blendPass->Set("_Instensity", instensity);
    // Samplers take a texture unit number, not a texture name: 1 and 2 match the units bound
    // below.
    blendPass->Set("_SourceTex", 1);
    blendPass->Set("_BlurTex", 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sourceTex_.texture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, BlurTex.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, BlurTex.texture);
    mymat->DrawFullScreen();
    // Ends with unit 0 active, so later code that binds a texture without choosing a unit does not
    // land on unit 2.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  // Depth clears obey this mask too, so leaving it off would keep a later clear from resetting the
  // depth buffer.
  glDepthMask(GL_TRUE);
}

// Replacing the pass destroys the old one and its GL objects, so the GL context must be current.
void radialBlur::Create() { m_ScriptablePass = std::make_unique<CustomRenderPass>(mysetitng); }

void radialBlur::AddRenderPasses(GlRenderer& renderer, const RenderingData& renderingData) {
  if (!mysetitng.RadialBlurMat) {
    engine::Log::Error("径向模糊材质球丢失！");
    return;
  }
  if (!m_ScriptablePass) Create();
  m_ScriptablePass->mymat = mysetitng.RadialBlurMat;
  m_ScriptablePass->setupmypass(renderingData.cameraTarget);
  // The renderer gets a plain pointer while m_ScriptablePass keeps ownership, so the pass must not
  // be replaced between queueing and execution.
  renderer.EnqueuePass(m_ScriptablePass.get());
}

std::shared_ptr<radialBlur> radialBlur::Install(GlRenderer& renderer) {
  auto feature = std::make_shared<radialBlur>();
  feature->mysetitng.RadialBlurMat = ScreenMaterial::Load("Shaders/RadialBlur");
  feature->Create();
  renderer.AddRenderFeature(feature);
  return feature;
}

}  // namespace render
