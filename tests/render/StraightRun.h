#pragma once
// A run of "Neon Skyline" on a 12 s straight road in the game scene, its HUD
// drawn: the stage the end-of-run screens and the battle strip are shown on.
#include <memory>
#include <string>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClip.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "tests/level/TrackFixture.h"

namespace tempodash::test {

// `mode` is the run's difficulty: "normal", or "online" for a battle.
inline GameManager* StartStraightRun(const std::string& mode) {
  GameManager* game = GameScene::Build();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  for (int i = 0; i < 12; ++i) game->TerrainDataList.push_back(Row(TerrainType::LINE, 0, 0, 1));
  SongData song;
  song.SetSongName("Neon Skyline");
  song.SetLevelID(9100);
  song.SetEndTime(12000);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr,
      GameManager::GamePlayArgs{song, std::make_shared<engine::AudioClip>("Test", 12.0f), 0, mode});
  return game;
}

}  // namespace tempodash::test
