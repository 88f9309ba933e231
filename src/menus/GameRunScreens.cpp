/*
 * PrepareDownload and PrepareRunSettings cast the handed panel to the screen they expect and do
 * nothing when it is another kind; ReturnHome ties its tip to the end of the scene load.
 */
#include "menus/GameRunScreens.h"

#include "engine/Engine.h"
#include "engine/object/SceneManager.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "menus/SettingPanel.h"
#include "ui/UIManager.h"

namespace tempodash {

void GameRunScreens::PrepareDownload(UIBase& panel, const SongData& song, const std::string& mode) {
  if (auto* download = dynamic_cast<DownLoadPanel*>(&panel)) download->InitData(song, mode);
}

void GameRunScreens::PrepareRunSettings(UIBase& panel) {
  if (auto* settings = dynamic_cast<SettingPanel*>(&panel)) settings->SetIsGameing(true);
}

void GameRunScreens::ReturnHome(const std::string& tip, float seconds) {
  auto op = engine::Engine::Instance()->Scenes().LoadSceneAsync(MainScene::kName);
  // The tip is captured by value, because the load may complete after this call has returned and
  // the caller's string is gone.
  op->completed.Connect(
      [tip, seconds](engine::AsyncOperation&) { UIManager::Instance()->ShowTip(tip, seconds, false); });
}

}  // namespace tempodash
