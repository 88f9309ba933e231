/*
 * Hands out OpenGL texture names for textures with pixels of their own, image files and render
 * targets, each kind kept in its own map, with a shared white texture wherever one cannot be had.
 * For a render target the order is Framebuffer(), drawing, then FinishTarget(), which moves the
 * result into the texture that Get() returns. NoteShown() reports the size a target is shown at,
 * and the next FinishTarget() decides from it whether mipmaps are needed. The calls that make or
 * free textures need the OpenGL context current, the destructor included.
 */
#include "render/GlTextureCache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stb_image.h>

#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/media/PictureLimits.h"
#include "engine/util/Log.h"

namespace render {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, made] : made_) glDeleteTextures(1, &made.id);
  for (auto& [key, target] : targets_) Release(target);
  // Paths that failed to load share the white texture, so it is skipped here and deleted once at
  // the end.
  for (auto& [path, id] : byPath_)
    if (id != white_) glDeleteTextures(1, &id);
  if (white_) glDeleteTextures(1, &white_);
}

// Leaves the new texture bound on the active unit, replacing whatever the caller had there.
GLuint GlTextureCache::Create(int width, int height, const void* rgba, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored top first; texture coordinate v = 0 is the top row, as
  // images are authored.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The minifying filter below reads mipmaps; without a full set the texture would be incomplete
  // and sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

GLuint GlTextureCache::White() {
  if (!white_) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = Create(1, 1, pixel);
  }
  return white_;
}

// A render target comes first, then pixels held in memory, then the file path. Pixels are uploaded
// once per texture object: later changes to them are not noticed here.
GLuint GlTextureCache::Get(const engine::TexturePtr& texture) {
  if (!texture) return White();
  if (texture->renderTarget) {
    const Target& target = TargetOf(texture);
    return target.color ? target.color : White();
  }
  // Has to run before the pixels are looked at, as it may be what fills them.
  texture->EnsurePainted();
  if (texture->pixels.empty()) return texture->path.empty() ? White() : GetPath(texture->path);
  Made& made = made_[texture.get()];
  // The weak pointer catches a new texture that was given a dead one's address; the old copy is
  // then replaced.
  if (made.texture.lock() != texture) {
    if (made.id) glDeleteTextures(1, &made.id);
    // Recorded before the size check, so a bad texture is warned about once and not on each call.
    made.texture = texture;
    // Four bytes a pixel, so 2 x 2 needs 16. The factors are widened before multiplying, so large
    // sizes do not overflow an int.
    size_t expected = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() < expected) {
      engine::Log::Warning("texture with a wrong pixel count drawn white");
      made.id = 0;
    } else {
      made.id = Create(texture->width, texture->height, texture->pixels.data());
    }
  }
  return made.id ? made.id : White();
}

GLuint GlTextureCache::GetPath(const std::string& path) {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  // Resource paths go through the resources index (files and in-memory
  // entries); only an absolute path is read as a file of its own, so a path
  // from content cannot wander out of the resources folder.
  std::optional<std::string> bytes = engine::Resources::LoadText(path);
  if (!bytes && std::filesystem::path(path).is_absolute()) bytes = engine::FileUtil::ReadAll(path);
  GLuint id = 0;
  // A picture whose header claims more than the limits is never decoded (a paint may name a downloaded file).
  int w = 0, h = 0, channels = 0;
  if (bytes &&
      stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w, &h,
                            &channels) &&
      !engine::PictureLimits::FitsCanvas(w, h))
    bytes.reset();
  if (bytes && !bytes->empty()) {
    // SDL reads straight from `bytes` without copying, so the string must outlive the load. The 1
    // passed to IMG_Load_RW makes it close the stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr) {
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
        // ABGR8888 is R, G, B, A in memory order on little-endian machines.
        SDL_LockSurface(rgba);
        // A surface's rows may be padded to a pitch wider than width * 4, while Create() expects
        // them packed, so they are copied one by one.
        std::vector<uint8_t> rows(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        for (int y = 0; y < rgba->h; ++y)
          std::memcpy(&rows[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                      static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                      static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        id = Create(rgba->w, rgba->h, rows.data());
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(loaded);
    }
  }
  if (!id) {
    engine::Log::Warning("texture \"" + path + "\" could not be loaded; drawn white");
    id = White();
  }
  // Failures are remembered too, as white: a missing file is neither read nor warned about again.
  byPath_[path] = id;
  return id;
}

// Without multisampling both framebuffer fields hold the same name, which must be deleted once.
// The names are zeroed but the texture and size stay, so TargetOf() still recognises a target that
// failed.
void GlTextureCache::Release(Target& target) {
  if (target.drawFbo && target.drawFbo != target.fbo) glDeleteFramebuffers(1, &target.drawFbo);
  if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  if (target.msColor) glDeleteRenderbuffers(1, &target.msColor);
  if (target.color) glDeleteTextures(1, &target.color);
  target.fbo = target.drawFbo = target.depth = target.msColor = target.color = 0;
}

// Returns the stored target while the texture object and its size are unchanged; otherwise frees
// it and builds a new one. A target that could not be built comes back with its names at 0.
GlTextureCache::Target& GlTextureCache::TargetOf(const engine::TexturePtr& texture) {
  Target& target = targets_[texture.get()];
  if (target.texture.lock() == texture && target.width == texture->width && target.height == texture->height)
    return target;
  // Must come before Release(), which zeroes the name this entry is found by.
  targetsById_.erase(target.color);
  Release(target);
  target = Target{};
  // Texture and size are noted before anything can fail, so a failed target is tried again only
  // when its size changes.
  target.texture = texture;
  target.width = texture->width;
  target.height = texture->height;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
  if (target.width <= 0 || target.height <= 0 || target.width > maxSize || target.height > maxSize) {
    engine::Log::Warning("render texture of " + std::to_string(target.width) + "x" + std::to_string(target.height) +
                         " pixels is not supported; drawn white");
    return target;
  }
  // The caller may be in the middle of drawing, so its framebuffer is put back at the end.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  // Drawn with four samples a pixel and resolved into the texture: the
  // model's edges come out smooth at the size the picture is shown.
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A driver that allows 8 samples still gets 4; one that allows a single sample takes the plain
  // path below.
  const GLsizei samples = std::min(4, static_cast<int>(maxSamples));
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  if (samples > 1) {
    glGenRenderbuffers(1, &target.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, target.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, target.width, target.height);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, target.width, target.height);
    glGenFramebuffers(1, &target.drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.msColor);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
    target.drawFbo = target.fbo;
  }
  // Attaches to whichever framebuffer was bound last: the multisampled one if it exists, else the
  // texture's own.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  // With multisampling these are two framebuffers, and both must be complete: one is drawn into,
  // the other receives the resolved picture.
  if (!complete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine::Log::Warning("the framebuffer of a render texture could not be made; drawn white");
    Release(target);
  } else {
    // New storage holds undefined values, so it is cleared to transparent in case the texture is
    // shown before its camera has drawn.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, target.drawFbo);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.mipmaps = true;
    targetsById_[target.color] = &target;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return target;
}

// Gives the framebuffer to draw into, which may be the multisampled one; its picture reaches the
// texture only through FinishTarget(). Returns 0 if there is none.
GLuint GlTextureCache::Framebuffer(const engine::TexturePtr& target) {
  if (!target || !target->renderTarget) return 0;
  return TargetOf(target).drawFbo;
}

void GlTextureCache::FinishTarget(const engine::TexturePtr& texture, bool drawn) {
  if (!texture || !texture->renderTarget) return;
  Target& target = TargetOf(texture);
  if (!target.color) return;
  if (drawn) {
    // The blit averages the samples into the texture. It leaves the read and draw bindings on
    // different framebuffers, so the caller has to bind its own again.
    if (target.drawFbo != target.fbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target.drawFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
      glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    // The smaller levels still show the previous picture until they are made again.
    target.mipmaps = false;
  }
  glBindTexture(GL_TEXTURE_2D, target.color);
  // A picture shown at its size or larger reads from its full image alone:
  // making its mipmaps would be work thrown away.
  if (target.minified && !target.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    target.mipmaps = true;
  }
  // A target shown at full size must not filter by mipmaps, as its smaller levels may be out of
  // date.
  const bool mipmapped = target.minified;
  if (mipmapped != target.filteredByMipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    target.filteredByMipmaps = mipmapped;
  }
}

// Names that are not render targets are ignored. If a target is shown at several sizes, the last
// call decides.
void GlTextureCache::NoteShown(GLuint id, float width, float height) {
  auto it = targetsById_.find(id);
  if (it == targetsById_.end()) return;
  Target& target = *it->second;
  // Half a pixel of slack absorbs rounding in the layout: a target 256 wide shown at 255.6 counts
  // as full size, at 255 as made smaller.
  target.minified =
      width < static_cast<float>(target.width) - 0.5f || height < static_cast<float>(target.height) - 0.5f;
}

// Frees the copies of render targets and pixel textures whose engine object is gone. Textures
// loaded by path have no owner to watch and stay until the cache is destroyed.
void GlTextureCache::Sweep() {
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->second.texture.expired()) {
      targetsById_.erase(it->second.color);
      Release(it->second);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = made_.begin(); it != made_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = made_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
