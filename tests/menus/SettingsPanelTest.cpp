// The settings panel driven like a player: drags on its bars and practice
// strip, its buttons tapped in the menu form and in the run form, and the run
// paused, resumed, restarted and left from it.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdController.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "menus/DownLoadPanel.h"
#include "menus/SettingPanel.h"
#include "platform/Vibrator.h"
#include "tests/level/RunFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UITestPanels.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// Drives the settings panel from two sides: real taps and drags through the host, and pointer
// events built by hand and passed straight to the panel's handlers. The outcome is then read back
// from PlayerLocalData, the audio sources, the vibrator's request list, the events posted and the
// positions of the panel's widgets. The first fixture opens the panel on its own in either form,
// while the second builds a run and lets its pause button open it. Stored settings and listeners
// are reached through statics, so each test sets the values it depends on before the panel is
// shown.
constexpr const char* kPanel = "UIManager/SetPanel";
const std::string kBg = std::string(kPanel) + "/bg/";

// Has no behaviour of its own; AddListener is given a component along with the callback, and this
// is the plainest one to attach.
struct Owner : engine::Component {};

class SettingsPanelTest : public ::testing::Test {
 protected:
  // The host member is already constructed when this runs. The vibration test compares the whole
  // request list, so a request left from an earlier test would make it fail.
  void SetUp() override {
    PlayerLocalData::InitData();
    Vibrator::ClearRequests();
  }
  // The form is chosen after the panel is shown, then half a second of frames runs so that callers
  // look at a settled panel. May return null; tests that use the pointer assert on it first.
  SettingPanel* Open(bool inRun) {
    auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true);
    if (panel) panel->SetIsGameing(inRun);
    host.StepSeconds(0.5f);
    return panel;
  }
  // A pointer at `fraction` of the way along the widget at `path` (beyond 0..1 lies off it).
  engine::PointerEventData At(const std::string& path, float fraction) {
    // With a left edge at 100 and a width of 200, fraction 0.25 gives x = 150 and fraction -0.3
    // gives x = 40, off the widget. The height is always the middle, and only the position of the
    // event is filled in.
    engine::Rect r = engine::RectTransform::Of(host.Find(kBg + path))->ScreenRect();
    engine::PointerEventData e;
    e.position = {r.x + fraction * r.width, r.y + r.height * 0.5f};
    return e;
  }
  float LocalX(const std::string& path) { return host.Find(kBg + path)->transform().localPosition().x; }
  float LocalY(const std::string& path) { return host.Find(kBg + path)->transform().localPosition().y; }

  GameHost host;
};

TEST_F(SettingsPanelTest, ATouchGivesItsPlaceAlongTheBarAndSnapsAtTheEnds) {
  Open(false);
  engine::GameObject* bar = host.Find(kBg + "fixItem0/bgmTouch");
  struct Case {
    float fraction, value;
  };
  // The last two cases lie outside the bar, 40% of its width past the right end and 30% before the
  // left, and must come out as 1 and 0 rather than 1.4 and -0.3.
  for (Case c : {Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{0.9995f, 1.0f}, Case{0.0005f, 0.0f}, Case{1.4f, 1.0f},
                 Case{-0.3f, 0.0f}}) {
    EXPECT_NEAR(SettingPanel::TouchValue(bar, At("fixItem0/bgmTouch", c.fraction).position), c.value, 1e-3f)
        << c.fraction;
  }
  // The loop's tolerance of 1e-3 would also accept an unsnapped 0.9995, which is only 0.0005 off.
  // This exact comparison is what proves the snap at the upper end.
  EXPECT_EQ(SettingPanel::TouchValue(bar, At("fixItem0/bgmTouch", 0.9995f).position), 1.0f) << "exactly the end";
}

TEST_F(SettingsPanelTest, VibrationMillisecondsRoundAHalfToTheEvenNeighbour) {
  struct Case {
    float bar;
    int ms;
  };
  // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
  // goes up to 38. Rounding halves up would give 13 for the first, and rounding them down 37 for
  // the second, so the pair together pins the rule.
  for (Case c : {Case{0.125f, 12}, Case{0.375f, 38}, Case{0.05f, 5}, Case{0.2f, 20}, Case{1.0f, 100}, Case{0.0f, 0}})
    EXPECT_EQ(SettingPanel::ShakeMs(c.bar), c.ms) << c.bar;
}

TEST_F(SettingsPanelTest, ShowingReadsTheStoredSettings) {
  // All four values are stored before the panel opens, because showing it is what copies them into
  // the widgets. Vibration is kept as a whole number, so 40 must appear as 0.4 on its bar.
  PlayerLocalData::SetBgmVolume(0.8f);
  PlayerLocalData::SetSoundsVolume(0.3f);
  PlayerLocalData::SetVibration(40);
  PlayerLocalData::SetSensitivity(0.35f);
  SettingPanel* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(panel->bgmSlider.Get()->value(), 0.8f);
  EXPECT_FLOAT_EQ(panel->soundSlider.Get()->value(), 0.3f);
  EXPECT_FLOAT_EQ(panel->shakeSlider.Get()->value(), 0.4f);
  EXPECT_EQ(host.Text(kBg + "fixItem1/sensitivityText"), "0.35");
  const float w = engine::RectTransform::Of(panel->sensiTouch.Get())->size().x;
  // The knob's local x counts from the middle of the bar, hence the half width taken off: on a bar
  // 100 wide, 0.35 puts the knob at 35 - 50 = -15.
  EXPECT_NEAR(LocalX("fixItem1/sensiBar/sensitivityBtn"), w * 0.35f - w * 0.5f, 1e-3f);
  EXPECT_EQ(host.Text(kBg + "imageRate/FbImage/addCoinText"), "+100");
}

TEST_F(SettingsPanelTest, MusicAndSoundBarsAreStoredAndHeardAtOnce) {
  AudioManager* audio = AudioManager::Instance();
  // Music and one sound are started before the panel opens, so there are live sources whose volume
  // can be seen to change. The lookup of "tap" further down would throw if that sound had never
  // been played.
  audio->PlayBGM();
  audio->PlaySound("tap", true, false);
  ASSERT_NE(audio->BGM, nullptr);
  Open(false);
  int bgmEvents = 0;
  auto* owner = engine::GameObject::Create("listener")->AddComponent<Owner>();
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::BgmVolume, owner,
                                            [&bgmEvents](engine::Component*) { ++bgmEvents; });

  // A real drag on the music bar: from its centre a quarter of its width to the right.
  engine::Rect r = engine::RectTransform::Of(host.Find(kBg + "fixItem0/bgmTouch"))->ScreenRect();
  // Starting from the centre, a quarter of the width leads to 0.5 + 0.25 = 0.75. The move is split
  // into 4 steps, which lets the event count show that listeners are told during the drag and not
  // just at its end.
  host.Drag(kBg + "fixItem0/bgmTouch", {r.width * 0.25f, 0.0f}, 4);
  EXPECT_NEAR(PlayerLocalData::BgmVolume(), 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(audio->BGM->volume(), PlayerLocalData::BgmVolume());
  EXPECT_GE(bgmEvents, 2) << "the main view hears every step";

  // The distance is taken from the music bar's width, so the expected 0.5 - 0.3 = 0.2 holds only
  // while both bars are equally wide.
  host.Drag(kBg + "fixItem0/soundTouch", {-r.width * 0.3f, 0.0f}, 4);
  EXPECT_NEAR(PlayerLocalData::SoundsVolume(), 0.2f, 0.01f);
  EXPECT_FLOAT_EQ(audio->audioDict.at("tap")->volume(), PlayerLocalData::SoundsVolume());
  audio->PlaySound("star", true, false);
  EXPECT_FLOAT_EQ(audio->audioDict.at("star")->volume(), PlayerLocalData::SoundsVolume())
      << "a sound first played afterwards starts at the new volume";
}

TEST_F(SettingsPanelTest, VibrationChangesAtDragStartAndThenOnlyInStepsOfMoreThanATenth) {
  SettingPanel* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  const std::string bar = "fixItem1/vibrTouch";
  auto start = At(bar, 0.30f);
  // The start of a drag stores its value outright, with no minimum distance from the old one, and
  // this 30 becomes the base for the moves that follow.
  panel->VibrOnBeginDrag(start);
  EXPECT_EQ(PlayerLocalData::Vibration(), 30);
  EXPECT_EQ(Vibrator::Requests(), std::vector<long>{30}) << "a sample of the new strength";
  for (float f : {0.32f, 0.35f, 0.39f}) {
    auto step = At(bar, f);
    panel->VibrOnDrag(step);
  }
  EXPECT_EQ(PlayerLocalData::Vibration(), 30) << "a slow drag stores nothing until a tenth away";
  // This is just 0.03 past the previous move but 0.12 past the stored 0.30. That it is stored
  // shows the distance is measured from the last stored value, not from the last finger position;
  // otherwise a slow drag would never change anything.
  auto far = At(bar, 0.42f);
  panel->VibrOnDrag(far);
  EXPECT_EQ(PlayerLocalData::Vibration(), 42);

  // Too weak to feel: stored, but the sample does nothing.
  Vibrator::ClearRequests();
  auto weak = At(bar, 0.05f);
  panel->VibrOnBeginDrag(weak);
  EXPECT_EQ(PlayerLocalData::Vibration(), 5);
  EXPECT_TRUE(Vibrator::Requests().empty());
}

TEST_F(SettingsPanelTest, SensitivitySetsTheKnobAndTheMarkerFollowsTheFingerFasterAndStopsAtTheEnds) {
  SettingPanel* panel = Open(false);
  ASSERT_NE(panel, nullptr);
  auto half = At("fixItem1/sensiTouch", 0.5f);
  panel->SensiOnBeginDrag(half);
  EXPECT_NEAR(PlayerLocalData::Sensitivity(), 0.5f, 1e-3f);
  EXPECT_EQ(host.Text(kBg + "fixItem1/sensitivityText"), "0.50");
  EXPECT_NEAR(LocalX("fixItem1/sensiBar/sensitivityBtn"), 0.0f, 0.5f);

  // The strip is 560 units wide: a tenth of it is 56 units of finger, 84 of marker.
  const std::string strip = "fixItem2/strip/shooterTouch";
  // The marker's starting place is read rather than assumed, so the first move is checked as a
  // difference.
  const float x0 = LocalX("fixItem2/strip/shoter");
  auto a = At(strip, 0.5f), b = At(strip, 0.6f);
  panel->ShotOnBeginDrag(a);
  panel->ShotOnDrag(b);
  EXPECT_NEAR(LocalX("fixItem2/strip/shoter") - x0, 56.0f * 1.5f, 0.5f);
  // Each of these moves is a fifth of the strip, or 0.2 * 560 * 1.5 = 168 units of marker. Three
  // of them and the first 84 add up to 588, far more than the room available, so the marker has to
  // stop at its limit.
  for (float f : {0.8f, 1.0f, 1.2f}) {
    auto step = At(strip, f);
    panel->ShotOnDrag(step);
  }
  EXPECT_FLOAT_EQ(LocalX("fixItem2/strip/shoter"), panel->maxX);
  EXPECT_FLOAT_EQ(panel->maxX, 240.0f);
  auto back = At(strip, -2.0f);
  panel->ShotOnDrag(back);
  EXPECT_FLOAT_EQ(LocalX("fixItem2/strip/shoter"), panel->minX);
}

TEST_F(SettingsPanelTest, TheMenuFormShowsTheRateButtonAndTheRunFormRaisesTheRowsOnce) {
  int resumes = 0;
  auto* owner = engine::GameObject::Create("listener")->AddComponent<Owner>();
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::ResumeTouch, owner,
                                            [&resumes](engine::Component*) { ++resumes; });
  Open(false);
  // Measured in the menu form, before any run form has moved the rows. The later checks compare
  // with this height, so raising twice would show up as twice kRaise.
  const float rest = LocalY("fixItem0");
  EXPECT_TRUE(host.IsVisible(kBg + "imageRate"));
  EXPECT_FALSE(host.IsVisible(kBg + "restartBtn"));
  EXPECT_FALSE(host.IsVisible(kBg + "homeBtn"));
  ASSERT_TRUE(host.Tap(kBg + "imageRate"));
  ASSERT_EQ(host.openedUrls().size(), 1u);
  EXPECT_NE(host.openedUrls()[0].find("io.tempodash.game"), std::string::npos) << host.openedUrls()[0];
  ASSERT_TRUE(host.Tap(kBg + "closeBtn"));
  host.StepSeconds(0.5f);
  EXPECT_FALSE(host.IsVisible(kPanel));
  EXPECT_EQ(resumes, 0) << "outside a run nothing is paused";

  for (int i = 0; i < 2; ++i) {  // reopened during runs: raised once, not twice
    Open(true);
    EXPECT_NEAR(LocalY("fixItem0"), rest + SettingPanel::kRaise, 1e-3f);
    EXPECT_FALSE(host.IsVisible(kBg + "imageRate"));
    EXPECT_TRUE(host.IsVisible(kBg + "restartBtn"));
    // The back key has to close the panel just as the close button does, including the resume
    // event: two closings in the run form account for the two resumes counted below.
    host.PressBack();
    host.StepSeconds(0.5f);
    EXPECT_FALSE(host.IsVisible(kPanel));
  }
  EXPECT_EQ(resumes, 2);
  Open(false);
  EXPECT_NEAR(LocalY("fixItem0"), rest, 1e-3f);
}

// The run form, on a real run paused by its pause button.
class PausedRunTest : public RunTest {
 protected:
  // The panel is opened by the game's own pause button, not by the test, so the run form is the
  // one a player gets. If an assertion here fails, gtest skips the test body, which relies on a
  // paused run.
  void SetUp() override {
    RunTest::SetUp();
    PlayerLocalData::InitData();
    Load({Note(6000, 2)});
    Start();
    RunUntil(2.0f);
    ASSERT_TRUE(host->Tap("GameCanvas/btnPause"));
    ASSERT_EQ(game->gameState, State::Pause);
    host->StepSeconds(0.5f);
  }
  std::string P(const std::string& part) const { return kBg + part; }
};

TEST_F(PausedRunTest, ClosingCountsDownThenTheRunDrivesOnWhereItStoppedWithItsMusic) {
  ASSERT_TRUE(host->IsVisible(P("restartBtn")));
  EXPECT_TRUE(host->IsVisible(P("homeBtn")));
  // Clock, music time and road position are taken while paused and serve twice: to show that
  // nothing moves during the pause, and as the point from which the run must go on.
  const double clock = game->timeCount;
  const float music = game->music->time(), road = game->volumeController->Position();
  host->StepSeconds(1.0f);
  EXPECT_EQ(game->timeCount, clock) << "nothing moves while paused";

  ASSERT_TRUE(host->Tap(P("closeBtn")));
  host->StepSeconds(1.0f);
  EXPECT_FALSE(host->IsVisible(kPanel));
  EXPECT_EQ(game->gameState, State::Pause) << "the countdown runs first";
  EXPECT_TRUE(game->IsResumeCounting());
  EXPECT_TRUE(game->onlineCountDown->activeSelf());
  EXPECT_FALSE(game->btnPause->IsInteractable()) << "no second pause inside the countdown";
  host->Drag(kTouch, {30, 0}, 1);  // a drag inside the countdown neither resumes nor restarts it
  host->StepSeconds(1.5f);
  EXPECT_EQ(game->gameState, State::Pause);
  EXPECT_FLOAT_EQ(game->volumeController->Position(), road);
  EXPECT_FALSE(game->music->isPlaying());

  // About 2.5 of the 3 seconds have passed by now. Going on one frame at a time stops right at the
  // change to Play; a longer jump would let the clock run past the 2.5 frames of tolerance allowed
  // below.
  for (int i = 0; i < 60 && game->gameState == State::Pause; ++i) host->StepSeconds(GameHost::kFrame);
  ASSERT_EQ(game->gameState, State::Play) << "3 s after the close, with no drag";
  EXPECT_FALSE(game->onlineCountDown->activeSelf());
  EXPECT_TRUE(game->btnPause->IsInteractable());
  EXPECT_TRUE(game->music->isPlaying());
  EXPECT_NEAR(game->timeCount, clock, 2.5f * GameHost::kFrame);
  EXPECT_NEAR(game->music->time(), music, 2.5f * GameHost::kFrame) << "the music goes on with the car";
  host->StepSeconds(2.0f * GameHost::kFrame);
  EXPECT_GT(game->volumeController->Position(), road);
  EXPECT_LT(game->volumeController->Position() - road, 0.01f) << "the car goes on from where it stopped";
}

TEST_F(PausedRunTest, KeyboardSteeringUnderThePanelClosesItAndStartsTheCountdown) {
  ASSERT_NE(host->Find(kTouch), nullptr);
  // The drag target is named directly, so the steering reaches the touch area even though the
  // panel lies over it.
  engine::EventSystem::Get().SetKeyboardDragTarget(host->Find(kTouch));
  engine::EventSystem::Get().KeyboardDrag(30.0f);
  engine::EventSystem::Get().KeyboardDrag(30.0f);
  engine::EventSystem::Get().EndKeyboardDrag();
  host->StepSeconds(0.5f);
  EXPECT_FALSE(host->IsVisible(kPanel));
  EXPECT_EQ(game->gameState, State::Pause);
  // The half second stepped above already counts towards the countdown, so waiting its full length
  // again leaves a margin.
  host->StepSeconds(GameManager::resumeCountdownTime);
  EXPECT_EQ(game->gameState, State::Play);
}

TEST_F(PausedRunTest, RestartHidesEveryPanelAndStartsTheSongOverThroughTheLoadingScreen) {
  // The template has to be registered before the tap, since restarting brings up the loading
  // panel, which is built from it.
  engine::Templates::Register("UIPanel/DownLoadPanel", [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<DownLoadPanel>();
  });
  game->CurSongDiff = "endless";
  ASSERT_TRUE(host->Tap(P("restartBtn")));
  EXPECT_FALSE(host->IsVisible(kPanel));
  auto* download = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_NE(download, nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  EXPECT_EQ(download->curSong().SongName(), "Test");
  EXPECT_EQ(download->songDifficulty(), "endless");
}

TEST_F(PausedRunTest, RestartAndHomePassTheInterstitialEntry) {
  StandInScene mainScene("MainScene");
  RegisterCountingPanel("MainView");
  engine::Templates::Register("UIPanel/DownLoadPanel", [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<DownLoadPanel>();
  });
  auto* services = engine::GameObject::Create("SDKManager");
  // Home changes the scene, and the ad controller must outlive that change to be questioned after
  // the tap.
  host->engine().Scenes().DontDestroyOnLoad(services);
  AdController* ads = AdController::CreateOn(services);
  // Home comes last because it leaves the game scene, while restart keeps the run in place for the
  // second pass.
  for (const char* button : {"restartBtn", "homeBtn"}) {
    SCOPED_TRACE(button);
    // Each pass begins with a null callback, so the one found after the tap comes from this button
    // and not from the pass before.
    ads->_ShowInterstitialAd(nullptr);
    // The restart pass hid the panel, so it is shown again and put back into the run form, where
    // both buttons are visible.
    auto* settings = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, false);
    settings->SetIsGameing(true);
    host->Step();
    ASSERT_TRUE(host->Tap(P(button)));
    EXPECT_TRUE(ads->actionInterFun()) << "the screen change asks for the interstitial";
  }
}

TEST_F(PausedRunTest, HomeStaysWithoutAMainSceneAndLeavesTheRunWithOne) {
  // Confirms the starting value, without which the last check of this test would prove nothing.
  ASSERT_TRUE(PlayerLocalData::IsFirstPlay());
  engine::SceneManager::Unregister("MainScene");  // the host registers the game's scenes
  {
    LogCapture log;
    ASSERT_TRUE(host->Tap(P("homeBtn")));
    EXPECT_TRUE(log.Contains("MainScene"));
    EXPECT_TRUE(host->IsVisible(kPanel)) << "nowhere to go: the panel stays";
    EXPECT_EQ(game->gameState, State::Pause);
  }
  StandInScene mainScene("MainScene");
  RegisterCountingPanel("MainView");
  int overs = 0;
  auto* keeper = engine::GameObject::Create("listener");
  // The listener's owner is kept across scene loads, so it does not go away with the game scene
  // while the end of the run is being counted.
  host->engine().Scenes().DontDestroyOnLoad(keeper);
  EventManager<GameSceneEvent>::AddListener(GameSceneEvent::OverGame, keeper->AddComponent<Owner>(),
                                            [&overs](engine::Component*) { ++overs; });
  ASSERT_TRUE(host->Tap(P("homeBtn")));
  EXPECT_FALSE(host->IsVisible(kPanel));
  host->StepSeconds(0.5f);
  EXPECT_EQ(GameManager::Instance(), nullptr) << "the game scene is gone";
  auto* particles = engine::ParticleWorld::Get();
  EXPECT_TRUE(!particles || !particles->paused()) << "the main scene's particles do not stay frozen";
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_FALSE(PlayerLocalData::IsFirstPlay()) << "leaving the first run ends the free revive";
}

TEST(PausedRunScreensTest, AHeadlessRunPausesWithoutOpeningTheSettings) {
  GameHost host;
  // RunPanels keeps static state that outlives a test, so it is reset both before and after. With
  // screens off, the pause is still recorded as a request for the settings, but no panel is
  // created.
  RunPanels::Reset();
  RunPanels::SetScreens(false);
  GameManager* game = GameScene::Build();
  game->ClickPauseBtn();
  EXPECT_TRUE(RunPanels::WasRequested(UIType::SETTING));
  EXPECT_EQ(UIManager::Instance()->GetPanel(UIType::SETTING), nullptr);
  RunPanels::Reset();
}

}  // namespace
}  // namespace tempodash::test
