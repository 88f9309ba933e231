// The 2D layer over the frame: rectangles, fills, alpha groups, clips,
// transforms, text from the glyph atlas, and PNG output of captured frames.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <stb_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/GlyphAtlas.h"
#include "tests/render/RenderFixture.h"

namespace tempodash::test {
namespace {

using render::Draw2D;
using render::Fill;
using render::Rect;

// Draws small pictures through the 2D layer into an offscreen frame and checks them by single
// pixels, by counts of lit pixels or by comparing whole frames byte for byte. Text tests also
// reach into the glyph atlas that the renderer owns, whose generation number tells when it was
// cleared and refilled. Two tests need no drawing of shapes to judge: one reads the atlas texture
// back from the GPU, the other decodes UTF-8 alone.
class Draw2DTest : public RenderTest {
 protected:
  render::CapturedFrame Draw(const std::function<void(Draw2D&)>& draw) {
    return offscreen->Capture(nullptr, [&](Draw2D& d, int, int) { draw(d); });
  }
  // The threshold passes over very faint edge pixels: a grey of 20, 20, 20 sums to 60 and does not
  // count as lit.
  static bool Lit(const glm::ivec4& p) { return p.r + p.g + p.b > 60; }
  // How many lit pixels lie inside and outside a rectangle.
  static std::pair<int, int> Count(const render::CapturedFrame& image, const Rect& r) {
    // The rectangle is half open, so one at x 20 with width 100 holds columns 20 to 119. An empty
    // rectangle holds nothing, which makes the second number the count for the whole frame;
    // several tests use it that way.
    int in = 0, out = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        if (!Lit(image.At(x, y))) continue;
        bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        (inside ? in : out)++;
      }
    return {in, out};
  }
};

TEST_F(Draw2DTest, RectanglesAlphaClipsAndTransforms) {
  render::CapturedFrame frame = Draw([](Draw2D& d) {
    d.FillRect({10, 10, 40, 20}, {1, 0, 0, 1});
    d.PushAlpha(0.5f);
    d.FillRect({60, 10, 40, 20}, {1, 1, 1, 1});
    d.PopAlpha();
    d.PushClip({110, 10, 20, 20});
    d.FillRect({0, 0, kWidth, kHeight}, {0, 1, 0, 1});
    d.PopClip();
    // glm matrices are built from columns, so the third one carries the move: the square given at
    // 0,0 lands at 200,100 and covers pixel 205,105.
    d.PushTransform(glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(200, 100, 1)));
    d.FillRect({0, 0, 10, 10}, {0, 0, 1, 1});
    d.PopTransform();
  });
  EXPECT_TRUE(Near(frame.At(20, 15), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(5, 5), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(frame.At(70, 15), {0.5f, 0.5f, 0.5f, 1}, 2));
  EXPECT_TRUE(Near(frame.At(120, 20), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(frame.At(140, 20), {0, 0, 0, 1})) << "the clip cuts the green fill";
  EXPECT_TRUE(Near(frame.At(205, 105), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(frame.At(5, 105), {0, 0, 0, 1}));
}

TEST_F(Draw2DTest, RoundedRectanglesCutTheirCorners) {
  render::CapturedFrame frame = Draw([](Draw2D& d) { d.RoundedRect({20, 20, 100, 60}, 20, {0, 1, 1, 1}); });
  EXPECT_TRUE(Near(frame.At(70, 50), {0, 1, 1, 1}));
  EXPECT_TRUE(Near(frame.At(70, 21), {0, 1, 1, 1})) << "edges stay straight between the corners";
  EXPECT_TRUE(Near(frame.At(21, 50), {0, 1, 1, 1}));
  // The corner arc at the top left has its centre at 40,40 and radius 20. The middle of pixel
  // 22,22 lies about 24.7 away, outside the arc, so it must stay black; the other three mirror it.
  for (glm::ivec2 corner : {glm::ivec2(22, 22), glm::ivec2(117, 22), glm::ivec2(117, 77), glm::ivec2(22, 77)})
    EXPECT_TRUE(Near(frame.At(corner.x, corner.y), {0, 0, 0, 1})) << corner.x << "," << corner.y;
  EXPECT_EQ(Count(frame, {20, 20, 100, 60}).second, 0);
}

TEST_F(Draw2DTest, FilledImagesCoverTheirShare) {
  struct Case {
    // The last field of a fill starts it from the opposite side, or turns it the other way. With y
    // growing downwards, a vertical quarter covers rows 75 to 99 of the 100, so row 90 is filled
    // and row 60 is not.
    Fill fill;
    glm::ivec2 filled, empty;
    const char* what;
  } cases[] = {
      {{Fill::Method::Horizontal, 0.5f, false}, {20, 50}, {80, 50}, "left half"},
      {{Fill::Method::Horizontal, 0.5f, true}, {80, 50}, {20, 50}, "right half"},
      {{Fill::Method::Vertical, 0.25f, false}, {50, 90}, {50, 60}, "bottom quarter"},
      {{Fill::Method::Vertical, 0.25f, true}, {50, 10}, {50, 40}, "top quarter"},
      {{Fill::Method::Radial360, 0.25f, false}, {75, 25}, {25, 25}, "clockwise from the top"},
      {{Fill::Method::Radial360, 0.25f, true}, {25, 25}, {75, 25}, "anticlockwise from the top"},
      {{Fill::Method::Radial360, 0.75f, false}, {25, 75}, {25, 25}, "three quarters"},
  };
  for (const Case& c : cases) {
    render::CapturedFrame frame = Draw([&](Draw2D& d) {
      d.FilledImage({0, 0, 100, 100}, nullptr, {1, 1, 0, 1}, c.fill);
    });
    EXPECT_TRUE(Near(frame.At(c.filled.x, c.filled.y), {1, 1, 0, 1})) << c.what;
    EXPECT_TRUE(Near(frame.At(c.empty.x, c.empty.y), {0, 0, 0, 1})) << c.what;
  }
  // A share of zero must leave no sliver at the starting angle.
  render::CapturedFrame none = Draw([](Draw2D& d) {
    d.FilledImage({0, 0, 100, 100}, nullptr, {1, 1, 0, 1}, {Fill::Method::Radial360, 0.0f});
  });
  EXPECT_EQ(Count(none, {0, 0, 0, 0}).second, 0);
}

TEST_F(Draw2DTest, TextStaysInsideItsMeasuredBox) {
  Draw2D& d = offscreen->renderer().draw2D();
  glm::vec2 size = d.MeasureText("Score 1234", 24);
  EXPECT_GT(size.x, 80);
  EXPECT_GT(size.y, 20);
  EXPECT_GT(d.MeasureText("Score 1234", 24, render::FontFace::Bold).x, size.x);
  // Height adds up by line, while width is that of the widest line, so breaking the text doubles
  // the one and shrinks the other.
  EXPECT_NEAR(d.MeasureText("Score\n1234", 24).y, 2 * size.y, 1.0f);
  EXPECT_LT(d.MeasureText("Score\n1234", 24).x, size.x);

  render::CapturedFrame frame = Draw([&](Draw2D& dd) { dd.Text("Score 1234", {40, 50}, 24, {1, 1, 1, 1}); });
  // The extra pixel allows for a glyph edge that ends on a fraction of a pixel.
  auto [in, out] = Count(frame, {40, 50, size.x + 1, size.y + 1});
  EXPECT_GT(in, 100) << "the glyphs are drawn";
  EXPECT_EQ(out, 0);
  // Broken UTF-8 and glyphs the font lacks still draw (as replacement boxes) without harm.
  render::CapturedFrame odd = Draw([&](Draw2D& dd) {
    dd.Text("a\xff\xc3(\xe2\x82 \xe4\xb8\xad", {10, 10}, 20, {1, 1, 1, 1});
  });
  EXPECT_GT(Count(odd, {0, 0, 0, 0}).second, 0);
}

TEST_F(Draw2DTest, TextBatchedBeforeTheAtlasFillsUpStillDrawsRight) {
  auto a = [](Draw2D& d) { d.Text("A", {20, 0}, 150, {1, 1, 1, 1}); };
  render::CapturedFrame alone = Draw(a);
  // Sixty more large glyphs, drawn off the frame, overflow the atlas after "A" was batched.
  render::CapturedFrame crowded = Draw([&](Draw2D& d) {
    a(d);
    d.Text("BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", {2000, 0}, 150, {1, 1, 1, 1});
  });
  EXPECT_GT(offscreen->renderer().draw2D().atlas().generation(), 0u) << "the atlas was cleared";
  EXPECT_GT(Count(alone, {0, 0, 0, 0}).second, 500);
  // Queued text holds texture coordinates into the atlas. If the atlas were cleared before that
  // batch was drawn, "A" would show whatever glyph took its place, and the frames would differ.
  EXPECT_EQ(alone.rgba, crowded.rgba);
}

// Plain shapes read no texture, so they join the batch of the text around
// them: one draw call for the lot, and the very picture that drawing each
// piece in a batch of its own gives (a clip over the whole frame ends a batch).
TEST_F(Draw2DTest, ShapesAndTextShareOneBatchAndDrawAsApart) {
  // The pieces overlap on purpose, so a batch that drew its shapes and text out of order would
  // change the picture.
  const std::vector<std::function<void(Draw2D&)>> pieces = {
      [](Draw2D& d) {
        d.RoundedRect({10, 10, 200, 80}, 12, {0.2f, 0.3f, 0.8f, 0.9f});
      },
      [](Draw2D& d) {
        d.Text("Play 42", {20, 20}, 32, {1, 0.9f, 0.2f, 1});
      },
      [](Draw2D& d) {
        d.FillRect({60, 30, 40, 40}, {0.9f, 0.1f, 0.1f, 0.6f});
      },  // over the text
      [](Draw2D& d) {
        d.FilledImage({120, 40, 60, 40}, nullptr, {0, 1, 0.5f, 1}, {Fill::Method::Radial360, 0.7f});
      },
      [](Draw2D& d) {
        d.Text("ok", {130, 45}, 20, {0, 0, 0, 1});
      },
  };
  int batchedCalls = 0;
  render::CapturedFrame batched = Draw([&](Draw2D& d) {
    for (const auto& piece : pieces) piece(d);
    // The batch is ended by hand before the count is read, as the pieces may still be waiting in
    // it until then.
    d.End();
    batchedCalls = d.drawCalls();
  });
  render::CapturedFrame apart = Draw([&](Draw2D& d) {
    for (const auto& piece : pieces) {
      d.PushClip({0, 0, kWidth, kHeight});
      piece(d);
      d.PopClip();
    }
  });
  EXPECT_EQ(batchedCalls, 1);
  EXPECT_EQ(batched.rgba, apart.rgba);
}

// Text on screen for minutes fills the atlas again and again: the glyphs
// packed after a clear stand in clear texels, each with a clear border of
// its own, so filtering at their edges picks up nothing of the glyphs before.
TEST_F(Draw2DTest, GlyphsPackedAfterTheAtlasClearsHaveClearBorders) {
  using render::GlyphAtlas;
  GlyphAtlas& atlas = offscreen->renderer().draw2D().atlas();
  const uint32_t start = atlas.generation();
  std::vector<GlyphAtlas::Glyph> after;
  // Each new size asks for glyphs the atlas has not packed at that size, until it overflows. The
  // size limit ends the search if no clear ever comes.
  for (int size = 150; after.size() < 12 && size < 400; size += 10)
    for (char32_t cp = U'!'; cp <= U'~' && after.size() < 12; ++cp) {
      const GlyphAtlas::Glyph* g = atlas.GetGlyph(render::FontFace::Bold, size, cp);
      // The generation is checked after the request, so the glyph that caused the clear is
      // included. Glyphs are copied, so the list does not depend on the atlas keeping its entries
      // in place.
      if (g && g->width > 0 && atlas.generation() != start) after.push_back(*g);
    }
  ASSERT_EQ(after.size(), 12u) << "the atlas never filled up";

  std::vector<uint8_t> texels(static_cast<size_t>(GlyphAtlas::kSize) * GlyphAtlas::kSize * 4);
  glBindTexture(GL_TEXTURE_2D, atlas.texture());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  struct Cell {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  std::vector<Cell> cells;
  for (const GlyphAtlas::Glyph& g : after) {
    // Texture coordinates are fractions of the atlas size; rounding keeps a float just under a
    // whole texel from falling to the one before.
    const int x = static_cast<int>(std::lround(g.uv0.x * GlyphAtlas::kSize));
    const int y = static_cast<int>(std::lround(g.uv0.y * GlyphAtlas::kSize));
    cells.push_back({x, y, x + g.width, y + g.height});
  }
  int stale = 0;
  for (int y = 0; y < GlyphAtlas::kSize; ++y)
    for (int x = 0; x < GlyphAtlas::kSize; ++x) {
      const size_t at = (static_cast<size_t>(y) * GlyphAtlas::kSize + x) * 4;
      const bool lit = texels[at] | texels[at + 1] | texels[at + 2] | texels[at + 3];
      // The cells list the glyphs packed since the clear that have any width, so a lit texel
      // outside them is left from before it.
      if (lit && std::none_of(cells.begin(), cells.end(), [&](const Cell& c) { return c.Holds(x, y); })) ++stale;
    }
  EXPECT_EQ(stale, 0) << "texels of the glyphs before the clear are left";
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell border{cells[i].x0 - 1, cells[i].y0 - 1, cells[i].x1 + 1, cells[i].y1 + 1};
    EXPECT_GE(border.x0, 0) << "glyph " << i << " touches the atlas's edge";
    EXPECT_GE(border.y0, 0) << "glyph " << i << " touches the atlas's edge";
    for (size_t j = 0; j < cells.size(); ++j) {
      const Cell& o = cells[j];
      // A cell spanning 10 to 20 has a border box of 9 to 21. A neighbour on the same rows
      // starting at 20 overlaps it, one starting at 21 does not, so at least one texel must
      // separate them.
      const bool overlap = i != j && o.x0 < border.x1 && border.x0 < o.x1 && o.y0 < border.y1 && border.y0 < o.y1;
      EXPECT_FALSE(overlap) << "glyphs " << i << " and " << j << " share a border";
    }
  }
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  // A broken sequence gives one U+FFFD for each of its bytes, and decoding resumes at the next: E4
  // B8 followed by "a" gives two replacements and the letter. Literals are split before "a"
  // because a hex escape would take it as another digit.
  struct Case {
    std::string text;
    std::vector<char32_t> codepoints;
  } cases[] = {
      {"Ab", {U'A', U'b'}},
      {"\xc3\xa9", {0xE9}},
      {"\xe4\xb8\xad", {0x4E2D}},
      {"\xf0\x9f\x8e\xb5", {0x1F3B5}},
      {"\xff"
       "a",
       {0xFFFD, U'a'}},
      {"\xc3", {0xFFFD}},
      {"\xe4\xb8"
       "a",
       {0xFFFD, 0xFFFD, U'a'}},
  };
  for (const Case& c : cases) EXPECT_EQ(render::DecodeUtf8(c.text), c.codepoints) << c.text;
}

TEST_F(Draw2DTest, FramesSaveAsPngAndFailedWritesKeepTheOldFile) {
  render::CapturedFrame frame = Draw([](Draw2D& d) { d.FillRect({0, 0, 10, 10}, {1, 0.5f, 0, 1}); });
  TempDir dir;
  std::string error;
  auto path = dir.path() / "frame.png";
  ASSERT_TRUE(frame.SavePng(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  // Four channels are asked for whatever the file holds, so the pixels line up byte for byte with
  // the frame's RGBA data.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), pixels));
  stbi_image_free(pixels);

  // A path under a file cannot be written: reported, and nothing else changes.
  EXPECT_FALSE(frame.SavePng(path / "inside.png", &error));
  EXPECT_NE(error.find("inside.png"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
  // A frame that was never captured has no pixels; saving it must fail without leaving an empty
  // file behind.
  EXPECT_FALSE(render::CapturedFrame{}.SavePng(dir.path() / "empty.png", &error));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.png"));
}

}  // namespace
}  // namespace tempodash::test
