#pragma once
// The main view as the window opens it for a returning player, for the
// benchmarks that draw it: the audio and UI managers, the record, no daily
// gift over the view, the main scene loaded.
#include "app/GameComposition.h"
#include "core/DateTime.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "menus/MainScene.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash::bench {

inline void OpenMainView(engine::Engine& engine) {
  GameComposition::RegisterGame();
  AudioManager::Instance();
  UIManager::Instance();
  PlayerLocalData::InitData();
  PlayerLocalData::SetDailyTime(DateTime::Now());  // no gift covers the view
  engine.Scenes().LoadScene(MainScene::kName);
}

}  // namespace tempodash::bench
