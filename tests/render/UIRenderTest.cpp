// The UI drawn over the frame: the tip panel and the terms panel at the two
// screen shapes the game must read well on, checked by pixels (the dialog's
// colour where the dialog is, text pixels inside each text's rectangle), and
// the parts every panel uses: fills, canvas-group alpha, scroll clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/render/PanelRenderFixture.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class UIRenderTest : public PanelRenderTest {
 protected:
  // Bounding box of the pixels near `color` inside `area`.
  static Box Extent(const render::CapturedFrame& img, Box area, glm::vec3 color, int tolerance) {
    glm::ivec3 c = glm::ivec3(glm::round(color * 255.0f));
    Box b{1 << 20, 1 << 20, -1, -1};
    for (int y = std::max(area.y0, 0); y < std::min(area.y1, img.height); ++y)
      for (int x = std::max(area.x0, 0); x < std::min(area.x1, img.width); ++x) {
        glm::ivec4 p = img.At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) {
          b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1), std::max(b.y1, y + 1)};
        }
      }
    return b;
  }
  static Box Grow(Box b, int by) { return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by}; }
  // A bare 400 x 400 canvas for the drawing tests, and a plain box of `sprite` on it.
  static engine::GameObject* BareCanvas() {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 400});
    canvasObject->AddComponent<engine::RectTransform>();
    return canvasObject;
  }
  static engine::Image* PlainImage(engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos,
                                   glm::vec4 color, const char* sprite) {
    auto* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
    auto* i = o->AddComponent<engine::Image>();
    i->SetSprite(sprite);
    i->SetColor(color);
    return i;
  }

  // The dialog's own colour over the dimmed black frame.
  static glm::vec3 PanelOverDim() {
    glm::vec3 dim = glm::vec3(UIStyle::kDim) * UIStyle::kDim.a;
    return glm::vec3(UIStyle::kPanel) * UIStyle::kPanel.a + dim * (1.0f - UIStyle::kPanel.a);
  }

  // The text's pixels lie inside its rectangle, and enough of them show.
  // `around` is searched for stray text pixels (by default the rectangle and 16 pixels around it);
  // only pixels close to the text's colour count there, not the blended edges of other shapes.
  void ExpectTextInside(const render::CapturedFrame& img, const std::string& path, glm::vec3 color, int minPixels,
                        std::optional<Box> around = std::nullopt) {
    Box rect = BoxOf(path);
    int inside = Count(img, rect, color, 40);
    EXPECT_GE(inside, minPixels) << path;
    Box ink = Extent(img, around ? *around : Grow(rect, 16), color, 12);
    EXPECT_GE(ink.x0, rect.x0 - 2) << path;
    EXPECT_LE(ink.x1, rect.x1 + 2) << path;
    EXPECT_GE(ink.y0, rect.y0 - 2) << path;
    EXPECT_LE(ink.y1, rect.y1 + 2) << path;
  }
};

TEST_P(UIRenderTest, TermsPanelAndTipReadAtBothShapes) {
  Open(GetParam());
  UIManager::Instance()->ShowPanel(UIType::PROTOCOl, true);
  host->StepSeconds(0.6f);  // past the pop-in
  render::CapturedFrame terms = Capture("ui_terms_" + tag + ".png");

  // The dialog body: its colour fills the area between its texts and buttons.
  Box body = BoxOf("UIManager/ProtocolPanel/bg");
  Box leftStrip{body.x0 + 8, (body.y0 + body.y1) / 2 - 40, body.x0 + 40, (body.y0 + body.y1) / 2 + 40};
  int area = (leftStrip.x1 - leftStrip.x0) * (leftStrip.y1 - leftStrip.y0);
  EXPECT_GT(Count(terms, leftStrip, PanelOverDim(), 4), area * 9 / 10);
  // Outside the dialog only the dim shows.
  EXPECT_GT(Count(terms, {0, 0, 8, 8}, glm::vec3(UIStyle::kDim) * UIStyle::kDim.a, 3), 60);

  ExpectTextInside(terms, "UIManager/ProtocolPanel/bg/Title", UIStyle::kText, 200);
  ExpectTextInside(terms, "UIManager/ProtocolPanel/bg/Body", UIStyle::kTextMuted, 300);
  // The dark label on the light button: searched inside the button, clear of its dark rounded ends.
  ExpectTextInside(terms, "UIManager/ProtocolPanel/bg/AcceptBtn/Text", {0.05f, 0.07f, 0.14f}, 100,
                   Grow(BoxOf("UIManager/ProtocolPanel/bg/AcceptBtn"), -30));
  // The accept button's teal body around its label.
  EXPECT_GT(Count(terms, BoxOf("UIManager/ProtocolPanel/bg/AcceptBtn"), UIStyle::kTeal, 6), 1000);
  // The heading is centred in its rectangle.
  Box title = BoxOf("UIManager/ProtocolPanel/bg/Title");
  Box ink = Extent(terms, title, UIStyle::kText, 40);
  EXPECT_NEAR((ink.x0 + ink.x1) / 2, (title.x0 + title.x1) / 2, 3);

  UIManager::Instance()->HidePanel(UIType::PROTOCOl, false);
  UIManager::Instance()->ShowTip("Please check your network!", 3.0f, false);
  host->StepSeconds(0.5f);
  render::CapturedFrame tip = Capture("ui_tip_" + tag + ".png");
  ExpectTextInside(tip, "UIManager/TipPanel/bg/Text", UIStyle::kText, 150);
  Box tipBody = BoxOf("UIManager/TipPanel/bg");
  Box textBox = BoxOf("UIManager/TipPanel/bg/Text");
  // Between the text and the dialog's left edge: the dialog's colour over the (lighter) tip dim.
  Box margin{tipBody.x0 + 6, (tipBody.y0 + tipBody.y1) / 2 - 4, std::min(textBox.x0, tipBody.x0 + 30),
             (tipBody.y0 + tipBody.y1) / 2 + 4};
  ASSERT_GT(margin.x1, margin.x0);
  glm::vec3 panel = glm::vec3(UIStyle::kPanel) * UIStyle::kPanel.a;
  EXPECT_GT(Count(tip, margin, panel, 6), (margin.x1 - margin.x0) * (margin.y1 - margin.y0) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

// Fills, group alpha, scroll clipping and sibling order on a bare canvas.
TEST_F(UIRenderTest, FillsAlphaClippingAndOrder) {
  Open({400, 400});
  engine::GameObject* canvasObject = BareCanvas();
  auto image = [](engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos, glm::vec4 color) {
    return PlainImage(parent, name, size, pos, color, UIStyle::kWhiteSprite);
  };
  // A bar filled 25 % from the left, top-left quadrant.
  auto* bar = image(canvasObject, "bar", {160, 40}, {-100, 140}, {1, 0, 0, 1});
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillAmount(0.25f);
  // A half-transparent group, top-right.
  auto* group = image(canvasObject, "group", {80, 80}, {120, 140}, {0, 1, 0, 1});
  group->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  // Two siblings overlapping: the later one shows.
  image(canvasObject, "under", {80, 80}, {-120, 0}, {1, 0, 0, 1});
  image(canvasObject, "over", {80, 80}, {-120, 0}, {0, 0, 1, 1});
  // A scroll area whose content is larger than its viewport.
  auto* view = image(canvasObject, "view", {100, 100}, {100, -100}, {0.2f, 0.2f, 0.2f, 1});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  auto* content = image(view->gameObject(), "content", {300, 300}, {0, 0}, {1, 1, 0, 1});
  scroll->SetViewport(engine::RectTransform::Of(view->gameObject()));
  scroll->SetContent(engine::RectTransform::Of(content->gameObject()));
  // A disc filled a quarter clockwise from the top (a round timer), bottom-left.
  auto* timer = image(canvasObject, "timer", {120, 120}, {-110, -110}, {0, 1, 1, 1});
  timer->SetSprite(UIStyle::kCircleSprite);
  timer->SetType(engine::Image::Type::Filled);
  timer->SetFillMethod(engine::Image::FillMethod::Radial360);
  timer->SetFillOrigin(2);
  timer->SetFillAmount(0.25f);
  // A pill filled half-way up from the bottom, between the others.
  auto* gauge = image(canvasObject, "gauge", {40, 120}, {0, -110}, {1, 0, 1, 1});
  gauge->SetSprite(UIStyle::kPillSprite);
  gauge->SetType(engine::Image::Type::Filled);
  gauge->SetFillMethod(engine::Image::FillMethod::Vertical);
  gauge->SetFillAmount(0.5f);
  host->Step();
  render::CapturedFrame img = Capture("ui_parts.png");
  // The timer's centre is at (90, 310): only its top-right quarter shows, and not past the disc.
  EXPECT_GT(Count(img, {95, 265, 130, 305}, {0, 1, 1}, 4), 35 * 40 * 9 / 10);
  for (Box empty : {Box{50, 265, 85, 305}, Box{50, 315, 85, 355}, Box{95, 315, 130, 355}, Box{140, 250, 150, 260}})
    EXPECT_EQ(Count(img, empty, {0, 1, 1}, 60), 0);
  // The gauge spans rows 250..370: its lower half is filled, with the pill's rounded bottom.
  EXPECT_GT(Count(img, {192, 315, 208, 350}, {1, 0, 1}, 4), 16 * 35 * 9 / 10);
  EXPECT_EQ(Count(img, {180, 250, 220, 305}, {1, 0, 1}, 60), 0);
  EXPECT_EQ(Count(img, {180, 366, 184, 370}, {1, 0, 1}, 60), 0) << "the corner is round";

  // Screen rows from the top: the bar spans x 20..180, y 40..80.
  EXPECT_GT(Count(img, {22, 45, 58, 75}, {1, 0, 0}, 4), 30 * 36 * 9 / 10);
  EXPECT_EQ(Count(img, {62, 45, 178, 75}, {1, 0, 0}, 60), 0);
  EXPECT_GT(Count(img, {285, 25, 355, 95}, {0, 0.5f, 0}, 4), 60 * 60);
  EXPECT_GT(Count(img, {45, 165, 115, 235}, {0, 0, 1}, 4), 60 * 60);
  // Inside the viewport the content shows; outside it nothing of it does.
  EXPECT_GT(Count(img, {255, 255, 345, 345}, {1, 1, 0}, 4), 85 * 85);
  EXPECT_EQ(Count(img, {180, 230, 248, 400}, {1, 1, 0}, 60), 0);
  EXPECT_EQ(Count(img, {352, 230, 400, 400}, {1, 1, 0}, 60), 0);
}

// A row scrolled wholly out of its list's viewport, or off the screen, lights
// no pixel: it is passed over (nothing laid out or kept for it) and the
// frame is the very one without it; back in view it shows.
TEST_F(UIRenderTest, RowsOutOfViewAreSkippedForTheSamePicture) {
  Open({400, 400});
  engine::GameObject* canvasObject = BareCanvas();
  auto image = [](engine::GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos, glm::vec4 color) {
    return PlainImage(parent, name, size, pos, color, UIStyle::kPillSprite)->gameObject();
  };
  auto* view = image(canvasObject, "view", {200, 200}, {0, 0}, {0.2f, 0.2f, 0.2f, 1});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* content = image(view, "content", {180, 600}, {0, 0}, {0.3f, 0.3f, 0.4f, 1});
  scroll->SetViewport(engine::RectTransform::Of(view));
  scroll->SetContent(engine::RectTransform::Of(content));
  auto* row = image(content, "row", {160, 40}, {0, -250}, {1, 0.8f, 0, 1});  // below the viewport
  auto* aside = image(canvasObject, "aside", {50, 50}, {400, 0}, {0, 1, 0, 1});  // right of the screen
  host->Step();
  render::CapturedFrame out = Capture();
  const size_t kept = offscreen->renderer().draw2D().recordings();
  row->SetActive(false);
  aside->SetActive(false);
  host->Step();
  render::CapturedFrame without = Capture();
  EXPECT_EQ(out.rgba, without.rgba);
  EXPECT_EQ(offscreen->renderer().draw2D().recordings(), kept) << "nothing was kept for the unseen two";
  row->SetActive(true);
  engine::RectTransform::Of(row)->SetAnchoredPosition({0, -40});
  host->Step();
  render::CapturedFrame in = Capture();
  EXPECT_EQ(offscreen->renderer().draw2D().recordings(), kept + 1);
  EXPECT_GT(Count(in, {140, 230, 260, 250}, {1, 0.8f, 0}, 4), 100 * 15);
}

// A widget drawn again from the quads kept from its last frame must still show
// every change made since: each step changes one thing and looks at the very
// next frame.
TEST_F(UIRenderTest, ChangesShowOnTheNextFrame) {
  Open({400, 400});
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({400, 400});
  canvasObject->AddComponent<engine::RectTransform>();
  auto* square = engine::GameObject::Create("square", canvasObject);
  auto* squareRect = square->AddComponent<engine::RectTransform>();
  squareRect->Place({0.5f, 0.5f}, {80, 80}, {-100, 100});  // pixels 60..140 across, 60..140 down
  auto* image = square->AddComponent<engine::Image>();
  image->SetSprite(UIStyle::kWhiteSprite);
  image->SetColor({1, 0, 0, 1});
  auto* label = engine::GameObject::Create("label", canvasObject);
  label->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {360, 80}, {0, -100});  // rows 260..340
  auto* text = label->AddComponent<engine::Text>();
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->SetFontSize(40);
  text->SetColor({1, 1, 1, 1});
  text->SetText("WWWWWW");
  const Box left{20, 260, 120, 340}, right{200, 260, 380, 340}, oldPlace{60, 60, 140, 140}, newPlace{260, 60, 340, 140};
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<void(const render::CapturedFrame&)> check;
  };
  const Step steps[] = {
      {"nothing", [] {},
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, oldPlace, {1, 0, 0}, 4), Area(oldPlace) * 9 / 10);
         EXPECT_GT(Count(img, right, {1, 1, 1}, 40), 100);
       }},
      {"the text", [&] { text->SetText("W"); },
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, left, {1, 1, 1}, 40), 50);
         EXPECT_EQ(Count(img, right, {1, 1, 1}, 40), 0);
       }},
      {"the font size", [&] { text->SetFontSize(20); },
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, left, {1, 1, 1}, 40), 10);
         EXPECT_EQ(Count(img, {20, 260, 120, 285}, {1, 1, 1}, 40), 0) << "the small W sits in the middle rows";
       }},
      {"the text's colour",
       [&] {
         text->SetColor({0, 1, 0, 1});
       },
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, left, {0, 1, 0}, 40), 10);
         EXPECT_EQ(Count(img, left, {1, 1, 1}, 40), 0);
       }},
      {"the image's colour",
       [&] {
         image->SetColor({0, 0, 1, 1});
       },
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, oldPlace, {0, 0, 1}, 4), Area(oldPlace) * 9 / 10);
         EXPECT_EQ(Count(img, oldPlace, {1, 0, 0}, 60), 0);
       }},
      {"the image's place",
       [&] {
         squareRect->SetAnchoredPosition({100, 100});
       },
       [&](const render::CapturedFrame& img) {
         EXPECT_EQ(Count(img, oldPlace, {0, 0, 1}, 60), 0);
         EXPECT_GT(Count(img, newPlace, {0, 0, 1}, 4), Area(newPlace) * 9 / 10);
       }},
      {"the image's fill",
       [&] {
         image->SetType(engine::Image::Type::Filled);
         image->SetFillAmount(0.5f);
       },
       [&](const render::CapturedFrame& img) {
         EXPECT_GT(Count(img, {262, 62, 298, 138}, {0, 0, 1}, 4), 36 * 76 * 9 / 10);
         EXPECT_EQ(Count(img, {302, 60, 340, 140}, {0, 0, 1}, 60), 0);
       }},
      {"the image hidden", [&] { square->SetActive(false); },
       [&](const render::CapturedFrame& img) {
         EXPECT_EQ(Count(img, newPlace, {0, 0, 1}, 60), 0);
       }},
  };
  host->Step();
  Capture();  // the first frame keeps every widget's quads
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    host->Step();
    step.check(Capture());
  }
}

}  // namespace
}  // namespace tempodash::test
