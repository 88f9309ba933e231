#pragma once
// Reads the laid-out UI of the current frame (what the renderer would draw)
// and finds the text faults a player sees: two texts drawn over each other
// with nothing opaque between them, a text running out of the box it sits on
// (its nearest drawn ancestor) or off the screen, and a text drawn too small
// to read. Measured on rectangles and font metrics, not on pixels.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

namespace tempodash::test {

class TextLayoutAudit {
 public:
  // Smallest text height on screen a player reads without effort, in pixels.
  static constexpr float kReadablePixels = 11.0f;
  // Overlaps and overruns smaller than this, in pixels, are antialiasing, not faults.
  static constexpr float kSlack = 2.0f;

  static std::vector<std::string> Faults() {
    const std::vector<engine::UIDrawItem> items = engine::UIDrawList::Collect();
    std::map<const engine::GameObject*, size_t> drawnImages;
    for (size_t i = 0; i < items.size(); ++i)
      if (dynamic_cast<const engine::Image*>(items[i].graphic) && items[i].color.a > 0.05f)
        drawnImages[items[i].graphic->gameObject()] = i;

    struct Shown {
      size_t order;
      const engine::Text* text;
      engine::Rect ink;
    };
    std::vector<Shown> shown;
    std::vector<std::string> faults;
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width),
                              static_cast<float>(engine::Screen::height)};
    for (size_t i = 0; i < items.size(); ++i) {
      const auto* text = dynamic_cast<const engine::Text*>(items[i].graphic);
      if (!text || text->text().empty() || items[i].color.a < 0.1f) continue;
      const engine::Rect ink = Ink(items[i], *text);
      if (items[i].clipped && Intersection(ink, items[i].clip).width <= kSlack) continue;  // scrolled away
      bool hidden = false;  // under a dim or a dialog drawn over it, a text is not read at all
      for (size_t k = i + 1; k < items.size() && !hidden; ++k)
        hidden = dynamic_cast<const engine::Image*>(items[k].graphic) && items[k].color.a >= 0.5f &&
                 Inside(items[i].clipped ? Intersection(ink, items[i].clip) : ink, ScreenRect(items[k]));
      if (hidden) continue;
      const std::string path = PathOf(text->gameObject());
      const float pixels = static_cast<float>(text->fontSize()) * Scale(items[i]);
      if (pixels < kReadablePixels)
        faults.push_back(path + " is drawn " + std::to_string(static_cast<int>(std::lround(pixels))) + " px high");
      // What shows of a row scrolled half out of its list is the part inside the list.
      const engine::Rect seen = items[i].clipped ? Intersection(ink, items[i].clip) : ink;
      if (!Inside(seen, screen)) faults.push_back(path + " runs off the screen" + Describe(seen));
      // A text that lies partly on the box it belongs to and partly off it is cut
      // by the box's edge; a caption wholly beside its box is not.
      size_t badge = items.size();  // the small box the text fills (a badge, a tag), when it has one
      for (const engine::GameObject* up = text->gameObject()->parent(); up; up = up->parent()) {
        auto it = drawnImages.find(up);
        if (it == drawnImages.end() || it->second > i) continue;
        const engine::Rect box = ScreenRect(items[it->second]);
        if (box.width * box.height < 4.0f * seen.width * seen.height && Inside(seen, box)) badge = it->second;
        const engine::Rect on = Intersection(seen, box);
        if (on.width > kSlack && on.height > kSlack && !Inside(seen, box))
          faults.push_back(path + " is cut by " + PathOf(up) + Describe(seen) + " outside" + Describe(box));
        break;
      }
      // Any other solid box: one drawn later must hide the text wholly or not at
      // all, and the text must not hang over the edge of one drawn earlier.
      for (size_t k = 0; k < items.size(); ++k) {
        if (k == i || !dynamic_cast<const engine::Image*>(items[k].graphic) || items[k].color.a < 0.5f) continue;
        const engine::GameObject* owner = items[k].graphic->gameObject();
        if (IsAncestor(owner, text->gameObject())) continue;
        if (k < badge && badge < items.size()) continue;  // a badge over a picture's corner carries its label
        engine::Rect box = ScreenRect(items[k]);
        if (items[k].clipped) box = Intersection(box, items[k].clip);
        const engine::Rect on = Intersection(seen, box);
        if (on.width <= kSlack || on.height <= kSlack || Inside(seen, box)) continue;
        if (k < i && WhollyCovered(items, k, box)) continue;  // under a page laid over it: no edge shows
        bool dimmed = false;  // an earlier box under a dim or a dialog no longer reads as an edge
        for (size_t m = k + 1; m < i && !dimmed; ++m)
          dimmed = dynamic_cast<const engine::Image*>(items[m].graphic) && items[m].color.a >= 0.5f &&
                   !IsAncestor(items[m].graphic->gameObject(), text->gameObject()) && Inside(on, ScreenRect(items[m]));
        if (dimmed) continue;
        faults.push_back(path + (k > i ? " is partly covered by " : " hangs over the edge of ") + PathOf(owner) +
                         Describe(seen) + " against" + Describe(box));
      }
      shown.push_back({i, text, seen});
    }
    for (size_t a = 0; a < shown.size(); ++a)
      for (size_t b = a + 1; b < shown.size(); ++b) {
        const engine::Rect both = Intersection(shown[a].ink, shown[b].ink);
        if (both.width <= kSlack || both.height <= kSlack) continue;
        bool covered = false;  // something opaque drawn between the two hides the lower one there
        for (size_t k = shown[a].order + 1; k < shown[b].order && !covered; ++k)
          covered = dynamic_cast<const engine::Image*>(items[k].graphic) && items[k].color.a >= 0.5f &&
                    Inside(both, ScreenRect(items[k]));
        if (!covered)
          faults.push_back(PathOf(shown[a].text->gameObject()) + " \"" + shown[a].text->text() + "\" overlaps " +
                           PathOf(shown[b].text->gameObject()) + " \"" + shown[b].text->text() + "\"");
      }
    return faults;
  }

 private:
  // Whether an opaque box drawn after item `k` hides all of `box` (item k's place on screen).
  static bool WhollyCovered(const std::vector<engine::UIDrawItem>& items, size_t k, const engine::Rect& box) {
    for (size_t m = k + 1; m < items.size(); ++m)
      if (dynamic_cast<const engine::Image*>(items[m].graphic) && items[m].color.a >= 0.5f &&
          !IsAncestor(items[m].graphic->gameObject(), items[k].graphic->gameObject()) &&
          Inside(box, ScreenRect(items[m])))
        return true;
    return false;
  }
  static std::string PathOf(const engine::GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
  }
  static bool IsAncestor(const engine::GameObject* up, const engine::GameObject* o) {
    for (; o; o = o->parent())
      if (o == up) return true;
    return false;
  }
  static std::string Describe(const engine::Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " [%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
    return buffer;
  }
  static float Scale(const engine::UIDrawItem& item) {
    const glm::mat4& m = item.toScreen;
    return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  }
  static engine::Rect ToScreen(const engine::UIDrawItem& item, const engine::Rect& r) {
    const glm::vec4 a = item.toScreen * glm::vec4(r.x, r.y, 0.0f, 1.0f);
    const glm::vec4 b = item.toScreen * glm::vec4(r.x + r.width, r.y + r.height, 0.0f, 1.0f);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static engine::Rect ScreenRect(const engine::UIDrawItem& item) { return ToScreen(item, item.rect); }
  // The lines' own extent inside the text's rectangle, placed as the renderer places them.
  static engine::Rect Ink(const engine::UIDrawItem& item, const engine::Text& text) {
    const engine::Font& font = text.font();
    const std::vector<std::string>& lines = text.Lines();
    float width = 0.0f;
    for (const std::string& line : lines) width = std::max(width, font.Width(line));
    const float height =
        font.LineHeight() * text.lineSpacing() * static_cast<float>(lines.size() - 1) + font.LineHeight();
    const engine::Rect& r = item.rect;
    const int a = static_cast<int>(text.alignment());
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - width) / 2 : r.x + r.width - width);
    const float top = r.y + r.height;  // object space is y up
    const float y = row == 0 ? top - height : (row == 1 ? r.y + (r.height - height) / 2 : r.y);
    return ToScreen(item, {x, y, width, height});
  }
  static engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
  }
};

}  // namespace tempodash::test
