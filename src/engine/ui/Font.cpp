/*
 * Finds font files on disk, opens them through SDL_ttf functions looked up at run time, and
 * measures and wraps text. Getting a font constructs it on first request, and that constructor
 * triggers the one-time library setup. Library, setup flags and font cache share one process-wide
 * state object. When setup, lookup or opening fails, the font still exists but has no handle, and
 * the metric methods then estimate from the pixel size. Wrapping relies entirely on width
 * measurement, so it works with either source.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SDL_ttf, and the SDL it brings (windows, sound servers), is loaded with the
// first font: a run that measures no text never loads it.
struct Ttf {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_FontLineSkip) FontLineSkip = nullptr;
  decltype(&::TTF_FontAscent) FontAscent = nullptr;
  decltype(&::TTF_SizeUTF8) SizeUTF8 = nullptr;

  // Lookups are chained with &&, so the first one that fails stops the rest. The pointers are then
  // only partly set, and EnsureInit leaves `ready` false so that no font is opened through them.
  bool Load() {
    SharedLibrary lib;
    const bool ok = lib.Open("libSDL2_ttf-2.0.so.0", true) && lib.Find(Init, "TTF_Init") &&
                    lib.Find(Quit, "TTF_Quit") && lib.Find(GetError, "SDL_GetError") &&
                    lib.Find(OpenFont, "TTF_OpenFont") && lib.Find(CloseFont, "TTF_CloseFont") &&
                    lib.Find(FontLineSkip, "TTF_FontLineSkip") && lib.Find(FontAscent, "TTF_FontAscent") &&
                    lib.Find(SizeUTF8, "TTF_SizeUTF8");
    if (!ok) Log::Error("font: cannot load SDL2_ttf: " + lib.error());
    return ok;
  }
};
struct FontState {
  Ttf ttf;
  bool initTried = false;
  bool ready = false;
  std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts;
  // Fonts must close before TTF_Quit. Members are destroyed only after this body has run, so
  // without the explicit clear the fonts would be closed after the library had shut down.
  ~FontState() {
    fonts.clear();
    if (ready) ttf.Quit();
  }
};
FontState& State() {
  static FontState s;
  return s;
}
Ttf& Lib() { return State().ttf; }

bool EnsureInit() {
  FontState& s = State();
  if (!s.initTried) {
    // Set before the attempt, so a failure is remembered: later fonts get false at once, without
    // another load or another error line.
    s.initTried = true;
    if (!Lib().Load()) return false;
    s.ready = Lib().Init() == 0;
    if (!s.ready) Log::Error(std::string("font: TTF_Init failed: ") + Lib().GetError());
  }
  return s.ready;
}

// Index of the character after the one at `i`, judged by its lead byte: 0xC3 >> 5 is 6, so two
// bytes. A stray or invalid byte counts as one, and the result is capped at the end, so a
// truncated sequence can't run past the text.
size_t Utf8Next(std::string_view s, size_t i) {
  if (i >= s.size()) return s.size();
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(s.size(), i + n);
}

}  // namespace

std::string Font::FilePath(FontStyle style) {
  const char* file = style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<fs::path> dirs;
  // A variable that is set but empty is ignored. A folder given here is searched before the system
  // ones.
  if (const char* env = std::getenv("TEMPODASH_FONT_DIR"); env && *env) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  dirs.emplace_back("/usr/local/share/fonts");
  // With an error code, an unreadable or absent folder counts as "not there" instead of throwing.
  std::error_code ec;
  for (auto& d : dirs)
    if (fs::is_regular_file(d / file, ec)) return (d / file).string();
  return {};
}

Font& Font::Get(FontStyle style, int size) {
  // Sizes below 1 share the entry for size 1. Fonts that failed to open are cached too, so a font
  // file that appears later isn't picked up for that style and size.
  if (size < 1) size = 1;
  auto& fonts = State().fonts;
  auto key = std::make_pair(static_cast<int>(style), size);
  auto it = fonts.find(key);
  if (it == fonts.end()) it = fonts.emplace(key, std::make_unique<Font>(style, size)).first;
  return *it->second;
}

Font::Font(FontStyle style, int size) : style_(style), size_(size) {
  if (!EnsureInit()) return;
  std::string path = FilePath(style);
  if (path.empty()) {
    // Shared by all fonts, so the missing file is reported once, not once per style and size.
    static bool reported = false;
    if (!reported) Log::Error("font: DejaVu Sans not found (install fonts-dejavu-core or set TEMPODASH_FONT_DIR)");
    reported = true;
    return;
  }
  handle_ = Lib().OpenFont(path.c_str(), size);
  if (!handle_) Log::Error("font: cannot open " + path + ": " + Lib().GetError());
}

Font::~Font() {
  if (handle_) Lib().CloseFont(static_cast<TTF_Font*>(handle_));
}

float Font::LineHeight() const {
  // Estimate without a font file: size 20 gives 23.4, and 18.6 for the ascent below.
  if (!handle_) return static_cast<float>(size_) * 1.17f;
  return static_cast<float>(Lib().FontLineSkip(static_cast<TTF_Font*>(handle_)));
}

float Font::Ascent() const {
  if (!handle_) return static_cast<float>(size_) * 0.93f;
  return static_cast<float>(Lib().FontAscent(static_cast<TTF_Font*>(handle_)));
}

float Font::Width(std::string_view text) const {
  if (text.empty()) return 0.0f;
  if (!handle_) {
    // Counts characters, not bytes, at 0.6 of the size each: three characters at size 20 come to
    // 36.
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = Utf8Next(text, i)) ++count;
    return static_cast<float>(count) * static_cast<float>(size_) * 0.6f;
  }
  // SDL_ttf needs a terminating zero, which a string_view doesn't guarantee.
  std::string copy(text);
  int w = 0, h = 0;
  if (Lib().SizeUTF8(static_cast<TTF_Font*>(handle_), copy.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

std::vector<std::string> Font::Wrap(std::string_view text, float maxWidth) const {
  std::vector<std::string> out;
  size_t start = 0;
  // The piece after the last newline is handled too, so "a\n" gives two lines, the second empty,
  // and empty text gives one empty line.
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    WrapLine(line, maxWidth, out);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

// Fills lines greedily. With 6 units per character and a limit of 32, "aa bb cc" (48) becomes "aa
// bb" (30) and "cc". A limit of zero or less turns wrapping off, and a line that fits is kept
// exactly as it is.
void Font::WrapLine(std::string_view line, float maxWidth, std::vector<std::string>& out) const {
  if (maxWidth <= 0.0f || Width(line) <= maxWidth) {
    out.emplace_back(line);
    return;
  }
  std::string current;
  size_t i = 0;
  while (i < line.size()) {
    size_t end = line.find(' ', i);
    if (end == std::string_view::npos) end = line.size();
    std::string word(line.substr(i, end - i));
    std::string candidate = current.empty() ? word : current + " " + word;
    if (Width(candidate) <= maxWidth) {
      current = std::move(candidate);
    } else {
      if (!current.empty()) out.push_back(std::move(current));
      // A moved-from string has unspecified content, so it is cleared before reuse.
      current.clear();
      // A word wider than the line is cut between characters.
      while (Width(word) > maxWidth) {
        size_t cut = 0;
        // `cut` ends at the longest prefix that fits. The break at the word's end is needed
        // because Utf8Next returns the size again there and the loop would never finish.
        for (size_t j = Utf8Next(word, 0); j <= word.size(); j = Utf8Next(word, j)) {
          if (Width(std::string_view(word).substr(0, j)) > maxWidth) break;
          cut = j;
          if (j == word.size()) break;
        }
        // Takes at least one character even when it is too wide, or the outer loop would make no
        // progress.
        if (cut == 0) cut = Utf8Next(word, 0);
        out.push_back(word.substr(0, cut));
        word.erase(0, cut);
      }
      // The remainder stays open, so following words can still join it.
      current = std::move(word);
    }
    i = end + 1;
  }
  if (!current.empty()) out.push_back(std::move(current));
}

}  // namespace engine
