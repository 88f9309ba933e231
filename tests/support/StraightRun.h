#pragma once
// A run on straight open road made in code: `rows` straight rows (about 40
// units a second over 12 s by default), the given notes, and a silent clip of
// the song's length, started as the song list starts a song (the GamePlay
// event). The stage of the run tests, the end-of-run screens and the battle
// strip.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/audio/AudioClip.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/TerrainType.h"

namespace tempodash::test {

struct StraightRun {
  std::string song = "Test";
  int levelId = 0;
  int endMs = 12000;
  int rows = 12;
  // The run's difficulty: "normal", or "online" for a battle.
  std::string mode = "normal";

  // "Neon Skyline" on the 12 s road: the song the end-of-run screens are staged with.
  static StraightRun Showcase(const std::string& mode) {
    return {.song = "Neon Skyline", .levelId = 9100, .mode = mode};
  }

  // Lays the road and the notes into `game` (which reads no level files) and starts the song.
  void Play(GameManager& game, std::vector<NoteData> notes = {}) const {
    TerrainData row;
    row.Type = static_cast<int32_t>(TerrainType::LINE);
    row.Z = 1.0f;
    for (int i = 0; i < rows; ++i) game.TerrainDataList.push_back(row);
    game.NoteDataList = std::move(notes);
    SongData data;
    data.SetSongName(song);
    data.SetLevelID(levelId);
    data.SetEndTime(endMs);
    auto clip = std::make_shared<engine::AudioClip>("Test", static_cast<float>(endMs) / 1000.0f);
    EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
        MainSceneEvent::GamePlay, nullptr, GameManager::GamePlayArgs{data, clip, 0, mode});
  }

  // A fresh game scene in theme 0 playing this run.
  GameManager* Start() const {
    GameManager* game = GameScene::Build();
    game->SetTheme(0);
    game->loadLevelFiles = false;
    Play(*game);
    return game;
  }
};

}  // namespace tempodash::test
