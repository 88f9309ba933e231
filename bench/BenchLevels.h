#pragma once
// Generated levels shared by the benchmarks: a three-minute song is about
// 1,500 notes on 300 terrain rows.
#include <memory>
#include <random>
#include <vector>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/NoteData.h"
#include "level/RunPanels.h"
#include "level/TerrainData.h"

namespace tempodash::bench {

struct Level {
  std::vector<TerrainData> rows;
  std::vector<NoteData> notes;
  int endTime = 0;
};

// Runs of open road with bends and rolls, broken by pipes and jumps.
inline Level MakeLevel(int rowCount, int noteCount) {
  Level level;
  std::mt19937 rng(42);
  const int kinds[] = {1, 1, 1, 2, 1, 3, 1, 4, 1, 5};
  int row = 0, run = 0;
  while (row < rowCount) {
    int kind = kinds[run++ % 10];
    int length = kind == 3 ? 3 : 6 + static_cast<int>(rng() % 10);
    for (int i = 0; i < length && row < rowCount; ++i, ++row) {
      TerrainData r;
      r.Time = row * 600;
      r.Type = kind;
      r.X = kind == 1 ? static_cast<float>(static_cast<int>(rng() % 3) - 1) * 0.5f : 0.0f;
      r.Y = kind == 1 ? static_cast<float>(static_cast<int>(rng() % 3) - 1) * 0.25f : 0.0f;
      r.Z = 1.0f;
      r.R = kind == 1 ? static_cast<float>(static_cast<int>(rng() % 3) - 1) : 0.0f;
      level.rows.push_back(r);
    }
  }
  level.endTime = rowCount * 600;
  // A played level's mix: mostly notes, some stars, obstacles and moving obstacles.
  const int types[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 5, 6, 7, 8, 9};
  for (int i = 0; i < noteCount; ++i) {
    NoteData n;
    n.Time = static_cast<int>(static_cast<long long>(level.endTime - 1000) * i / noteCount);
    n.Path = 1 + static_cast<int>(rng() % 5);
    n.Type = types[rng() % 20];
    level.notes.push_back(n);
  }
  return level;
}

// Builds the game scene in the running engine with `level` on the first
// theme, and starts the run as the first drag would. Its effects only play
// when `drawn` (a headless run draws nothing). The car keeps to the
// middle lane unless something steers it.
inline GameManager* StartRun(engine::Engine& engine, const Level& level, bool drawn = false) {
  engine.System<engine::AudioSystem>();
  engine.System<engine::ParticleWorld>().SetEnabled(drawn);
  engine::Random::InitState(1);
  RunPanels::Reset();
  GameManager* game = GameScene::Build();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  game->TerrainDataList = level.rows;
  game->NoteDataList = level.notes;
  SongData song;
  song.SetSongName("Bench");
  song.SetEndTime(level.endTime);
  auto clip = std::make_shared<engine::AudioClip>("Bench", level.endTime / 1000.0f);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr, GameManager::GamePlayArgs{song, clip, 0, "normal"});
  EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::GameStart, nullptr);
  return game;
}

}  // namespace tempodash::bench
