/*
 * Splits a material's text into fragment programs at its "#pass" lines, then compiles them
 * together the first time a pass is asked for. Loading and parsing make no GL calls, so they can
 * run before a context exists. Use() has to succeed before DrawFullScreen(), because the build
 * behind it also makes the vertex array that the draw binds.
 */
#include "render/ScreenMaterial.h"

#include <sstream>

#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace render {

namespace {
// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle
// that covers the screen, with uv running 0..1 over the visible part.
constexpr const char* kVertex = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
}  // namespace

ScreenMaterial::~ScreenMaterial() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::shared_ptr<ScreenMaterial> ScreenMaterial::Parse(const std::string& name, const std::string& text,
                                                      std::string* error) {
  std::shared_ptr<ScreenMaterial> material(new ScreenMaterial());
  material->name_ = name;
  std::istringstream in(text);
  std::string line;
  bool inPass = false;
  while (std::getline(in, line)) {
    // Matches by prefix, and the marker line itself is left out of the source. Lines before the
    // first marker are dropped.
    if (line.rfind("#pass", 0) == 0) {
      material->sources_.emplace_back();
      inPass = true;
      continue;
    }
    if (inPass) material->sources_.back() += line + "\n";
  }
  if (material->sources_.empty()) {
    if (error) *error = "no \"#pass\" section";
    return nullptr;
  }
  return material;
}

std::shared_ptr<ScreenMaterial> ScreenMaterial::Load(const std::string& path) {
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Warning("材质不存在: " + path);
    return nullptr;
  }
  std::string error;
  auto material = Parse(path, *text, &error);
  if (!material) engine::Log::Warning("材质无法读取: " + path + " (" + error + ")");
  return material;
}

bool ScreenMaterial::Build() {
  // built_ is set before compiling, so a failed build is remembered, not retried and logged again
  // on the next Use().
  if (built_) return !failed_;
  built_ = true;
  for (const std::string& source : sources_) {
    auto shader = std::make_unique<GlShader>();
    std::string why;
    if (!shader->Build(kVertex, source.c_str(), &why)) {
      engine::Log::Error("材质编译失败: " + name_ + " pass " + std::to_string(passes_.size()) + ": " + why);
      failed_ = true;
      return false;
    }
    shader->Use();
    shader->Set("_MainTex", 0);
    passes_.push_back(std::move(shader));
  }
  glGenVertexArrays(1, &vao_);
  return true;
}

GlShader* ScreenMaterial::Use(size_t index) {
  if (!Build() || index >= passes_.size()) return nullptr;
  passes_[index]->Use();
  return passes_[index].get();
}

void ScreenMaterial::DrawFullScreen() {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace render
