#pragma once
// A game scene on the headless host with a level made in code: straight open
// road, notes and obstacles by time and lane, a silent clip of the song's
// length. The run is started by a drag on the drag surface, as a player does.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/RunPanels.h"
#include "tests/level/TrackFixture.h"
#include "tests/support/GameHost.h"
#include "tests/support/StraightRun.h"

namespace tempodash::test {

class RunTest : public ::testing::Test {
 protected:
  using State = GameManager::GameState;
  static constexpr const char* kTouch = "GameCanvas/TouchArea";

  void SetUp() override {
    host = std::make_unique<GameHost>();
    RunPanels::Reset();
    CarPaint::Reset();
    engine::Random::InitState(7);
    game = GameScene::Build();
    game->SetTheme(0);
    game->loadLevelFiles = false;
  }
  void TearDown() override {
    RunPanels::Reset();
    CarPaint::Reset();
    host.reset();
  }
  // Twelve rows of straight road (about 40 units a second over 12 s).
  void Load(std::vector<NoteData> notes, int endMs = 12000, int rows = 12, const std::string& mode = "normal") {
    StraightRun{.endMs = endMs, .rows = rows, .mode = mode}.Play(*game, std::move(notes));
  }
  // The first drag, then the intro until driving starts.
  void Start() {
    host->Drag(kTouch, {40, 0}, 2);
    ASSERT_EQ(game->gameState, State::Ready);
    host->StepSeconds(1.55f);
    ASSERT_EQ(game->gameState, State::Play);
  }
  // Frames until the song clock reaches `seconds` (or the run stops driving).
  void RunUntil(float seconds) {
    for (int i = 0; i < 5000 && game->timeCount < seconds && game->gameState == State::Play; ++i) host->Step();
  }
  static void Resurrect(bool revive) {
    EventManager<GameSceneEvent, bool>::PostNotification(GameSceneEvent::Resurrect, nullptr, revive);
  }

  std::unique_ptr<GameHost> host;
  GameManager* game = nullptr;
};

}  // namespace tempodash::test
