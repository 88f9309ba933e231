#pragma once
// Font metrics from the real font files (DejaVu Sans and DejaVu Sans Bold),
// through SDL2_ttf, which needs no window: text sizes in tests are the sizes
// the player sees. One Font per style and pixel size, opened on first use and
// kept for the process. Sizes are in canvas units (one unit = one font pixel).
//
// The files are looked up in $TEMPODASH_FONT_DIR, then in the usual system
// font folders. Without a font file, widths fall back to a rough estimate and
// one error line says so.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontStyle { Regular, Bold };

class Font {
 public:
  static Font& Get(FontStyle style, int size);
  // The file used for `style`, or empty when none was found.
  static std::string FilePath(FontStyle style);

  FontStyle style() const { return style_; }
  int size() const { return size_; }
  bool real() const { return handle_ != nullptr; }
  // Distance between two baselines.
  float LineHeight() const;
  float Ascent() const;
  // Advance width of one line of UTF-8 text.
  float Width(std::string_view text) const;
  // Splits at '\n' and wraps each line at `maxWidth` between words; a word
  // wider than the line is broken between characters.
  std::vector<std::string> Wrap(std::string_view text, float maxWidth) const;

  Font(FontStyle style, int size);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  void WrapLine(std::string_view line, float maxWidth, std::vector<std::string>& out) const;
  FontStyle style_;
  int size_;
  void* handle_ = nullptr;  // TTF_Font
};

}  // namespace engine
