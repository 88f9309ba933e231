#pragma once
// The radial blur over the frame: the picture is smeared towards a centre
// point, strongly at the edges and not at all at the centre, which reads as
// speed. A render feature: it enqueues its pass every frame, and the pass
// lays the blur over the frame by its setting's intensity. The pass copies
// the frame at a reduced size, draws the blur of that copy with pass 0 of its
// material into a target of that reduced size (a quarter of the pixels to
// shade at the default downsample), and blends the blur, filtered up, back
// over the full frame with pass 1.
//
// The material is content (resource "Shaders/RadialBlur"). Without one the
// frame is drawn as it is and the error is logged every frame the pass would
// have been added.
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "render/RenderFeature.h"
#include "render/ScreenMaterial.h"

namespace render {

class radialBlur : public ScriptableRenderFeature {
 public:
  struct setting {
    std::string PassName = "径向模糊";
    std::shared_ptr<ScreenMaterial> RadialBlurMat;
    float x = 0.5f, y = 0.5f;  // the centre, in fractions of the screen from the bottom left
    int loop = 5;  // samples along each pixel's way to the centre
    float blur = 3.0f;  // how far the samples reach
    int downsample = 2;
    float instensity = 0.5f;  // how much of the blur covers the frame
    RenderPassEvent passEvent = RenderPassEvent::AfterRenderingTransparents;
  };

  class CustomRenderPass : public ScriptableRenderPass {
   public:
    CustomRenderPass(const setting& s);
    ~CustomRenderPass() override;
    CustomRenderPass(const CustomRenderPass&) = delete;
    CustomRenderPass& operator=(const CustomRenderPass&) = delete;

    void setupmypass(GLuint source) { Source = source; }
    void Execute(const RenderingData& renderingData) override;

    std::shared_ptr<ScreenMaterial> mymat;
    std::string name;
    float x, y;
    int loop;
    float instensity, blur;
    int downsample;
    GLuint Source = 0;
    struct Target {
      GLuint texture = 0, fbo = 0;
      int width = 0, height = 0;
    };
    Target BlurTex, Temp1, Temp2;
    int ssW = 0, ssH = 0;

   private:
    // A temporary of the size asked for, kept from frame to frame while the size holds.
    static void Get(Target& t, int width, int height);
    static void Release(Target& t);
    Target sourceTex_;
  };

  setting mysetitng;
  std::unique_ptr<CustomRenderPass> m_ScriptablePass;

  // Makes the pass from the setting's values; call again after changing them.
  void Create();
  void AddRenderPasses(GlRenderer& renderer, const RenderingData& renderingData) override;

  // The game's radial blur with its built-in material, added to `renderer`.
  static std::shared_ptr<radialBlur> Install(GlRenderer& renderer);
};

}  // namespace render
