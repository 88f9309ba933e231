#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& Scale() {
  static float scale = 1.0f;
  return scale;
}
}  // namespace

float Text::sizeScale() { return Scale(); }
void Text::SetSizeScale(float scale) { Scale() = scale > 0.0f ? scale : 1.0f; }

int Text::drawnSize() const {
  return Scale() == 1.0f ? fontSize_ : static_cast<int>(std::lround(static_cast<float>(fontSize_) * Scale()));
}

float Text::preferredWidth() const {
  const Font& f = font();
  float widest = 0.0f;
  for (auto& line : f.Wrap(text_, 0.0f)) widest = std::max(widest, f.Width(line));
  return widest;
}

const std::vector<std::string>& Text::Lines() const {
  float width = 0.0f;
  if (wrap_ == HorizontalWrap::Wrap)
    if (auto* rt = rectTransform()) width = rt->rect().width;
  // Same inputs, same lines: wrapping depends on nothing else.
  if (!wrapped_ || width != wrappedWidth_ || drawnSize() != wrappedSize_ || fontStyle_ != wrappedStyle_ ||
      text_ != wrappedText_) {
    lines_ = font().Wrap(text_, width);
    wrappedText_ = text_;
    wrappedStyle_ = fontStyle_;
    wrappedSize_ = drawnSize();
    wrappedWidth_ = width;
    wrapped_ = true;
  }
  return lines_;
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  return static_cast<float>(Lines().size()) * font().LineHeight() * lineSpacing_;
}

}  // namespace engine
