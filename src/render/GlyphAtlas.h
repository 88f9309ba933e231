#pragma once
// Glyphs of the game's fonts (DejaVu Sans, regular and bold) rendered on
// demand with SDL2_ttf into one texture, so that a whole line of text is a
// batch of quads. Each glyph is kept as the cell SDL2_ttf draws for it (pen
// position at the left, line top at the top), so laying cells out advance by
// advance reproduces the library's own text layout. Each cell has a border of
// clear texels of its own, so that filtering at a glyph's edge reads nothing
// of its neighbours. When the texture is full it is wiped clear and refilled
// with what is asked for next.
//
// The font folder is $TEMPODASH_FONT_DIR, else the system's DejaVu folder.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace render {

enum class FontFace { Regular, Bold };

class GlyphAtlas {
 public:
  struct Glyph {
    glm::vec2 uv0{0.0f}, uv1{0.0f};  // in the atlas, top-left origin
    int width = 0, height = 0;  // cell size in pixels
    int advance = 0;
  };

  GlyphAtlas() = default;
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Starts SDL2_ttf and checks that the regular font opens.
  bool Init(std::string* error);
  // Null when the font has no such glyph and no replacement box either.
  const Glyph* GetGlyph(FontFace face, int pixelSize, char32_t codepoint);
  int Kerning(FontFace face, int pixelSize, char32_t left, char32_t right);
  int LineHeight(FontFace face, int pixelSize);
  GLuint texture() const { return texture_; }
  // Bumped when the atlas was cleared: cached texture coordinates are stale.
  uint32_t generation() const { return generation_; }

  // Called just before the atlas is cleared, so that quads batched with the
  // old contents can be drawn first.
  std::function<void()> beforeClear;

  static std::string FontPath(FontFace face);
  static constexpr int kSize = 1024;
  static constexpr int kBorder = 1;  // clear texels around each cell

 private:
  TTF_Font* Font(FontFace face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);
  void Clear();

  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::map<std::tuple<int, int, char32_t>, Glyph> glyphs_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 0;
  bool ttfStarted_ = false;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace render
