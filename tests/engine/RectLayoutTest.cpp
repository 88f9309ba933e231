// The layout pass only re-places what changed, and texts keep their wrapped
// lines: every change that moves a rectangle or a line break must still reach
// what depends on it, however many passes ran before (so nothing is left where
// an older pass put it).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;
using tempodash::test::EngineTest;

namespace {

class RectLayoutTest : public EngineTest {
 protected:
  // A 720x1280 canvas holding a panel inset by 20, a bar along the panel's top
  // edge (10 below it, 20 in from each side), and a 50x50 leaf in the bar's
  // top-right corner; `other` is a 300x300 panel on the canvas's left edge.
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }
  void Build() {
    if (root) GameObject::DestroyImmediate(root);
    Screen::SetSize(720, 1280);
    root = GameObject::Create("Canvas");
    canvas = root->AddComponent<Canvas>();
    panel = Rect("panel", root);
    panel->Stretch(20);
    bar = Rect("bar", panel->gameObject());
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-40, 100});
    bar->SetAnchoredPosition({0, -10});
    leaf = Rect("leaf", bar->gameObject());
    leaf->Place({1, 1}, {50, 50});
    other = Rect("other", root);
    other->Place({0, 0.5f}, {300, 300});
    // Warm every cache the pass keeps before anything changes.
    canvas->UpdateLayout();
    canvas->UpdateLayout();
  }
  void TearDown() override {
    Screen::SetSize(720, 1280);
    EngineTest::TearDown();
  }
  RectTransform* Rect(const std::string& name, GameObject* parent) {
    auto* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    return rt;
  }
  // Every object sits where its anchors put it in its parent as it is now.
  void ExpectPlaced(GameObject* o) {
    auto* rt = RectTransform::Of(o);
    if (!rt) return;
    if (auto* prt = RectTransform::Of(o->parent())) {
      glm::vec2 anchorPoint = rt->anchorMin() + (rt->anchorMax() - rt->anchorMin()) * rt->pivot();
      glm::vec2 expected = -prt->pivot() * prt->size() + prt->size() * anchorPoint + rt->anchoredPosition();
      glm::vec2 local(o->transform().localPosition());
      EXPECT_NEAR(local.x, expected.x, 1e-3f) << o->Path();
      EXPECT_NEAR(local.y, expected.y, 1e-3f) << o->Path();
    }
    for (size_t i = 0; i < o->childCount(); ++i) ExpectPlaced(o->GetChild(i));
  }

  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  RectTransform *panel = nullptr, *bar = nullptr, *leaf = nullptr, *other = nullptr;
};

TEST_F(RectLayoutTest, EveryChangeReachesTheRectsBelowIt) {
  struct Case {
    std::string name;
    std::function<void()> change;
    engine::Rect leafRect;  // canvas space after the next pass
  } cases[] = {
      {"nothing changed", [] {}, {270, 560, 50, 50}},
      {"parent resized",
       [this] {
         bar->SetSizeDelta({-140, 100});
       },
       {220, 560, 50, 50}},
      {"parent's anchors changed",
       [this] {
         bar->SetAnchors({0, 0}, {1, 0});
       },
       {270, -680, 50, 50}},
      {"parent's pivot changed",
       [this] {
         bar->SetPivot({0.5f, 0});
       },
       {270, 660, 50, 50}},
      {"grandparent moved",
       [this] {
         panel->SetAnchoredPosition({15, -25});
       },
       {285, 535, 50, 50}},
      {"grandparent resized", [this] { panel->Stretch(60); }, {230, 520, 50, 50}},
      {"parent moved by a tween",
       [this] {
         Transform& tr = bar->gameObject()->transform();
         tr.SetLocalPosition(tr.localPosition() + glm::vec3(0, -5, 0));
       },
       {270, 555, 50, 50}},
      {"parent re-parented", [this] { bar->gameObject()->SetParent(other->gameObject()); }, {-130, 90, 50, 50}},
      {"canvas resized", [] { Screen::SetSize(720, 1600); }, {270, 720, 50, 50}},
      {"activated after a resize while inactive",
       [this] {
         bar->gameObject()->SetActive(false);
         Screen::SetSize(720, 1600);
         canvas->UpdateLayout();
         bar->gameObject()->SetActive(true);
       },
       {270, 720, 50, 50}},
      {"leaf replaced by a new object",
       [this] {
         GameObject::DestroyImmediate(leaf->gameObject());
         canvas->UpdateLayout();
         leaf = Rect("leaf2", bar->gameObject());
         leaf->Place({1, 1}, {50, 50});
         canvas->UpdateLayout();
         bar->SetSizeDelta({-140, 100});
       },
       {220, 560, 50, 50}},
      {"rect added to a child after a pass",
       [this] {
         auto* late = GameObject::Create("late", bar->gameObject());
         canvas->UpdateLayout();
         leaf = late->AddComponent<RectTransform>();
         leaf->Place({1, 1}, {50, 50});
         canvas->UpdateLayout();
         bar->SetSizeDelta({-140, 100});
       },
       {220, 560, 50, 50}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    c.change();
    canvas->UpdateLayout();
    ExpectPlaced(root);
    engine::Rect r = leaf->CanvasRect();
    EXPECT_NEAR(r.x, c.leafRect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.leafRect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.leafRect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.leafRect.height, 1e-3f);
  }
}

// A move from outside is taken into the anchored position once, and later
// passes keep it instead of undoing it or adding it again.
TEST_F(RectLayoutTest, AMoveFromOutsideIsKeptByLaterPasses) {
  Transform& tr = bar->gameObject()->transform();
  tr.SetLocalPosition(tr.localPosition() + glm::vec3(4, -5, 0));
  for (int pass = 0; pass < 3; ++pass) canvas->UpdateLayout();
  EXPECT_EQ(bar->anchoredPosition(), glm::vec2(4, -15));
  Screen::SetSize(720, 1600);  // a new parent frame places the bar from its anchored position
  canvas->UpdateLayout();
  EXPECT_EQ(bar->anchoredPosition(), glm::vec2(4, -15));
  EXPECT_NEAR(bar->CanvasRect().max().y, 800 - 20 - 15, 1e-3f);
}

// With the per-frame layout off (a run nobody sees), frames leave a changed
// rectangle where it was, and whoever reads the canvas (the draw list, as the
// renderer and the event system do) lays it out first.
TEST_F(RectLayoutTest, WithoutTheFrameLayoutReadersLayTheCanvasOutThemselves) {
  const glm::vec3 before = leaf->gameObject()->transform().localPosition();
  bar->SetSizeDelta({-140, 100});
  Canvas::SetLayoutEachFrame(false);
  Step(2);
  const glm::vec3 skipped = leaf->gameObject()->transform().localPosition();
  UIDrawList::Collect();
  const glm::vec3 read = leaf->gameObject()->transform().localPosition();
  Canvas::SetLayoutEachFrame(true);
  EXPECT_EQ(skipped, before) << "no frame laid the canvas out";
  ExpectPlaced(root);
  EXPECT_NE(read, before);
  Screen::SetSize(720, 1600);
  Step();
  ExpectPlaced(root);  // the frames lay it out again once it is back on
}

// A text keeps its wrapped lines between frames; every change that can move a
// line break must give the lines a fresh wrap would, the parent's width too.
TEST_F(RectLayoutTest, TextLinesFollowContentFontAndWidth) {
  ASSERT_FALSE(Font::FilePath(FontStyle::Regular).empty()) << "DejaVu Sans is needed for the text metrics";
  auto* o = GameObject::Create("label", bar->gameObject());
  o->AddComponent<RectTransform>()->Stretch();
  auto* text = o->AddComponent<Text>();
  text->SetText("rhythm road rhythm road rhythm road");
  text->SetFontSize(30);
  struct Case {
    std::string name;
    std::function<void()> change;
  } cases[] = {
      {"parent narrowed",
       [this] {
         bar->SetSizeDelta({-500, 100});
       }},
      {"parent widened again",
       [this] {
         bar->SetSizeDelta({-40, 100});
       }},
      {"longer text", [text] { text->SetText("rhythm road rhythm road rhythm road rhythm road rhythm road"); }},
      {"bold font", [text] { text->SetFontStyle(FontStyle::Bold); }},
      {"bigger font", [text] { text->SetFontSize(44); }},
      {"no wrapping", [text] { text->SetHorizontalOverflow(Text::HorizontalWrap::Overflow); }},
      {"wrapping again", [text] { text->SetHorizontalOverflow(Text::HorizontalWrap::Wrap); }},
  };
  std::vector<std::string> before = text->Lines();
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    canvas->UpdateLayout();
    const float width =
        text->horizontalOverflow() == Text::HorizontalWrap::Wrap ? text->rectTransform()->rect().width : 0.0f;
    const std::vector<std::string> fresh = text->font().Wrap(text->text(), width);
    EXPECT_EQ(text->Lines(), fresh);
    EXPECT_NE(fresh, before) << "the change should move a line break";
    before = fresh;
  }
}

}  // namespace
