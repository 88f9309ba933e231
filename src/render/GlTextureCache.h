#pragma once
// GPU textures for materials and 2D drawing. A texture made in code is keyed
// by its object and freed by Sweep() once the object is gone; a texture given
// by path is loaded once (PNG or JPEG through SDL2_image) from the built-in
// resources ("Textures/paint_1", without extension), or from the file itself
// when the path is absolute (device copies). A path that cannot be loaded is
// reported once and drawn white. A camera's render texture gets a colour
// texture and a multisampled framebuffer of its size (smooth edges at the
// size shown), made on first use; before anything is drawn into it, it reads
// as clear. Its mipmaps are made only while it is shown smaller than its size.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <epoxy/gl.h>

#include "engine/graphics/Material.h"

namespace render {

class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture for `texture`; the white texture for null or a failed load.
  GLuint Get(const engine::TexturePtr& texture);
  GLuint GetPath(const std::string& path);
  GLuint White();
  // The framebuffer (colour and depth) that draws into a render texture,
  // remade when the texture's size changes; 0 when it cannot be made.
  GLuint Framebuffer(const engine::TexturePtr& target);
  // After a camera drew into `target` (`drawn`) or kept its picture: the
  // picture goes into the texture, with mipmaps when it is shown minified.
  void FinishTarget(const engine::TexturePtr& target, bool drawn);
  // The 2D layer shows the texture `id` at `width` x `height` pixels.
  void NoteShown(GLuint id, float width, float height);
  // Uploads RGBA8 pixels (rows top first) into a new texture with mipmaps.
  static GLuint Create(int width, int height, const void* rgba, bool repeat = true);
  void Sweep();

 private:
  struct Made {
    std::weak_ptr<const engine::Texture> texture;
    GLuint id = 0;
  };
  struct Target {
    std::weak_ptr<const engine::Texture> texture;
    GLuint color = 0, fbo = 0;  // the texture shown, and its framebuffer
    GLuint msColor = 0, depth = 0, drawFbo = 0;  // drawn into (multisampled when msColor), then resolved
    int width = 0, height = 0;
    bool minified = true;  // as last shown (before it is shown: assumed)
    bool mipmaps = false;  // the mipmaps hold the picture
    bool filteredByMipmaps = true;
  };
  Target& TargetOf(const engine::TexturePtr& texture);
  static void Release(Target& target);
  std::unordered_map<const engine::Texture*, Made> made_;
  std::unordered_map<const engine::Texture*, Target> targets_;
  std::unordered_map<GLuint, Target*> targetsById_;
  std::unordered_map<std::string, GLuint> byPath_;
  GLuint white_ = 0;
};

}  // namespace render
