/*
 * Finds the size and the lines at which a text fits its rectangle. Fit does the work and caches it
 * in mutable members; the const getters for size, font, lines and preferred sizes call it first,
 * so setters need not mark anything as stale. Fit starts at the scaled size and steps down one
 * unit at a time to a floor, then wraps the text or cuts it with an ellipsis. The text scale is
 * one static value shared by all texts.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The widest single word of `text` in `font`.
float WidestWord(const Font& font, const std::string& text) {
  float widest = 0.0f;
  size_t i = 0;
  while (i <= text.size()) {
    size_t end = text.find_first_of(" \n", i);
    if (end == std::string::npos) end = text.size();
    // Consecutive separators give end == i, an empty word that is not measured.
    if (end > i) widest = std::max(widest, font.Width(std::string_view(text).substr(i, end - i)));
    i = end + 1;
  }
  return widest;
}
// The byte where the UTF-8 character before `end` starts.
size_t PreviousChar(const std::string& s, size_t end) {
  size_t i = end;
  while (i > 0) {
    --i;
    // UTF-8 continuation bytes have the form 10xxxxxx; the first byte without it starts the
    // character.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}
float& Scale() {
  static float scale = 1.0f;
  return scale;
}
}  // namespace

float Text::sizeScale() { return Scale(); }
void Text::SetSizeScale(float scale) { Scale() = scale > 0.0f ? scale : 1.0f; }

int Text::ScaledSize() const {
  return Scale() == 1.0f ? fontSize_ : static_cast<int>(std::lround(static_cast<float>(fontSize_) * Scale()));
}

int Text::drawnSize() const { return fontSize(); }

float Text::preferredWidth() const {
  // font() fits first, so the width is measured at the drawn size, not at the requested one.
  const Font& f = font();
  float widest = 0.0f;
  for (auto& line : f.Wrap(text_, 0.0f)) widest = std::max(widest, f.Width(line));
  return widest;
}

int Text::FloorSize() const {
  const int asked = ScaledSize();
  if (minFontSize_ > 0) return std::min(minFontSize_, asked);
  // Two thirds of the size, but not under kReadableSize nor over the size itself: 45 gives 30, 27
  // gives 20 rather than 18, and 12 stays 12.
  return std::min(asked, std::max(kReadableSize, asked * 2 / 3));
}

int Text::fontSize() const {
  Fit();
  return shownSize_;
}

const std::vector<std::string>& Text::Lines() const {
  Fit();
  return lines_;
}

void Text::Fit() const {
  // Stays 0 for overflowing text without an ellipsis, and a width of 0 skips the shrinking below.
  float width = 0.0f;
  if (wrap_ == HorizontalWrap::Wrap || ellipsis_)
    if (auto* rt = rectTransform()) width = rt->rect().width;
  // Same inputs, same lines: fitting depends on nothing else.
  const int asked = ScaledSize();
  const FitInputs inputs{fontStyle_, asked, minFontSize_, ellipsis_, wrap_, width};
  // The scale is part of `asked`, so changing it also forces a new fit.
  if (hasFit_ && inputs == fitted_ && text_ == fittedText_) return;
  fitted_ = inputs;
  fittedText_ = text_;
  hasFit_ = true;

  int size = asked;
  const int floor = FloorSize();
  if (width <= 0.0f || text_.empty()) {
    shownSize_ = size;
    lines_ = Font::Get(fontStyle_, size).Wrap(text_, width);
    return;
  }
  if (ellipsis_) {
    std::string line = text_;
    std::replace(line.begin(), line.end(), '\n', ' ');
    while (size > floor && Font::Get(fontStyle_, size).Width(line) > width) --size;
    const Font& f = Font::Get(fontStyle_, size);
    if (f.Width(line) > width) {
      static const std::string kEllipsis = "\u2026";
      // A few pixels kept free: the ellipsis's dots reach past its advance.
      const float room = width - 3.0f;
      // Drops whole characters from the end until text and ellipsis fit together. In a very narrow
      // rectangle `end` reaches 0 and the ellipsis stands alone.
      size_t end = line.size();
      while (end > 0 && f.Width(line.substr(0, end) + kEllipsis) > room) end = PreviousChar(line, end);
      while (end > 0 && line[end - 1] == ' ') --end;
      line = line.substr(0, end) + kEllipsis;
    }
    shownSize_ = size;
    lines_ = {line};
    return;
  }
  while (size > floor && WidestWord(Font::Get(fontStyle_, size), text_) > width) --size;
  // At the floor a word may still be too wide; Wrap then deals with it at this size.
  shownSize_ = size;
  lines_ = Font::Get(fontStyle_, size).Wrap(text_, width);
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  return static_cast<float>(Lines().size()) * font().LineHeight() * lineSpacing_;
}

}  // namespace engine
