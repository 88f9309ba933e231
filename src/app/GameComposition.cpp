/*
 * Fills the scene registry and the panel templates, then connects the run and the panel shell to
 * the screens above them. Scene builders are only handed over as callbacks here, to run when their
 * scene is loaded. GameLaunch and RenderDemo both call RegisterGame before they first ask for
 * UIManager's instance.
 */
#include "app/GameComposition.h"

#include <functional>

#include "ads/MoreGamePanel.h"
#include "ads/OurAdsManager.h"
#include "battle/BattleEndPanel.h"
#include "battle/MatchPanel.h"
#include "engine/object/SceneManager.h"
#include "level/GameScene.h"
#include "level/RunPanels.h"
#include "menus/CalibrationPanel.h"
#include "menus/DownLoadPanel.h"
#include "menus/GameRunScreens.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "menus/PracticePanel.h"
#include "menus/SettingPanel.h"
#include "menus/SongListView.h"
#include "progress/ChanllengePanel.h"
#include "progress/ChestRewards.h"
#include "progress/CoinShop.h"
#include "progress/DailyPanel.h"
#include "progress/GameOverPanel.h"
#include "progress/LifeShop.h"
#include "progress/RankPanel.h"
#include "progress/RatePanel.h"
#include "progress/RevivePanel.h"
#include "progress/TaskPanel.h"
#include "progress/ThemePanel.h"
#include "startup/ProtocolPanel.h"
#include "startup/StartScene.h"
#include "ui/CheckNetPanel.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {

// Wraps a builder that takes no arguments in the callback the scene manager expects, ignoring the
// Scene it passes. The check comes first so that a name already taken keeps its builder.
void Scene(const char* name, std::function<void()> build) {
  if (engine::SceneManager::IsRegistered(name)) return;
  engine::SceneManager::Register(name, [build = std::move(build)](engine::Scene&) { build(); });
}

}  // namespace

void GameComposition::RegisterGame() {
  RegisterScenes();
  RegisterPanelTemplates();
  // Static because RunPanels is given its address, which must stay valid after this call returns;
  // a repeated call hands over the same object.
  static GameRunScreens runScreens;
  RunPanels::SetScreenSide(&runScreens);
  // An ad on screen keeps the back key; else the practice dialog over the list takes it.
  UIManager::SetBackKeyOverlay([] { return OurAdsManager::HoldsBackKey() || PracticePanel::TakeBackKey(); });
}

void GameComposition::RegisterScenes() {
  Scene(MainScene::kName, &MainScene::Build);
  Scene(GameScene::kName, [] { GameScene::Build(); });
  Scene(StartScene::kName, &StartScene::Build);
}

// Unlike Scene, this has no check for an earlier registration, so each call runs every
// RegisterTemplate again. A new panel needs its line here to reach the hosts that rely on
// RegisterGame.
void GameComposition::RegisterPanelTemplates() {
  TipPanel::RegisterTemplate();
  ProtocolPanel::RegisterTemplate();
  GameOverPanel::RegisterTemplate();
  RevivePanel::RegisterTemplate();
  SongListView::RegisterTemplate();
  DownLoadPanel::RegisterTemplate();
  MainView::RegisterTemplate();
  CheckNetPanel::RegisterTemplate();
  SettingPanel::RegisterTemplate();
  CalibrationPanel::RegisterTemplate();
  RatePanel::RegisterTemplate();
  ThemePanel::RegisterTemplate();
  ChanllengePanel::RegisterTemplate();
  RankPanel::RegisterTemplate();
  TaskPanel::RegisterTemplate();
  ChestRewards::RegisterTemplate();
  DailyPanel::RegisterTemplate();
  CoinShop::RegisterTemplate();
  LifeShop::RegisterTemplate();
  MatchPanel::RegisterTemplate();
  BattleEndPanel::RegisterTemplate();
  MoreGamePanel::RegisterTemplate();
}

}  // namespace tempodash
