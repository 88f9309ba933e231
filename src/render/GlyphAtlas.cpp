/*
 * Rasterises glyphs on demand into one square texture and remembers where each one landed.
 * GetGlyph answers from its cache; on a miss it takes a font from Font, renders a cell, lets Place
 * reserve room for it and uploads the pixels. When Place finds no room, Clear empties texture,
 * cache and shelves together, so Glyph pointers and coordinates handed out earlier end there. Init
 * has to succeed, with a GL context current, before glyphs are asked for.
 */
#include "render/GlyphAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/util/Log.h"

namespace render {

// The lead byte gives the number of continuation bytes and the top bits; each continuation byte
// then shifts in six more. E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t cp = c;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
      } else {
        out.push_back(0xFFFD);
        ++i;
        continue;
      }
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // fails before anything past it is read.
    bool ok = i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so an intact character right after it survives: E2 41 gives
      // U+FFFD, then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

std::string GlyphAtlas::FontPath(FontFace face) {
  // A variable that is set but empty counts as unset.
  const char* dir = std::getenv("TEMPODASH_FONT_DIR");
  std::string folder = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return folder + (face == FontFace::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

GlyphAtlas::~GlyphAtlas() {
  // Fonts have to be closed while the library still runs, hence before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (texture_) glDeleteTextures(1, &texture_);
  if (ttfStarted_) TTF_Quit();
}

bool GlyphAtlas::Init(std::string* error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("font library: ") + TTF_GetError();
      return false;
    }
    // Remembered so that a second Init after a missing font does not start the library twice; the
    // destructor quits it once.
    ttfStarted_ = true;
  }
  if (!Font(FontFace::Regular, 16)) {
    if (error) *error = "font not found: " + FontPath(FontFace::Regular) + " (install fonts-dejavu-core)";
    return false;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The borders Place leaves are never uploaded, so they are clear only because the whole texture
  // starts at zero.
  std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

TTF_Font* GlyphAtlas::Font(FontFace face, int pixelSize) {
  auto key = std::make_pair(static_cast<int>(face), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(FontPath(face).c_str(), pixelSize);
  // The regular file stands in for a missing bold one and is stored under the bold key, so the
  // fallback runs once per size.
  if (!font && face == FontFace::Bold) font = TTF_OpenFont(FontPath(FontFace::Regular).c_str(), pixelSize);
  if (!font) {
    engine::Log::Warning("font \"" + FontPath(face) + "\" could not be opened: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

int GlyphAtlas::LineHeight(FontFace face, int pixelSize) {
  TTF_Font* font = Font(face, pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

int GlyphAtlas::Kerning(FontFace face, int pixelSize, char32_t left, char32_t right) {
  TTF_Font* font = Font(face, pixelSize);
  return font ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

// Fills shelves left to right, each as tall as its tallest slot. A 10 x 20 cell takes a 12 x 22
// slot: the first lands at (1, 1) and the next slot starts at x = 12. False means too large for
// any atlas, or no room left.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int slotW = w + 2 * kBorder, slotH = h + 2 * kBorder;
  if (slotW > kSize || slotH > kSize) return false;
  if (shelfX_ + slotW > kSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + slotH > kSize) return false;
  x = shelfX_ + kBorder;
  y = shelfY_ + kBorder;
  shelfX_ += slotW;
  shelfHeight_ = std::max(shelfHeight_, slotH);
  return true;
}

void GlyphAtlas::Clear() {
  // Has to run first, while the old texels and coordinates still match.
  if (beforeClear) beforeClear();
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
  // The glyphs packed next go where others were: the old texels must go too,
  // or they would show at the new glyphs' edges.
  const std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
}

const GlyphAtlas::Glyph* GlyphAtlas::GetGlyph(FontFace face, int pixelSize, char32_t codepoint) {
  auto key = std::make_tuple(static_cast<int>(face), pixelSize, codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  TTF_Font* font = Font(face, pixelSize);
  if (!font) return nullptr;
  if (!TTF_GlyphIsProvided32(font, codepoint)) {
    // Missing glyphs show as the font's replacement character.
    if (codepoint == 0xFFFD || !TTF_GlyphIsProvided32(font, 0xFFFD)) return nullptr;
    const Glyph* replacement = GetGlyph(face, pixelSize, 0xFFFD);
    if (!replacement) return nullptr;
    // Stored under the missing codepoint too, sharing the replacement's texels, so the next lookup
    // ends at the cache.
    return &(glyphs_[key] = *replacement);
  }
  Glyph glyph;
  int minx, maxx, miny, maxy;
  if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &glyph.advance) != 0) return nullptr;
  // Blanks keep their advance but take no room in the atlas.
  if (codepoint == U' ' || codepoint == U'\t') return &(glyphs_[key] = glyph);
  SDL_Surface* cell = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!cell) return &(glyphs_[key] = glyph);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(cell);
  if (!rgba) return &(glyphs_[key] = glyph);
  int x = 0, y = 0;
  if (!Place(rgba->w, rgba->h, x, y)) {
    Clear();
    // On an empty atlas this fails only for a cell that is larger than the texture with its
    // border.
    if (!Place(rgba->w, rgba->h, x, y)) {
      SDL_FreeSurface(rgba);
      return nullptr;
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // GL counts row length in pixels, SDL's pitch in bytes; a pitch of 48 means 12 pixels. It is
  // reset below because the setting affects every later upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  SDL_LockSurface(rgba);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  SDL_UnlockSurface(rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glyph.width = rgba->w;
  glyph.height = rgba->h;
  glyph.uv0 = glm::vec2(x, y) / static_cast<float>(kSize);
  glyph.uv1 = glm::vec2(x + rgba->w, y + rgba->h) / static_cast<float>(kSize);
  SDL_FreeSurface(rgba);
  return &(glyphs_[key] = glyph);
}

}  // namespace render
