// Engine UI: canvas scaling, rect layout, real font metrics, and the event
// system's hit testing, groups, clicks and drags, driven through pointer events.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/ui/UIDrawList.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;
using tempodash::test::EngineTest;

namespace {

// Gives each test a canvas of its own. At 720 x 1280, the reference size, the scale is 1, so
// canvas units and screen pixels have the same length and the screen centre is (360, 640).
class UITest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(720, 1280);
    root = GameObject::Create("Canvas");
    canvas = root->AddComponent<Canvas>();
  }
  // An image of `size` at `pos` (canvas units from the parent's centre).
  GameObject* Box(const std::string& name, glm::vec2 size, glm::vec2 pos = {0, 0}, GameObject* parent = nullptr) {
    // Without a parent the box hangs under the canvas root. Later siblings lie over earlier ones,
    // so the order of these calls decides which box takes a tap.
    auto* o = GameObject::Create(name, parent ? parent : root);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, size, pos);
    o->AddComponent<Image>();
    return o;
  }
  // Adds a Button, so it is meant for one call per object. The count is a shared_ptr held by both
  // the handler and the fixture, which keeps the returned raw pointer valid even if the object
  // goes first.
  int* Clicks(GameObject* o) {
    auto counter = std::make_shared<int>(0);
    counters.push_back(counter);
    o->AddComponent<Button>()->onClick.Connect([counter] { ++*counter; });
    return counter.get();
  }
  glm::vec2 Center(GameObject* o) { return RectTransform::Of(o)->ScreenRect().center(); }
  void Tap(glm::vec2 p) {
    EventSystem::Get().PointerDown(p);
    EventSystem::Get().PointerUp(p);
  }

  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(UITest, CanvasScalesTheReferenceLayoutToTheScreen) {
  struct Case {
    int w, h;
    float match, scale, width, height;
  } cases[] = {
      {720, 1280, 0.0f, 1.0f, 720, 1280},
      {1440, 2560, 0.0f, 2.0f, 720, 1280},
      {1280, 720, 1.0f, 0.5625f, 2275.56f, 1280},  // landscape desktop: match the height
      {720, 1600, 0.0f, 1.0f, 720, 1600},  // tall phone: match the width
      {1280, 720, 0.5f, std::sqrt(1280.0f / 720 * 720.0f / 1280), 1280, 720},
  };
  for (auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas->size().x, c.width, 0.05f);
    EXPECT_NEAR(canvas->size().y, c.height, 0.05f);
  }
}

TEST_F(UITest, AnchoredChildrenFollowTheirParentsSize) {
  auto* bar = GameObject::Create("top", root);
  auto* rt = bar->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({-40, 100});
  rt->SetAnchoredPosition({0, -10});
  // On a stretched axis the size delta is added to the parent's size, 720 - 40 = 680. Canvas
  // coordinates start at the centre, so the top edge is at 1280 / 2 = 640, less the offset of 10.
  Rect r = rt->CanvasRect();
  EXPECT_FLOAT_EQ(r.width, 680);
  EXPECT_FLOAT_EQ(r.y + r.height, 640 - 10);

  Screen::SetSize(720, 1600);  // taller screen: the bar stays at the top
  // No frame is stepped here, so the layout pass is run by hand. The top edge moves to 1600 / 2 =
  // 800 while the anchored position keeps its -10.
  canvas->UpdateLayout();
  r = rt->CanvasRect();
  EXPECT_FLOAT_EQ(r.y + r.height, 800 - 10);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -10);

  // A tween moving the transform moves the anchored position with it.
  bar->transform().SetLocalPosition(bar->transform().localPosition() + glm::vec3(0, -5, 0));
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -15);
  // The next pass must place the bar from the new offset of -15, not put it back at -10.
  canvas->UpdateLayout();
  EXPECT_FLOAT_EQ(rt->CanvasRect().y + rt->CanvasRect().height, 800 - 15);

  // Scaling a parent scales the screen rectangle of what is inside.
  auto* panel = Box("panel", {400, 400});
  auto* child = Box("child", {100, 50}, {100, 0}, panel);
  panel->transform().SetLocalScale(glm::vec3(0.5f));
  // The half scale applies to offset and size alike: the centre is at 360 + 100 * 0.5 = 410 and
  // the width is 100 * 0.5 = 50.
  Rect c = RectTransform::Of(child)->ScreenRect();
  EXPECT_FLOAT_EQ(c.width, 50);
  EXPECT_FLOAT_EQ(c.center().x, 360 + 50);
}

TEST_F(UITest, NativeSizeComesFromTheSprite) {
  Sprites::Register({"test/icon", {96, 48}});
  auto* o = Box("icon", {10, 10});
  auto* image = o->GetComponent<Image>();
  image->SetSprite("test/icon");
  // Replaces the 10 x 10 given to Box with the registered 96 x 48, so the sprite has to be set
  // first.
  image->SetNativeSize();
  EXPECT_EQ(RectTransform::Of(o)->size(), glm::vec2(96, 48));
  image->SetFillAmount(1.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(UITest, TextSizesComeFromTheRealFont) {
  // ASSERT ends the test here when a font file is missing, since the widths compared below need
  // real glyphs.
  ASSERT_FALSE(Font::FilePath(FontStyle::Regular).empty()) << "DejaVu Sans is needed for the text metrics";
  ASSERT_FALSE(Font::FilePath(FontStyle::Bold).empty());
  auto* o = GameObject::Create("label", root);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {500, 40});
  auto* text = o->AddComponent<Text>();
  text->SetFontSize(30);
  const Font& font = text->font();
  ASSERT_TRUE(font.real());

  text->SetText("iiii");
  float narrow = text->preferredWidth();
  text->SetText("WWWW");
  float wide = text->preferredWidth();
  EXPECT_GT(wide, narrow * 2) << "proportional glyphs: W is much wider than i";
  text->SetFontStyle(FontStyle::Bold);
  EXPECT_GT(text->preferredWidth(), wide);
  text->SetFontStyle(FontStyle::Regular);

  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "rhythm road ";
  text->SetText(longText);
  // preferredWidth ignores wrapping, so it exceeds the 500 of the rectangle, while Lines() breaks
  // the text to fit and preferredHeight counts the broken lines.
  EXPECT_GT(text->preferredWidth(), 500);
  auto lines = text->Lines();
  ASSERT_GE(lines.size(), 2u);
  for (auto& l : lines) EXPECT_LE(font.Width(l), 500) << l;
  EXPECT_FLOAT_EQ(text->preferredHeight(), lines.size() * font.LineHeight());

  text->SetText("first\nsecond line");
  EXPECT_FLOAT_EQ(text->preferredWidth(), font.Width("second line"));
  EXPECT_EQ(text->Lines().size(), 2u);

  // A single word wider than the line is cut between characters.
  auto cut = font.Wrap("Supercalifragilistic", 100);
  EXPECT_GT(cut.size(), 1u);
  for (auto& l : cut) EXPECT_LE(font.Width(l), 100);
}

// What a text does in a box too small for it: lines break between words, a
// word too wide for the box draws smaller (to a readable floor, and is cut
// only below it), and an ellipsised name stays on one line.
TEST_F(UITest, TextFitsItsBoxWithoutBreakingWords) {
  struct Case {
    const char* what;
    const char* text;
    float width;
    bool ellipsis;
    int minSize;
    int wantSize;  // 0: smaller than 40
    size_t wantLines;  // 0: several
  };
  const Case cases[] = {
      {"words wrap whole", "Pebble Orchard", 200, false, 0, 40, 2},
      {"one wide word shrinks", "Pebbleorchard", 200, false, 0, 0, 1},
      {"below the floor it is cut", "Pebbleorchardpebbleorchard", 120, false, 0, 26, 0},
      {"a short name keeps its size", "Neo", 300, true, 0, 40, 1},
      {"a long name shrinks, then ellipsises", "Neon Skyline Extended Mix", 260, true, 30, 30, 1},
  };
  for (const Case& c : cases) {
    auto* o = GameObject::Create(c.what, root);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {c.width, 200});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetMinFontSize(c.minSize);
    text->SetEllipsis(c.ellipsis);
    text->SetText(c.text);
    const auto& lines = text->Lines();
    if (c.wantSize) {
      EXPECT_EQ(text->fontSize(), c.wantSize) << c.what;
    } else {
      EXPECT_LT(text->fontSize(), 40) << c.what;
    }
    EXPECT_GE(text->fontSize(), 26) << c.what << ": two thirds of 40 is the readable floor";
    if (c.wantLines) {
      EXPECT_EQ(lines.size(), c.wantLines) << c.what;
    } else {
      EXPECT_GT(lines.size(), 1u) << c.what;
    }
    for (const std::string& line : lines) {
      EXPECT_LE(text->font().Width(line), c.width) << c.what << ": " << line;
      // Whole words only, unless one word is wider than the box at the floor.
      if (c.wantLines == 2) {
        EXPECT_TRUE(line == "Pebble" || line == "Orchard") << line;
      }
    }
    if (c.ellipsis && c.wantSize == 30) {
      EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "\u2026") << c.what;
      EXPECT_EQ(lines[0].rfind("Neon Sky", 0), 0u) << lines[0];
    }
  }
}

TEST_F(UITest, TapsGoToTheTopMostWidget) {
  auto* below = Box("below", {300, 300});
  auto* above = Box("above", {100, 100});
  int* belowClicks = Clicks(below);
  int* aboveClicks = Clicks(above);

  // Both boxes share a centre, and the second was made later, so it lies on top and takes the tap
  // alone.
  Tap(Center(above));
  EXPECT_EQ(*aboveClicks, 1);
  EXPECT_EQ(*belowClicks, 0);
  // 120 from the centre is inside the large box, which reaches 150 to each side, and outside the
  // small one, which reaches 50.
  Tap(Center(below) + glm::vec2(120, 0));  // outside the small one
  EXPECT_EQ(*belowClicks, 1);

  // A group that does not block raycasts lets taps through to what lies below.
  auto* group = above->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Tap(Center(above));
  EXPECT_EQ(*belowClicks, 2);
  EXPECT_EQ(*aboveClicks, 1);

  // Non-interactable: the tap is taken but nothing runs, not even plain handlers.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  int plainTaps = 0;
  above->AddComponent<PointerHandlers>()->onPointerClick.Connect([&](PointerEventData&) { ++plainTaps; });
  Tap(Center(above));
  EXPECT_EQ(*aboveClicks, 1);
  EXPECT_EQ(*belowClicks, 2);
  EXPECT_EQ(plainTaps, 0);
  group->SetInteractable(true);
  Tap(Center(above));
  EXPECT_EQ(plainTaps, 1);
  EXPECT_EQ(*aboveClicks, 2);
  group->SetInteractable(false);

  // An invisible image still blocks; one that is no raycast target does not.
  auto* cover = Box("cover", {720, 1280});
  cover->GetComponent<Image>()->SetColor({0, 0, 0, 0});
  Tap(Center(below));
  EXPECT_EQ(*belowClicks, 2);
  cover->GetComponent<Image>()->SetRaycastTarget(false);
  // Aimed 120 to the side, because the small box is still non-interactable and takes taps at the
  // centre.
  Tap(Center(below) + glm::vec2(120, 0));
  EXPECT_EQ(*belowClicks, 3);

  // A canvas with a higher sorting order is on top of a later tree.
  cover->SetActive(false);
  auto* overlay = GameObject::Create("Overlay");
  // Canvases are ranked by sorting order before anything inside them, so modal beats late although
  // late is made after it.
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  auto* modal = Box("modal", {720, 1280}, {0, 0}, overlay);
  int* modalClicks = Clicks(modal);
  Box("late", {720, 1280});  // later in the first canvas, but under the overlay
  Tap(Center(below));
  EXPECT_EQ(*modalClicks, 1);
  EXPECT_EQ(*belowClicks, 3);

  // A release away from the pressed button is no click.
  overlay->SetActive(false);
  auto& es = EventSystem::Get();
  es.dragThreshold = 1e6f;
  es.PointerDown(Center(below) + glm::vec2(120, 0));
  es.PointerUp({5, 5});
  EXPECT_EQ(*belowClicks, 3);
}

TEST_F(UITest, DraggingPastTheThresholdCancelsTheClick) {
  auto* area = Box("area", {400, 400});
  int* clicks = Clicks(area);
  auto* handlers = area->AddComponent<PointerHandlers>();
  std::vector<std::string> events;
  handlers->onBeginDrag.Connect([&](PointerEventData&) { events.push_back("begin"); });
  // The delta counts from the last pointer event, not from the press: 30 - 4 = 26, then 50 - 30 =
  // 20.
  handlers->onDrag.Connect([&](PointerEventData& e) { events.push_back("drag " + std::to_string(int(e.delta.x))); });
  handlers->onEndDrag.Connect([&](PointerEventData&) { events.push_back("end"); });

  auto& es = EventSystem::Get();
  glm::vec2 c = Center(area);
  es.PointerDown(c);
  es.PointerMove(c + glm::vec2(4, 0));  // under the threshold: still a tap
  EXPECT_TRUE(events.empty());
  es.PointerMove(c + glm::vec2(30, 0));
  // A release at a new place also counts as a last move, so one more drag arrives before the end.
  es.PointerUp(c + glm::vec2(50, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag 26", "drag 20", "end"}));
  EXPECT_EQ(*clicks, 0);

  // The cancelled click belonged to that press alone; a new press can click again.
  Tap(c);
  EXPECT_EQ(*clicks, 1);
}

TEST_F(UITest, ScrollAreaKeepsItsContentInside) {
  auto* view = Box("view", {400, 500});
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* content = GameObject::Create("content", view);
  auto* crt = content->AddComponent<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  crt->SetPivot({0.5f, 1});
  // Anchored to the view's top edge with its pivot on top, the content takes the view's width and
  // hangs down 1500 units. An offset of 0 shows its start.
  crt->SetSizeDelta({0, 1500});
  scroll->SetContent(crt);
  scroll->SetViewport(RectTransform::Of(view));
  auto* row = Box("row", {400, 100}, {0, 0}, content);
  int* rowClicks = Clicks(row);

  auto& es = EventSystem::Get();
  glm::vec2 c = Center(view);
  es.PointerDown(c);
  es.PointerMove(c + glm::vec2(0, 300));
  es.PointerUp(c + glm::vec2(0, 300));
  EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 300);
  EXPECT_EQ(*rowClicks, 0) << "a drag on a row scrolls instead of pressing";

  scroll->StopMovement();
  // The furthest offset is content less viewport, 1500 - 500 = 1000, and the nearest is 0, so both
  // large moves are cut to that range.
  scroll->MoveContent({0, 5000});  // past the end: the bottom meets the viewport's bottom
  EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 1000);
  scroll->MoveContent({0, -5000});
  EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 0);
}

TEST_F(UITest, TapsOutsideAClippingAncestorMissWhatItClips) {
  // A tab above a list whose rows have scrolled up under it: the tab is drawn
  // first, so a row that still answered there would take the tap.
  enum class Clipper { ScrollViewport, RectMask, Nested };
  for (Clipper kind : {Clipper::ScrollViewport, Clipper::RectMask, Clipper::Nested}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto* tab = Box("tab", {400, 100}, {0, 300});
    int* tabClicks = Clicks(tab);
    auto* outer = Box("outer", {400, 500});
    outer->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* clip = outer;
    if (kind == Clipper::Nested) {
      outer->AddComponent<RectMask2D>();
      clip = Box("inner", {400, 1200}, {0, 0}, outer);  // taller than its own clip: only the outer one cuts
      clip->GetComponent<Image>()->SetRaycastTarget(false);
    }
    if (kind == Clipper::ScrollViewport) {
      auto* scroll = outer->AddComponent<ScrollRect>();
      scroll->SetViewport(RectTransform::Of(outer));
    } else if (kind == Clipper::RectMask) {
      outer->AddComponent<RectMask2D>();
    }
    auto* row = Box("row", {400, 100}, {0, 300}, clip);  // scrolled up, out of the clip
    int* rowClicks = Clicks(row);
    auto* inside = Box("inside", {400, 100}, {0, 0}, clip);
    int* insideClicks = Clicks(inside);

    Tap(Center(tab));
    EXPECT_EQ(*tabClicks, 1);
    EXPECT_EQ(*rowClicks, 0);
    Tap(Center(inside));
    EXPECT_EQ(*insideClicks, 1) << "within the clip rows still answer";
    GameObject::DestroyImmediate(tab);
    GameObject::DestroyImmediate(outer);
  }
}

TEST_F(UITest, SliderFollowsThePointer) {
  auto* bar = Box("bar", {400, 40});
  auto* slider = bar->AddComponent<Slider>();
  auto* fill = Box("fill", {0, 0}, {0, 0}, bar);
  slider->SetFillRect(RectTransform::Of(fill));
  std::vector<float> seen;
  slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });
  glm::vec2 left = RectTransform::Of(bar)->ScreenRect().min();
  auto& es = EventSystem::Get();
  // The bar is 400 wide, so 100 and 300 from its left edge give 0.25 and 0.75, and 900 is cut to
  // 1. The press alone sets the first value, and the release at the same place adds none.
  es.PointerDown(left + glm::vec2(100, 20));
  es.PointerMove(left + glm::vec2(300, 20));
  es.PointerMove(left + glm::vec2(900, 20));
  es.PointerUp(left + glm::vec2(900, 20));
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(RectTransform::Of(fill)->anchorMax().x, 1.0f);
}

TEST_F(UITest, DrawListIsBackToFrontWithTintsAndGroupAlpha) {
  auto* back = Box("back", {720, 1280});
  auto* panel = Box("panel", {400, 300});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  auto* button = Box("button", {200, 80}, {0, -50}, panel);
  auto* b = button->AddComponent<Button>();
  b->SetTargetGraphic(button->GetComponent<Image>());
  b->SetInteractable(false);
  auto* faded = Box("faded", {10, 10}, {0, 0}, panel);
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  Box("hidden", {10, 10})->SetActive(false);

  // Two of the five boxes are left out: faded because its group alpha is 0 and hidden because it
  // is inactive. A parent comes before its children, so they are drawn over it.
  auto items = UIDrawList::Collect();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].graphic->gameObject(), back);
  EXPECT_EQ(items[1].graphic->gameObject(), panel);
  EXPECT_EQ(items[2].graphic->gameObject(), button);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_EQ(items[2].color, b->disabledColor * glm::vec4(1, 1, 1, 0.5f));
  // The rectangle is in the button's own space. Half of 200 x 80 taken from its centre at (360,
  // 640 - 50) gives the corner checked here.
  glm::vec4 corner = items[2].toScreen * glm::vec4(items[2].rect.x, items[2].rect.y, 0, 1);
  EXPECT_FLOAT_EQ(corner.x, 360 - 100);
  EXPECT_FLOAT_EQ(corner.y, 640 - 50 - 40);
}

TEST_F(UITest, AnimatorEndEventsRunOncePerPlay) {
  auto* o = GameObject::Create("anim", root);
  auto* anim = o->AddComponent<UIAnimator>();
  int starts = 0, ends = 0, otherEnds = 0;
  anim->AddState("battle", 0.45f, [&] { ++starts; });
  anim->AddState("home", 0.3f, nullptr);
  anim->AddTrigger("battle", "battle");
  anim->AddTrigger("home", "home");
  anim->OnStateEnd("battle", [&] { ++ends; });
  anim->OnStateEnd("home", [&] { ++otherEnds; });
  anim->SetTrigger("battle");
  // The start function has already run inside SetTrigger, before any step.
  EXPECT_EQ(starts, 1);
  // 20 steps of 0.02 make 0.4 seconds, short of 0.45; five more make 0.5 and pass it. The 30 after
  // that show that the end event does not repeat.
  Step(20, 0.02f);
  EXPECT_EQ(ends, 0);
  Step(5, 0.02f);
  EXPECT_EQ(ends, 1);
  Step(30, 0.02f);
  EXPECT_EQ(ends, 1);
  anim->SetTrigger("battle");
  Step(10, 0.02f);
  anim->SetTrigger("home");  // replaces "battle", whose end then never comes
  // 0.6 seconds cover home's 0.3 and also the 0.25 that battle had left, so a battle end still
  // pending would show up in the count.
  Step(30, 0.02f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(otherEnds, 1);
}

TEST_F(UITest, KeyDownLastsOneFrame) {
  EventSystem::Get();
  Input::PressKey(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Step(1);
  // The press counts as new for one frame only, while GetKey stays true because no release was
  // sent.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
