#pragma once
// A text in its rectangle: UTF-8 content, font style and size, colour, where in
// the rectangle it sits, and whether long lines wrap at the rectangle's width.
// Preferred sizes come from the real font: preferredWidth is the widest line
// without wrapping, preferredHeight the height of the lines as laid out at the
// current width.
//
// Fitting: wrapped lines break between words only; when one word alone is
// wider than the rectangle, the text is drawn smaller until it fits, but never
// below a readable size (only then is the word cut between characters). An
// ellipsised text stays on one line: it shrinks to its smallest size and is
// then cut with "\u2026". fontSize() is the size as drawn.
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };

  Text() { SetRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  // The size as drawn: the size asked for, or smaller when the text had to fit.
  int fontSize() const;
  int requestedFontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s; }
  // The smallest size fitting may draw at; 0 picks a readable one from the size asked for.
  int minFontSize() const { return minFontSize_; }
  void SetMinFontSize(int s) { minFontSize_ = s; }
  bool ellipsis() const { return ellipsis_; }
  void SetEllipsis(bool e) { ellipsis_ = e; }
  // The smallest size automatic fitting goes down to, in canvas units.
  static constexpr int kReadableSize = 20;
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrap horizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrap w) { wrap_ = w; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

  // The size drawn and measured (as fontSize()): the size asked for times the
  // player's text scale, or smaller when the text had to fit.
  int drawnSize() const;
  const Font& font() const { return Font::Get(fontStyle_, fontSize()); }
  // Every text's scale (larger text for players who need it); 1 with each new engine.
  static float sizeScale();
  static void SetSizeScale(float scale);
  float preferredWidth() const;
  float preferredHeight() const;
  // The lines as drawn at the current width. Wrapping measures every word, and
  // the renderer asks each frame, so the lines are kept until the content, the
  // font or the width changes.
  const std::vector<std::string>& Lines() const;

 private:
  void Fit() const;
  // The size asked for times the player's text scale.
  int ScaledSize() const;
  int FloorSize() const;

  std::string text_;
  FontStyle fontStyle_ = FontStyle::Regular;
  int fontSize_ = 30;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  HorizontalWrap wrap_ = HorizontalWrap::Wrap;
  float lineSpacing_ = 1.0f;
  int minFontSize_ = 0;
  bool ellipsis_ = false;

  // Everything the fitted lines depend on besides the text itself: the same
  // inputs and text give the same lines.
  struct FitInputs {
    FontStyle style = FontStyle::Regular;
    int size = 0;  // asked for, after the player's text scale
    int minSize = 0;
    bool ellipsis = false;
    HorizontalWrap wrap = HorizontalWrap::Wrap;
    float width = 0.0f;
    bool operator==(const FitInputs&) const = default;
  };
  // The last fit: its inputs, its lines and the size they are drawn at.
  mutable FitInputs fitted_;
  mutable std::string fittedText_;
  mutable bool hasFit_ = false;
  mutable std::vector<std::string> lines_;
  mutable int shownSize_ = 0;
};

}  // namespace engine
