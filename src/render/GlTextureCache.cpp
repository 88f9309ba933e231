#include "render/GlTextureCache.h"

#include <cstring>
#include <filesystem>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace render {

GlTextureCache::~GlTextureCache() {
  for (auto& [key, made] : made_) glDeleteTextures(1, &made.id);
  for (auto& [path, id] : byPath_)
    if (id != white_) glDeleteTextures(1, &id);
  if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Create(int width, int height, const void* rgba, bool repeat) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored top first; texture coordinate v = 0 is the top row, as
  // images are authored.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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

GLuint GlTextureCache::Get(const engine::TexturePtr& texture) {
  if (!texture) return White();
  if (texture->pixels.empty()) return texture->path.empty() ? White() : GetPath(texture->path);
  Made& made = made_[texture.get()];
  if (made.texture.lock() != texture) {
    if (made.id) glDeleteTextures(1, &made.id);
    made.texture = texture;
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
  if (bytes && !bytes->empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr) {
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
        // ABGR8888 is R, G, B, A in memory order on little-endian machines.
        SDL_LockSurface(rgba);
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
  byPath_[path] = id;
  return id;
}

void GlTextureCache::Sweep() {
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
