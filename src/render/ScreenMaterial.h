#pragma once
// A material for full-screen passes, kept as content: its passes are GLSL 3.3
// fragment programs, one after the other in one text, each starting at a line
// "#pass". Every pass is drawn over a full-screen triangle and reads the
// texture coordinate `uv` (0..1 from the bottom left) and the picture it
// draws from as the sampler `_MainTex` (texture unit 0); a pass's own values
// are uniforms it declares, set by whoever draws it (floats, samplers on
// units above 0).
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "render/GlShader.h"

namespace render {

class ScreenMaterial {
 public:
  ~ScreenMaterial();
  ScreenMaterial(const ScreenMaterial&) = delete;
  ScreenMaterial& operator=(const ScreenMaterial&) = delete;

  // Null when the text holds no "#pass" section; `error` says why.
  static std::shared_ptr<ScreenMaterial> Parse(const std::string& name, const std::string& text, std::string* error);
  // The material in the built-in resource `path` ("Shaders/RadialBlur"); null,
  // with the reason logged, when it is missing or holds no pass.
  static std::shared_ptr<ScreenMaterial> Load(const std::string& path);

  const std::string& name() const { return name_; }
  size_t passCount() const { return sources_.size(); }

  // Makes pass `index` current, building the programs on first use (needs a
  // current context). Null when the index is out of range or a program did
  // not build (logged once).
  GlShader* Use(size_t index);
  // Draws the full-screen triangle with the current program.
  void DrawFullScreen();

 private:
  ScreenMaterial() = default;
  bool Build();

  std::string name_;
  std::vector<std::string> sources_;
  std::vector<std::unique_ptr<GlShader>> passes_;
  bool built_ = false, failed_ = false;
  GLuint vao_ = 0;
};

}  // namespace render
