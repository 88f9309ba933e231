#include "app/GameComposition.h"

#include <functional>

#include "ads/OurAdsManager.h"
#include "engine/object/SceneManager.h"
#include "level/GameScene.h"
#include "level/RunPanels.h"
#include "net/CheckNetPanel.h"
#include "net/StartScene.h"
#include "ui/BattleEndPanel.h"
#include "ui/CalibrationPanel.h"
#include "ui/ChanllengePanel.h"
#include "ui/ChestRewards.h"
#include "ui/CoinShop.h"
#include "ui/DailyPanel.h"
#include "ui/DownLoadPanel.h"
#include "ui/GameOverPanel.h"
#include "ui/GameRunScreens.h"
#include "ui/LifeShop.h"
#include "ui/MainScene.h"
#include "ui/MainView.h"
#include "ui/MatchPanel.h"
#include "ui/MoreGamePanel.h"
#include "ui/ProtocolPanel.h"
#include "ui/RankPanel.h"
#include "ui/RatePanel.h"
#include "ui/RevivePanel.h"
#include "ui/SettingPanel.h"
#include "ui/SongListView.h"
#include "ui/TaskPanel.h"
#include "ui/ThemePanel.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {

void Scene(const char* name, std::function<void()> build) {
  if (engine::SceneManager::IsRegistered(name)) return;
  engine::SceneManager::Register(name, [build = std::move(build)](engine::Scene&) { build(); });
}

}  // namespace

void GameComposition::RegisterGame() {
  RegisterScenes();
  RegisterPanelTemplates();
  static GameRunScreens runScreens;
  RunPanels::SetScreenSide(&runScreens);
  UIManager::SetBackKeyOverlay(&OurAdsManager::HoldsBackKey);
}

void GameComposition::RegisterScenes() {
  Scene(MainScene::kName, &MainScene::Build);
  Scene(GameScene::kName, [] { GameScene::Build(); });
  Scene(StartScene::kName, &StartScene::Build);
}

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
