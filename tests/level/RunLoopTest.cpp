// A run through the real event flow: a drag on the drag surface starts and
// steers it, catches are trigger enters raised by the car's collider.
#include <cmath>

#include "core/GameStrings.h"
#include "engine/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "level/CameraControler.h"
#include "level/CarControler.h"
#include "level/Note.h"
#include "menus/MainScene.h"
#include "tests/level/RunFixture.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {

// Plays whole runs on the headless host and checks what the player would see: score, combo,
// effects, panels and music. Each test loads notes by time and lane, starts with a drag (battle
// runs start by themselves), advances to a chosen song time and reads the GameManager. The state
// goes from Stop through Ready to Play, and from there to Pause, Over or Win. RunUntil() returns
// early once the state leaves Play, so waits after a crash or pause are stepped with StepSeconds()
// instead.
TEST_F(RunTest, TheFirstDragStartsTheRunAfterTheIntro) {
  Load({Note(3000, 3)});
  EXPECT_EQ(game->gameState, State::Stop);
  EXPECT_TRUE(game->startTips->activeSelf());
  Start();
  EXPECT_TRUE(game->IsPlay);
  EXPECT_FALSE(game->startTips->activeSelf());
  EXPECT_TRUE(game->music->isPlaying());
  EXPECT_NEAR(game->music->time(), game->timeCount, 0.05f);
}

TEST_F(RunTest, CaughtNotesScoreAndMissedOnesBreakTheCombo) {
  // Lane 3 is where the car drives after the start; lane 1 is never reached.
  Load({Note(2000, 3), Note(2500, 3), Note(3000, 1), Note(3500, 3, NoteType::Star), Note(4000, 5, NoteType::Star)});
  Start();
  RunUntil(2.7f);
  // Two catches at 150 each. The combo text and score text must already agree with the counters at
  // this moment.
  EXPECT_EQ(game->Score, 300);
  EXPECT_EQ(game->Combo, 2);
  EXPECT_EQ(game->comboText->text(), "Perfectox2");
  EXPECT_EQ(game->scoreText->text(), "300");
  RunUntil(3.2f);
  EXPECT_EQ(game->Combo, 0) << "the lane-1 note was missed 100 ms after its time";
  EXPECT_EQ(game->Score, 300) << "a miss costs no score";
  RunUntil(4.3f);
  EXPECT_EQ(game->Star, 2) << "a caught star and a passed one both count";
  // Only the star in lane 3 adds its 150 to the 300. The one in lane 5 raises the star count as it
  // goes by, but brings no score and is no miss.
  EXPECT_EQ(game->Score, 450);
  EXPECT_EQ(game->missCount, 1);
  EXPECT_FALSE(game->isFullCombo()) << "the missed note still shows";
  EXPECT_FALSE(game->noteVector->FindChild("note1")->GetComponent<tempodash::Note>()->objRender->activeSelf());
}

TEST_F(RunTest, TwoNotesOfOneRowCatchOneAndMissTheOther) {
  Load({Note(2000, 3), Note(2000, 5)});
  Start();
  RunUntil(2.3f);
  EXPECT_EQ(game->Score, 150);
  // Both notes of the row are dealt with by 2.3 s: one caught at 2.0 s, the other given up 100 ms
  // later.
  EXPECT_EQ(game->triggerIndex, 2);
  EXPECT_EQ(game->missCount, 1);
}

TEST_F(RunTest, ADragSteersTheCarAcrossTheRoad) {
  Load({Note(3000, 5)});
  Start();
  // 72 pixels are one world unit of the UI camera on a 720-pixel-high screen;
  // the first move only passes the drag threshold.
  host->Drag(kTouch, {200, 0}, 5);
  // Five moves of 40 pixels, of which four count: 160 / 72 is about 2.22 UI units, and at 0.06 of
  // road offset per unit that gives about 0.133.
  EXPECT_NEAR(game->volumeController->CrossRelativePosition(), 4 * 40 / 72.0f * 0.06f, 1e-3f);
  host->Drag(kTouch, {1000, 0}, 5);
  // Four counted moves of 200 pixels ask for about 0.67 more, which is beyond the edge, so the
  // offset must stop exactly at CrossTo.
  EXPECT_FLOAT_EQ(game->volumeController->CrossRelativePosition(), game->volumeController->CrossTo)
      << "the follower keeps the car on the road";
  RunUntil(3.3f);
  EXPECT_EQ(game->Score, 150) << "the car at the right edge catches the lane-5 note";
}

TEST_F(RunTest, ACrashWaitsForTheRevivePanelAndARevivedCarIsInvincibleForSixSeconds) {
  Load({Note(2000, 3, NoteType::Obstacle), Note(3000, 3, NoteType::Bucket), Note(9000, 3, NoteType::Boom)});
  Start();
  // The obstacle at 2 s ends the run, so this returns at the crash and not at 2.5 s. The 1.9 s and
  // 0.2 s steps below therefore fall on either side of a two-second wait.
  RunUntil(2.5f);
  ASSERT_EQ(game->gameState, State::Over);
  EXPECT_FALSE(game->music->isPlaying());
  EXPECT_FALSE(game->volumeController->IsPlaying());
  host->StepSeconds(1.9f);
  EXPECT_FALSE(RunPanels::WasRequested(UIType::REVIVE));
  host->StepSeconds(0.2f);
  ASSERT_TRUE(RunPanels::WasRequested(UIType::REVIVE));

  const float before = game->volumeController->Position();
  Resurrect(true);
  EXPECT_LT(game->volumeController->Position(), before);
  EXPECT_EQ(game->volumeController->CrossRelativePosition(), 0.0f);
  EXPECT_EQ(game->gameState, State::Over) << "the countdown runs first";
  // It counts 3, 2, 1 in turn, one large number a second, from the animator's "Start" state.
  auto* animator = game->onlineCountDown->GetComponent<engine::UIAnimator>();
  auto* number = game->onlineCountDown->GetComponent<engine::Text>();
  ASSERT_TRUE(animator && number);
  EXPECT_EQ(animator->currentState(), "Start");
  for (const char* shown : {"3", "2", "1"}) {
    // Each number is read in the middle of its second, so a frame more or less at the change does
    // not matter.
    host->StepSeconds(0.5f);
    EXPECT_TRUE(game->onlineCountDown->activeInHierarchy()) << shown;
    EXPECT_EQ(number->text(), shown);
    EXPECT_GE(number->fontSize(), 120) << "large enough to read from the road";
    host->StepSeconds(0.5f);
  }
  host->StepSeconds(0.05f);
  EXPECT_EQ(game->gameState, State::Play);
  EXPECT_FALSE(game->onlineCountDown->activeSelf()) << "the count is gone once driving again";
  EXPECT_TRUE(game->IsInvincible);
  RunUntil(3.5f);
  EXPECT_EQ(game->gameState, State::Play) << "the bucket is passed while invincible";
  // The six seconds count from the revival, countdown included. At song time 3.5 about 4.6 s of
  // them have gone, so the bucket at 3 s was still covered; three seconds more bring it to about
  // 7.6 s, past the end.
  host->StepSeconds(3.0f);
  EXPECT_FALSE(game->IsInvincible);
  RunUntil(9.5f);
  EXPECT_EQ(game->gameState, State::Over);
  Resurrect(false);
  EXPECT_TRUE(RunPanels::WasRequested(UIType::GAMEOVER));
}

TEST_F(RunTest, BattleRunsStartByThemselvesAndComeBackFromEveryCrash) {
  Load({Note(2000, 3, NoteType::Obstacle), Note(7000, 3, NoteType::Obstacle)}, 12000, 12, "online");
  EXPECT_TRUE(game->IsOnlineMode);
  EXPECT_EQ(game->rebornTimes, 0);
  EXPECT_FALSE(game->btnPause->gameObject()->activeSelf());
  host->StepSeconds(3.55f);
  EXPECT_EQ(game->gameState, State::Ready) << "the countdown raised the start, no drag needed";
  host->StepSeconds(1.55f);
  ASSERT_EQ(game->gameState, State::Play);
  RunUntil(2.5f);
  ASSERT_EQ(game->gameState, State::Over);
  // Without a revive panel the car waits about 1.5 s after the crash and then goes through the
  // three-second countdown; each part gets 0.05 s of slack.
  host->StepSeconds(1.55f + 3.05f);
  EXPECT_EQ(game->gameState, State::Play);
  EXPECT_FALSE(RunPanels::WasRequested(UIType::REVIVE));
}

TEST_F(RunTest, AShieldChargeAbsorbsOneCrashAndThreeSecondsOfObstacles) {
  Load({Note(2000, 3, NoteType::Obstacle), Note(4000, 3, NoteType::Obstacle), Note(6000, 3, NoteType::Obstacle)});
  game->invincibleNum = 1;  // as cars 3 and 7 start
  Start();
  // The charge is used up at the 2 s obstacle and protects until about 5 s: the obstacle at 4 s is
  // passed and the one at 6 s ends the run.
  RunUntil(2.3f);
  EXPECT_EQ(game->gameState, State::Play);
  EXPECT_EQ(game->invincibleNum, 0);
  EXPECT_TRUE(game->carControler->invincibleEffect->activeSelf());
  RunUntil(4.3f);
  EXPECT_EQ(game->gameState, State::Play) << "the second obstacle falls within the 3 s";
  RunUntil(6.3f);
  EXPECT_EQ(game->gameState, State::Over);
}

TEST_F(RunTest, SixtyCatchesStartAFiveSecondFever) {
  std::vector<NoteData> notes;
  for (int i = 0; i < 62; ++i) notes.push_back(Note(1500 + 100 * i, 3));
  // Sixteen rows for sixteen seconds keep the usual one row a second, so the car drives at its
  // normal speed.
  Load(notes, 16000, 16);
  Start();
  // Stops at 7.45 s, between the 60th note at 7.4 s and the 61st at 7.5 s, so exactly sixty have
  // been caught.
  RunUntil(1.5f + 0.1f * 59 + 0.05f);
  ASSERT_EQ(game->Score, 60 * 150);
  EXPECT_TRUE(game->IsFever);
  EXPECT_EQ(game->feverEnergy, 0);
  EXPECT_TRUE(game->feverEffect->activeSelf());
  RunUntil(1.5f + 0.1f * 61 + 0.05f);
  EXPECT_EQ(game->feverEnergy, 0) << "catches during fever feed no energy";
  EXPECT_EQ(game->Combo, 62);
  // Fever began at about 7.4 s and the clock stands at about 7.65 s, so 4.8 s more goes just past
  // its five seconds.
  host->StepSeconds(4.8f);
  EXPECT_FALSE(game->IsFever);
  EXPECT_FALSE(game->feverEffect->activeSelf());
}

TEST_F(RunTest, PausingDuringFeverResumesItWithTheSecondsLeft) {
  Load({Note(8000, 3)});
  Start();
  game->IntoFever(5.0f);
  host->StepSeconds(2.0f);
  game->ClickPauseBtn();
  EXPECT_EQ(game->gameState, State::Pause);
  EXPECT_TRUE(RunPanels::WasRequested(UIType::SETTING));
  // Read after the pause has taken hold; about three of the five seconds should remain.
  const float left = game->feverTime;
  host->StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(game->feverTime, left) << "a paused run stands still";
  UIManager::Instance()->HidePanel(UIType::SETTING, false);  // the settings cover the road until closed
  host->Drag(kTouch, {60, 0}, 1);  // one move: the event that starts the resume countdown
  host->StepSeconds(GameManager::resumeCountdownTime + 0.05f);
  EXPECT_EQ(game->gameState, State::Play);
  EXPECT_TRUE(game->IsFever);
  // The 0.05 s of slack after the countdown is already driven in fever, so a little less than
  // `left` may remain.
  EXPECT_NEAR(game->feverTime, left, 0.1f);
  EXPECT_EQ(game->volumeController->CrossRelativePosition(), 0.0f) << "the resuming drag does not steer";
}

TEST_F(RunTest, TheMusicIsPulledBackWhenItsClockDrifts) {
  Load({Note(8000, 3)});
  Start();
  RunUntil(3.0f);
  // The music is pushed ahead and then behind, both by far more than the tenth of a second
  // allowed, and one frame has to bring it back.
  for (float drift : {0.5f, -0.7f}) {
    game->music->SetTime(game->music->time() + drift);
    host->Step();
    EXPECT_LT(std::fabs(game->music->time() - game->timeCount), 0.1f) << "drift " << drift;
    // The position is a share of the whole road, 0 to 1, so times the 12 s song it gives the
    // moment the music should be at.
    EXPECT_LT(std::fabs(game->music->time() - game->GetVolumeControllerPosition() * 12.0f), 0.1f);
  }
}

TEST_F(RunTest, TheFinishFadesTheMusicWinsOnceAndOpensTheResults) {
  Load({Note(2000, 3)});
  Start();
  int wins = 0;
  for (int i = 0; i < 60 * 16 && game->gameState == State::Play; ++i) {
    host->Step();
    if (game->PathIndex == static_cast<int>(game->PathList.size()) - 1 && game->music->isPlaying()) {
      // The last piece is the finish and lies beyond the song's road, so while the music fades out
      // there the share stays at 1.
      EXPECT_EQ(game->GetVolumeControllerPosition(), 1.0f);
    }
  }
  ASSERT_EQ(game->gameState, State::Win);
  EXPECT_EQ(game->music->volume(), 0.0f);
  EXPECT_EQ(game->volumeController->Volume(), nullptr);
  EXPECT_TRUE(game->isFullCombo());
  for (int i = 0; i < 60 * 4; ++i) {
    host->Step();
    // Adds one for each frame spent in Win; the total must equal the number of frames, which shows
    // that the state is never left while the results open.
    wins += game->gameState == State::Win;
  }
  EXPECT_EQ(wins, 60 * 4);
  EXPECT_TRUE(RunPanels::WasRequested(UIType::GAMEOVER));
  EXPECT_TRUE(game->fullComboEffect->activeSelf());
  EXPECT_NEAR(game->cameraControler->camera->fieldOfView(), 90.0f, 0.01f);
}

TEST_F(RunTest, TouchesCountOnlyWhileDriving) {
  Load({Note(2000, 3, NoteType::Obstacle), Note(2100, 3, NoteType::Coin)});
  Start();
  RunUntil(2.5f);
  ASSERT_EQ(game->gameState, State::Over);
  host->StepSeconds(0.5f);
  EXPECT_EQ(game->ExtraCoinNum, 0);
}

TEST_F(RunTest, ALevelThatCannotBeBuiltSendsThePlayerHomeWithATip) {
  // Only NULL rows: no road piece.
  for (int i = 0; i < 4; ++i) game->TerrainDataList.push_back(Row(TerrainType::NULL_, 0, 0, 1));
  Load({Note(3000, 3)}, 12000, 0);
  EXPECT_TRUE(game->PathList.empty());
  EXPECT_FALSE(game->btnPause->gameObject()->activeSelf()) << "nothing to pause";
  // Start() cannot be used here because it asserts that the drag leads to Ready, the very thing
  // that must not happen.
  host->Drag(kTouch, {40, 0}, 2);
  EXPECT_NE(game->gameState, State::Ready) << "a drag starts no run without a road";
  ASSERT_TRUE(host->StepUntil([this] { return host->engine().Scenes().ActiveScene().name() == MainScene::kName; }));
  host->Step(2);
  // The manager went with its scene, so the checks from here on go through the UI singleton and no
  // longer through `game`.
  EXPECT_EQ(GameManager::Instance(), nullptr);
  auto* tip = UIManager::Instance()->GetPanel<TipPanel>(UIType::TIP);
  ASSERT_TRUE(tip && UIManager::Instance()->IsActive(UIType::TIP));
  EXPECT_EQ(tip->tipText()->text(), GameStrings::levelUnusable);
}

}  // namespace tempodash::test
