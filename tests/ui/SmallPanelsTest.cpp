// The tip panel, the terms panel and delayed actions, at both screen shapes
// the game must read well on.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "startup/ProtocolPanel.h"
#include "tests/support/GameHost.h"
#include "tests/support/UITestPanels.h"
#include "ui/DelayToInvoke.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Checks the tip's countdown, touch blocking and sizing, the terms dialog's buttons, the filter on
// web addresses, the fit of texts on two screen shapes, and delayed coroutines. Panels are reached
// by path through the host, which also steps the clock and records opened addresses. Timing checks
// come in pairs, one step just before a limit and one just after it. Settings, screen size and
// shown panels carry over within a test, so the tests that loop or change them put them back or
// set them anew for each round.
constexpr const char* kTip = "UIManager/TipPanel";
constexpr const char* kTipText = "UIManager/TipPanel/bg/Text";

class SmallPanelsTest : public ::testing::Test {
 protected:
  UIManager& ui() { return *UIManager::Instance(); }
  TipPanel* Tip() { return ui().GetPanel<TipPanel>(UIType::TIP); }
  glm::vec2 Size(const std::string& path) { return engine::RectTransform::Of(host.Find(path))->size(); }
  // A text whose width in the tip's font is about `width` units.
  std::string TextOfWidth(float width) {
    // The tip must have been shown once before, because its font is taken from the live panel.
    // Words are added only while the result still fits, so the text ends at or just below the
    // asked width, and it is empty if not even one word fits.
    const auto& font = Tip()->tipText()->font();
    std::string s;
    while (font.Width(s + "tempo ") <= width) s += "tempo ";
    return s;
  }

  GameHost host;
};

TEST_F(SmallPanelsTest, TipShowsForItsTimeAndLetsTouchesThrough) {
  RegisterCountingPanel("TaskPanel");
  ui().ShowPanel(UIType::TASK, false);
  ui().ShowTip("Lack of cash.", 1.5f, false);
  EXPECT_EQ(host.Text(kTipText), "Lack of cash.");
  host.StepSeconds(1.0f);
  EXPECT_TRUE(host.IsVisible(kTip));
  // The task panel's close button lies under the tip's dialog area: the tap still reaches it.
  EXPECT_TRUE(host.Tap("UIManager/TaskPanel/bg/Close"));

  // A new message resets the countdown.
  ui().ShowTip("Got 60 cash.", 1.5f, false);
  // 1.0 s passed before the new message and 1.2 s after it. That is 2.2 s in all, beyond the first
  // message's 1.5 s, so the tip is still up only because the countdown began again.
  host.StepSeconds(1.2f);
  EXPECT_TRUE(host.IsVisible(kTip));
  host.StepSeconds(0.35f);
  // 1.2 s and 0.35 s make 1.55 s, just past the limit. The flag marks the start of the fade-out,
  // so the tip itself may still be on screen.
  EXPECT_TRUE(Tip()->isHide);
  host.StepSeconds(0.4f);
  EXPECT_FALSE(host.IsVisible(kTip)) << "faded out after its time";

  // With the touch background the screens below get nothing.
  ui().ShowPanel(UIType::TASK, false);
  // The last argument turns on the touch background, which covers the screens below for as long as
  // this tip shows.
  ui().ShowTip("Please check your network!", 3.0f, true);
  host.StepSeconds(0.3f);  // faded in
  EXPECT_TRUE(host.IsVisible("UIManager/TipPanel/touchbg"));
  EXPECT_FALSE(host.Tap("UIManager/TaskPanel/bg/Close"));
  // A close would be animated and leave the panel active for a while, so the wait lets any such
  // hide finish before the check.
  host.StepSeconds(0.5f);
  EXPECT_TRUE(ui().IsActive(UIType::TASK));
  // The next tip without it lets touches through again.
  ui().ShowTip("Energy is full.", 1.0f, false);
  EXPECT_FALSE(host.IsVisible("UIManager/TipPanel/touchbg"));
}

TEST_F(SmallPanelsTest, TipFitsItsTextMeasuredWithTheRealFont) {
  ui().ShowTip("x", 5.0f, false);
  auto* text = Tip()->tipText();
  ASSERT_TRUE(text->font().real());
  // Measured after a one-letter message, which is too short to change the layout, so these are the
  // template's own sizes.
  const glm::vec2 restingText = Size(kTipText), restingBody = Size("UIManager/TipPanel/bg");

  struct Case {
    float width;  // the message's preferred width, roughly
    const char* what;
  } cases[] = {{150, "short"}, {320, "medium"}, {800, "long"}, {120, "short after long"}};
  for (auto& c : cases) {
    std::string message = TextOfWidth(c.width);
    // Taken before the new message is set, as the short case compares against the sizes left by
    // the previous one.
    glm::vec2 beforeText = Size(kTipText), beforeBody = Size("UIManager/TipPanel/bg");
    ui().ShowTip(message, 5.0f, false);
    // The branch goes by the measured width, because the built text only comes near the asked one.
    float p = text->preferredWidth();
    glm::vec2 t = Size(kTipText), b = Size("UIManager/TipPanel/bg");
    if (p <= 200) {
      EXPECT_EQ(t, beforeText) << c.what << ": sizes stay as the last message left them";
      EXPECT_EQ(b, beforeBody) << c.what;
    } else if (p <= 500) {
      EXPECT_FLOAT_EQ(t.x, p) << c.what;
      EXPECT_FLOAT_EQ(t.y, restingText.y) << c.what;
      // The body keeps a margin of 50 across and 60 down around the text, so a text 320 wide gives
      // a body 370 wide.
      EXPECT_EQ(b, t + glm::vec2(50, 60)) << c.what;
    } else {
      EXPECT_FLOAT_EQ(t.x, 500) << c.what;
      EXPECT_GE(text->Lines().size(), 2u) << c.what;
      // Past 500 the text wraps and grows in height instead. The height is rounded up so that the
      // last line is not cut.
      EXPECT_FLOAT_EQ(t.y, std::ceil(text->preferredHeight())) << c.what;
      EXPECT_FLOAT_EQ(b.x, 550) << c.what;
      EXPECT_FLOAT_EQ(b.y, t.y + 60) << c.what;
    }
  }
  EXPECT_EQ(restingBody, restingText + glm::vec2(50, 60));
}

TEST_F(SmallPanelsTest, DeclineAppearsAfterThreeSecondsAndQuits) {
  ui().ShowPanel(UIType::PROTOCOl, true);
  const std::string decline = "UIManager/ProtocolPanel/bg/CloseBtn";
  // The place is read while the button is still hidden, so that the tap below can be aimed at the
  // spot and not at a widget.
  glm::vec2 where = host.ScreenPoint(decline);
  host.StepSeconds(0.1f);
  EXPECT_FALSE(host.IsVisible(decline));
  host.TapAt(where);  // nothing there but the dialog
  // Together with the first 0.1 s this makes 2.9 s, just under the three seconds. The 0.2 s
  // further down takes it to 3.1 s.
  host.StepSeconds(2.8f);
  EXPECT_FALSE(host.IsVisible(decline));
  EXPECT_FALSE(engine::Application::quitRequested());
  host.StepSeconds(0.2f);
  ASSERT_TRUE(host.IsVisible(decline));
  EXPECT_TRUE(host.Tap(decline));
  // Quitting shows up as a request flag, so the test can go on and read it.
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SmallPanelsTest, AcceptStoresAndRunsTheActionAndLinksOpenTheTexts) {
  int ran = 0;
  ASSERT_FALSE(PlayerLocalData::IsAcceptProctol());
  // ShowPanel returns the base type, and the action is a member of the concrete panel.
  auto* panel = dynamic_cast<ProtocolPanel*>(ui().ShowPanel(UIType::PROTOCOl, true));
  ASSERT_NE(panel, nullptr);
  panel->actoin = [&] { ++ran; };
  host.StepSeconds(0.5f);

  // The host is the build's; the two paths are fixed.
  const std::string savedHost = Settings::Get().legalHost;
  Settings::Mutable().legalHost = "https://legal.tempodash.test/";
  EXPECT_TRUE(host.Tap("UIManager/ProtocolPanel/bg/TermsBtn"));
  EXPECT_TRUE(host.Tap("UIManager/ProtocolPanel/bg/PolicyBtn"));
  Settings::Mutable().legalHost = savedHost;
  // The configured host already ends in a slash, and the joined addresses must not gain a second
  // one.
  EXPECT_EQ(host.openedUrls(), (std::vector<std::string>{"https://legal.tempodash.test/protocol/tos.txt",
                                                         "https://legal.tempodash.test/protocol/privacy.txt"}));

  EXPECT_TRUE(host.Tap("UIManager/ProtocolPanel/bg/AcceptBtn"));
  EXPECT_TRUE(PlayerLocalData::IsAcceptProctol()) << "stored in the player record, so later launches skip the terms";
  EXPECT_EQ(ran, 1);
  // Checked without another step, so accepting has to hide the panel at once.
  EXPECT_FALSE(ui().IsActive(UIType::PROTOCOl));
  EXPECT_FALSE(engine::Application::quitRequested());
}

// The accepted rows are an https and an http address with a host. The rejected ones have another
// scheme, no scheme, a space or line break inside, no host, or nothing at all.
TEST_F(SmallPanelsTest, OnlyWebAddressesReachTheBrowser) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://legal.example.com/protocol/tos.txt", true},
      {"http://127.0.0.1:8765/terms.html", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n--new", false},
      {"https:///nohost", false},
      {"", false},
  };
  for (auto& c : cases) {
    // The record grows over the loop, so each row is compared with the count just before it. This
    // also shows that a refused address was not opened, beyond the false result.
    size_t before = host.openedUrls().size();
    EXPECT_EQ(UrlOpener::Open(c.url), c.ok) << c.url;
    EXPECT_EQ(host.openedUrls().size(), before + (c.ok ? 1 : 0)) << c.url;
  }
}

TEST_F(SmallPanelsTest, PanelsReadWellOnBothScreenShapes) {
  for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1600)}) {
    host.SetScreen(screen.x, screen.y);
    // Nine seconds keep the tip up through the 3.5 s wait, which in turn is long enough for the
    // decline button to appear and be measured too.
    ui().ShowTip("Please check your network!", 9.0f, true);
    ui().ShowPanel(UIType::PROTOCOl, false);
    host.StepSeconds(3.5f);
    auto* canvas = ui().canvas();
    // Brings the rectangles up to date with the new screen size before they are read.
    canvas->UpdateLayout();
    for (const char* panel : {"UIManager/TipPanel", "UIManager/ProtocolPanel"}) {
      for (auto* text : host.Find(panel)->GetComponentsInChildren<engine::Text>()) {
        std::string where =
            text->gameObject()->Path() + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
        // Font sizes are in canvas units, and the scale factor turns them into screen pixels: size
        // 26 at a scale of 0.5 would just pass with 13.
        EXPECT_GE(text->fontSize() * canvas->scaleFactor(), 13.0f) << where << ": too small to read";
        engine::Rect r = text->rectTransform()->ScreenRect();
        EXPECT_GE(r.x, 0) << where;
        EXPECT_GE(r.y, 0) << where;
        EXPECT_LE(r.x + r.width, screen.x) << where;
        EXPECT_LE(r.y + r.height, screen.y) << where;
        // Every line fits its box, across and down.
        for (auto& line : text->Lines())
          EXPECT_LE(text->font().Width(line), text->rectTransform()->size().x + 0.5f) << where;
        EXPECT_LE(text->preferredHeight(), text->rectTransform()->size().y + 0.5f) << where;
      }
    }
    // Both panels are hidden so that the second screen shape starts with a fresh show.
    ui().HideAllPanel(false);
  }
}

// Adds nothing to the component; it exists because a coroutine needs a behaviour to run on.
class DelayHost : public engine::Component {};

TEST_F(SmallPanelsTest, DelayedActionsRunOnceUnlessTheirBehaviourStops) {
  auto* a = engine::GameObject::Create("a")->AddComponent<DelayHost>();
  auto* b = engine::GameObject::Create("b")->AddComponent<DelayHost>();
  int ranA = 0, ranB = 0;
  a->StartCoroutine(DelayToInvoke::DelayToInvokeDo([&] { ++ranA; }, 0.45f));
  b->StartCoroutine(DelayToInvoke::DelayToInvokeDo([&] { ++ranB; }, 0.45f));
  host.StepSeconds(0.4f);
  EXPECT_EQ(ranA, 0);
  // Switched off at 0.4 s, with 0.05 s of the delay left. The other object stays on and fires
  // within the next 0.1 s.
  b->gameObject()->SetActive(false);
  host.StepSeconds(0.1f);
  EXPECT_EQ(ranA, 1);
  b->gameObject()->SetActive(true);
  // Longer than the whole 0.45 s delay, so it would reveal a stopped action that resumed or
  // restarted on reactivation, as well as a finished one that ran twice.
  host.StepSeconds(1.0f);
  EXPECT_EQ(ranA, 1);
  EXPECT_EQ(ranB, 0);
}

}  // namespace
}  // namespace tempodash::test
