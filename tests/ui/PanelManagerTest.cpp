// The panel manager and the panel base, driven like a player: taps are pointer
// events at the widgets' places, the back key is a key press.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/GameHost.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UITestPanels.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Drives the UI manager through stub panels that count their calls, then reads back the stack, the
// active flags, the counters and the animation values. SetUp registers the stub templates before a
// test shows anything. A panel object is made on its first show and reused later, so GetPanel
// gives null for one that was never shown. Animations advance only when the host steps its clock,
// so a check made right after an animated call sees the first state, and one made after
// StepSeconds sees the later one. The stack and the active flag are separate: a hidden panel can
// still be stacked.
class PanelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // RatePanel has a template here so that a null GetPanel(RATE) later means the prompt was not
    // opened, not that it could not be made. GradePanel is left out on purpose, because the
    // missing-template case depends on it.
    for (const char* name : {"SetPanel", "TaskPanel", "RankPanel", "MainView", "DownLoadPanel", "RatePanel"})
      RegisterCountingPanel(name);
    // These two differ in their parts, and the parts decide how they animate: a canvas group alone
    // gives plain fades, and a bare panel switches at once.
    RegisterCountingPanel("DailyPanel", PanelParts::GroupOnly);
    RegisterCountingPanel("CheckNetPanel", PanelParts::Bare);
  }
  UIManager& ui() { return *UIManager::Instance(); }
  CountingPanel* Panel(UIType t) { return ui().GetPanel<CountingPanel>(t); }
  // Goes through the panel without a null check, so the panel must have been shown before.
  engine::GameObject* Object(UIType t) { return Panel(t)->gameObject(); }

  GameHost host;
};

// Two shows of one object give two stack entries, and one hide takes off only one of them. The
// entry left over points at a panel that is already hidden.
TEST_F(PanelManagerTest, ShowingAStackedPanelTwiceStacksItTwice) {
  ui().ShowPanel(UIType::SETTING, true);
  ui().ShowPanel(UIType::SETTING, true);
  host.StepSeconds(0.5f);
  EXPECT_EQ(ui().panelStack.size(), 2u);
  EXPECT_EQ(Panel(UIType::SETTING)->refreshes, 2) << "every show refreshes";

  ui().HidePanel(UIType::SETTING, true);
  host.StepSeconds(0.5f);
  EXPECT_FALSE(ui().IsActive(UIType::SETTING));
  EXPECT_EQ(ui().panelStack.size(), 1u);

  // The back key finds an inactive panel on top and does nothing.
  host.PressBack();
  // The leftover entry is on top but inactive, so the key is not passed to the panel.
  EXPECT_EQ(Panel(UIType::SETTING)->backs, 0);
  EXPECT_FALSE(ui().IsActive(UIType::SETTING));
  // The stack is not empty either, so the key does not fall through to the exit prompt.
  EXPECT_EQ(ui().GetPanel(UIType::RATE), nullptr);
}

TEST_F(PanelManagerTest, HidingAPanelBelowTheTopLeavesItOnTheStack) {
  ui().ShowPanel(UIType::TASK, true);
  ui().ShowPanel(UIType::RANK, true);
  host.StepSeconds(0.5f);
  // Only the top entry is popped by a hide. The stack is TASK, RANK here, so TASK turns inactive
  // while both entries stay.
  ui().HidePanel(UIType::TASK, false);
  EXPECT_FALSE(ui().IsActive(UIType::TASK));
  ASSERT_EQ(ui().panelStack.size(), 2u);

  // The close button of the rank panel, tapped on the screen.
  EXPECT_TRUE(host.Tap("UIManager/RankPanel/bg/Close"));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(ui().IsActive(UIType::RANK));
  // RANK was the top, so closing it pops its entry and uncovers the hidden TASK.
  ASSERT_EQ(ui().panelStack.size(), 1u);
  EXPECT_EQ(ui().panelStack.back().Get(), Panel(UIType::TASK));
  EXPECT_EQ(Panel(UIType::TASK)->resumes, 1) << "the new top is resumed even though it is hidden";
}

// Follows the back key through its cases in order: a stacked panel, the bare main view with the
// download open, an overlay, and the bare main view alone. The order matters, since RATE must stay
// unmade until the last step for the null checks to mean anything.
TEST_F(PanelManagerTest, BackKeyGoesToTheTopPanelOrOpensTheExitPrompt) {
  ui().ShowPanel(UIType::MAIN, false);
  ui().ShowPanel(UIType::SETTING, true);
  host.StepSeconds(0.5f);
  host.PressBack();  // the settings panel answers (its close)
  host.StepSeconds(0.5f);
  EXPECT_EQ(Panel(UIType::SETTING)->backs, 1);
  EXPECT_FALSE(ui().IsActive(UIType::SETTING));
  // MAIN is still showing, yet the stack is empty, so the main view itself is not stacked. That is
  // the state in which the exit prompt may open.
  EXPECT_TRUE(ui().panelStack.empty());

  // Bare main view with the level download open: nothing.
  ui().ShowPanel(UIType::DOWNLOAD, false);
  host.PressBack();
  EXPECT_EQ(ui().GetPanel(UIType::RATE), nullptr);
  ui().HidePanel(UIType::DOWNLOAD, false);

  // While a house ad shows, neither key does anything.
  UIManager::SetBackKeyOverlay([] { return true; });
  host.PressBack();
  host.PressKey(engine::KeyCode::B);
  // The overlay check is static and keeps answering true until cleared, which would also swallow
  // the B key pressed next.
  UIManager::SetBackKeyOverlay(nullptr);
  EXPECT_EQ(ui().GetPanel(UIType::RATE), nullptr);

  // Bare main view: B opens the rate prompt in its exit form.
  host.PressKey(engine::KeyCode::B);
  ASSERT_NE(Panel(UIType::RATE), nullptr);
  EXPECT_TRUE(ui().IsActive(UIType::RATE));
  EXPECT_TRUE(Panel(UIType::RATE)->isExit);
  EXPECT_EQ(ui().panelStack.size(), 1u);
}

TEST_F(PanelManagerTest, ShowAndHideAnimationsFollowTheirTimings) {
  ui().ShowPanel(UIType::SETTING, true);
  // Both pointers stay in use through the later hide, which works because hiding deactivates the
  // panel and does not destroy it.
  auto* group = Panel(UIType::SETTING)->canvasGroup();
  engine::Transform* body = Panel(UIType::SETTING)->bgform();
  // No frame has run yet, so these are the start values that the show sets at once: fully
  // transparent and at half size.
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(body->localScale().x, 0.5f);
  float peak = 0.0f;
  // The scale is sampled on every frame because the overshoot is over by the end. 21 frames of
  // 1/60 s make 0.35 s, the length of the pop-in.
  for (int i = 0; i < 21; ++i) {  // 0.35 s
    host.Step();
    peak = std::max(peak, body->localScale().x);
  }
  EXPECT_GT(peak, 1.02f) << "the pop-in overshoots";
  EXPECT_FLOAT_EQ(body->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  ui().ShowPanel(UIType::DAILY, true);  // a panel with only a canvas group: 0.2 s fades
  // The last sibling is drawn over the others, so a panel that is shown must move to the end.
  EXPECT_EQ(Object(UIType::DAILY)->GetSiblingIndex(),
            static_cast<int>(Object(UIType::DAILY)->parent()->childCount()) - 1);
  host.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Panel(UIType::DAILY)->canvasGroup()->alpha(), 1.0f);
  ui().HidePanel(UIType::DAILY, true);
  // Halfway through the 0.2 s fade the panel must still be active. The next 0.12 s brings the
  // total to 0.22 s, just past the end.
  host.StepSeconds(0.1f);
  EXPECT_TRUE(ui().IsActive(UIType::DAILY));
  host.StepSeconds(0.12f);
  EXPECT_FALSE(ui().IsActive(UIType::DAILY));
  EXPECT_EQ(Object(UIType::DAILY)->GetSiblingIndex(), 0) << "a hidden panel goes to the back";

  ui().HidePanel(UIType::SETTING, true);
  // The hide is checked on both sides of its 0.35 s: at 0.3 s the panel is active but nearly
  // transparent, and at 0.37 s it is gone.
  host.StepSeconds(0.3f);
  EXPECT_TRUE(ui().IsActive(UIType::SETTING));
  EXPECT_LT(group->alpha(), 0.2f);
  host.StepSeconds(0.07f);
  EXPECT_FALSE(ui().IsActive(UIType::SETTING));
  // The pop-out shrinks to 0.3, not to the 0.5 where the pop-in starts, so a show has to set its
  // own start scale.
  EXPECT_NEAR(body->localScale().x, 0.3f, 1e-4f);

  // Without a canvas group a panel shows and hides at once, whatever is asked.
  ui().ShowPanel(UIType::CHECKNET, true);
  EXPECT_TRUE(ui().IsActive(UIType::CHECKNET));
  ui().HidePanel(UIType::CHECKNET, true);
  EXPECT_FALSE(ui().IsActive(UIType::CHECKNET));
}

TEST_F(PanelManagerTest, ShowingAgainDuringTheHideKeepsThePanel) {
  for (bool animatedShow : {true, false}) {
    ui().ShowPanel(UIType::RANK, true);
    host.StepSeconds(0.5f);
    ui().HidePanel(UIType::RANK, true);
    // Stops 0.1 s into the hide, so its remaining animation is still pending when the panel is
    // shown again.
    host.StepSeconds(0.1f);
    ui().ShowPanel(UIType::RANK, animatedShow);
    // Longer than what is left of the hide. If the new show did not cancel it, the old hide would
    // finish in this time and deactivate the panel or leave it faded and shrunk.
    host.StepSeconds(0.6f);
    EXPECT_TRUE(ui().IsActive(UIType::RANK)) << "animated show: " << animatedShow;
    EXPECT_FLOAT_EQ(Panel(UIType::RANK)->canvasGroup()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Panel(UIType::RANK)->bgform()->localScale().x, 1.0f);
    ui().HidePanel(UIType::RANK, false);
  }
}

TEST_F(PanelManagerTest, APausedPanelTakesNoTaps) {
  ui().ShowPanel(UIType::TASK, false);
  ui().PausePanel(UIType::TASK);
  // The result of the tap is not checked; what counts is that the panel stays open.
  host.Tap("UIManager/TaskPanel/bg/Close");
  EXPECT_TRUE(ui().IsActive(UIType::TASK));
  EXPECT_EQ(Panel(UIType::TASK)->pauses, 1);
  ui().ResumePanel(UIType::TASK);
  EXPECT_TRUE(host.Tap("UIManager/TaskPanel/bg/Close"));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(ui().IsActive(UIType::TASK));

  // A panel shown over another covers it: the tap lands on the new one.
  ui().ShowPanel(UIType::TASK, false);
  ui().ShowPanel(UIType::RANK, false);
  // Tap reports whether the named widget got the press. RANK lies over TASK at that point, so it
  // is false here.
  EXPECT_FALSE(host.Tap("UIManager/TaskPanel/bg/Close"));
  EXPECT_TRUE(ui().IsActive(UIType::TASK));
}

TEST_F(PanelManagerTest, PanelsPopInAndOutWithTheirSounds) {
  ui().ShowPanel(UIType::SETTING, true);
  auto& sounds = AudioManager::Instance()->audioDict;
  ASSERT_TRUE(sounds.count("popIn"));
  ui().HidePanel(UIType::SETTING, true);
  // Read without stepping the host, so the sound must be requested when the hide starts and not
  // when it ends.
  ASSERT_TRUE(sounds.count("popOut"));
}

TEST_F(PanelManagerTest, PanelsSurviveSceneChangesAndTakeTheNewUICamera) {
  engine::SceneManager::Register("UITestScene", [](engine::Scene&) { engine::GameObject::Create("UICamera"); });
  ui().ShowPanel(UIType::SETTING, false);
  engine::GameObject* firstCamera = ui().canvas()->worldCamera();
  // No scene has made a camera object yet, and the canvas must work without one.
  EXPECT_EQ(firstCamera, nullptr);
  host.engine().Scenes().LoadScene("UITestScene");
  host.Step();
  ASSERT_NE(Panel(UIType::SETTING), nullptr);
  EXPECT_TRUE(ui().IsActive(UIType::SETTING));
  // The show comes after the load, so the camera checked below is the one the new scene built.
  ui().ShowPanel<CountingPanel>(UIType::TASK, false);
  ASSERT_NE(ui().canvas()->worldCamera(), nullptr);
  EXPECT_EQ(ui().canvas()->worldCamera()->name(), "UICamera");
  EXPECT_TRUE(host.Tap("UIManager/TaskPanel/bg/Close")) << "the surviving canvas still takes taps";
}

// Asks for both managers from inside a scene builder, before that scene's behaviours are woken,
// and then checks that the wake-up neither replaces them nor sets them up again.
TEST_F(PanelManagerTest, ManagersAskedForWhileASceneIsBuiltAreReadyAtOnce) {
  // The engine wakes a scene's behaviours when the build ends; a builder that
  // shows a panel or plays a sound must still find the managers.
  UIManager* seenUi = nullptr;
  AudioManager* seenAudio = nullptr;
  UIBase* shown = nullptr;
  engine::SceneManager::Register("ManagerScene", [&](engine::Scene&) {
    seenUi = UIManager::Instance();
    seenAudio = AudioManager::Instance();
    if (seenUi) shown = seenUi->ShowPanel(UIType::SETTING, false);
  });
  host.engine().Scenes().LoadScene("ManagerScene");
  ASSERT_NE(seenUi, nullptr);
  ASSERT_NE(seenAudio, nullptr);
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(UIManager::Instance(), seenUi);
  EXPECT_EQ(AudioManager::Instance(), seenAudio);
  // A second set-up of the same manager would add another canvas to its object.
  EXPECT_EQ(seenUi->gameObject()->GetComponents<engine::Canvas>().size(), 1u);
  host.Step();
  EXPECT_TRUE(ui().IsActive(UIType::SETTING));
  engine::GameObject::DestroyImmediate(seenUi->gameObject());
  engine::GameObject::DestroyImmediate(seenAudio->gameObject());
  // The field is read directly, so the check sees what destruction left behind without going
  // through Instance().
  EXPECT_EQ(UIManager::_instance, nullptr);
  EXPECT_EQ(AudioManager::_instance, nullptr);
}

TEST_F(PanelManagerTest, HideAllHidesInCreationOrderAndMissingTemplatesAreReported) {
  ui().ShowPanel(UIType::RANK, false);
  ui().ShowPanel(UIType::MAIN, false);
  ui().ShowPanel(UIType::TASK, false);
  // With RANK, TASK on the stack, RANK is hidden first and is not the top, so it stays. TASK is
  // hidden last, is the top and is popped.
  ui().HideAllPanel(false);
  for (UIType t : {UIType::RANK, UIType::MAIN, UIType::TASK}) EXPECT_FALSE(ui().IsActive(t));
  // RANK was hidden while TASK was on top: it stays in the stack, TASK is popped.
  ASSERT_EQ(ui().panelStack.size(), 1u);
  EXPECT_EQ(ui().panelStack.back().Get(), Panel(UIType::RANK));

  // Capturing has to begin before the show that logs the missing template.
  LogCapture log;
  EXPECT_EQ(ui().ShowPanel(UIType::GRADE, true), nullptr);
  EXPECT_TRUE(log.Contains("GradePanel"));
  ui().HidePanel(UIType::GRADE, true);  // never shown: nothing
  EXPECT_TRUE(ui().panelStack.size() == 1u);
}

}  // namespace
}  // namespace tempodash::test
