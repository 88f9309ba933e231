#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

float Text::preferredWidth() const {
  const Font& f = font();
  float widest = 0.0f;
  for (auto& line : f.Wrap(text_, 0.0f)) widest = std::max(widest, f.Width(line));
  return widest;
}

std::vector<std::string> Text::Lines() const {
  float width = 0.0f;
  if (wrap_ == HorizontalWrap::Wrap)
    if (auto* rt = rectTransform()) width = rt->rect().width;
  return font().Wrap(text_, width);
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0.0f;
  return static_cast<float>(Lines().size()) * font().LineHeight() * lineSpacing_;
}

}  // namespace engine
