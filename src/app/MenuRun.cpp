/*
 * Follows the live GameManager through a weak handle and keeps the state that the end card needs.
 * BeforeFrame spots a change of controller and calls Attach, which clears the flags and listens
 * for the panels the run asks for. Those requests decide what Finished and TakeEnd report, while
 * Answer stores a reply for the next BeforeFrame to post. PlayAgain and BackToMenu set leaving_,
 * which holds Finished at false until the next Attach.
 */
#include "app/MenuRun.h"

#include "app/RunSession.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/Engine.h"
#include "engine/object/Templates.h"
#include "engine/ui/EventSystem.h"
#include "level/GameManager.h"
#include "level/RunPanels.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "ui/UIManager.h"

namespace tempodash {

using State = GameManager::GameState;

MenuRun::MenuRun() = default;

MenuRun::~MenuRun() {
  // The listener captures `this`, so it has to go before the object does.
  RunPanels::SetListener(nullptr);
  if (engine::Engine::Instance() && (pauseKey_ || restartKey_)) {
    engine::EventSystem::Get().onPauseRequested.Disconnect(pauseKey_);
    engine::EventSystem::Get().onRestartRequested.Disconnect(restartKey_);
  }
}

void MenuRun::TakeRunKeys() {
  // A relaunch in the same process takes them again, once.
  engine::EventSystem::Get().onPauseRequested.Disconnect(pauseKey_);
  engine::EventSystem::Get().onRestartRequested.Disconnect(restartKey_);
  pauseKey_ = engine::EventSystem::Get().onPauseRequested.Connect([this] {
    if (GameManager* g = game(); g && g->gameState == State::Play) g->ClickPauseBtn();
  });
  restartKey_ = engine::EventSystem::Get().onRestartRequested.Connect([this] {
    GameManager* g = game();
    if (!g || (g->gameState != State::Play && g->gameState != State::Pause)) return;
    // A practice run goes back to its section at its speed (once, however many keys asked).
    if (g->practice.on) g->RestartSection();
    else EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::Restart, nullptr);
  });
}

GameManager* MenuRun::game() const { return game_.Get(); }

void MenuRun::Attach(GameManager* game) {
  game_ = game ? game->SelfRef<GameManager>() : engine::Ref<GameManager>();
  awaitingRevive_ = resultsShown_ = resultsAsked_ = gaveUp_ = ended_ = leaving_ = false;
  answer_ = 0;
  if (!game) return;
  ++runs_;
  RunPanels::Reset();
  RunPanels::SetListener([this](UIType type) {
    auto hasScreen = [type] {
      return engine::Templates::Exists(std::string(UIManager::uiPath) +
                                       UIManager::UInames.at(static_cast<size_t>(type)));
    };
    // The revive screen asks and answers the run itself; without one the end card asks.
    if (type == UIType::REVIVE) {
      // With the run Over, this flag makes Finished true while TakeEnd still holds back, until
      // Answer clears it.
      if (!hasScreen()) awaitingRevive_ = true;
      return;
    }
    if (type != UIType::GAMEOVER && type != UIType::BATTLEEND) return;
    resultsAsked_ = true;
    // Only a results screen the game has takes over the end; until then the end card does.
    if (hasScreen()) resultsShown_ = true;
  });
  if (engine::GameObject* surface = RunSession::DragSurface())
    engine::EventSystem::Get().SetKeyboardDragTarget(surface);
}

void MenuRun::BeforeFrame() {
  GameManager* live = GameManager::Instance();
  // Once the old controller is gone the weak handle reads null too, so both sides match in the
  // main scene. The second test catches that case after a choice and lets Attach clear leaving_.
  if (live != game_.Get() || (!live && leaving_)) Attach(live);
  if (answer_ != 0 && game()) {
    const bool revive = answer_ > 0;
    // Cleared before posting, so one answer is delivered once.
    answer_ = 0;
    EventManager<GameSceneEvent, bool>::PostNotification(GameSceneEvent::Resurrect, nullptr, revive);
  }
}

bool MenuRun::Finished() const {
  GameManager* g = game();
  if (!g || leaving_) return false;
  // A win is final at once, but Over alone is not: the run may still be revived, so it also needs
  // a request or an answer.
  if (g->gameState == State::Win) return true;
  return g->gameState == State::Over && (resultsAsked_ || awaitingRevive_ || gaveUp_);
}

void MenuRun::Answer(bool revive) {
  awaitingRevive_ = false;
  // Giving up keeps Finished true after awaitingRevive_ is cleared, which lets TakeEnd succeed.
  // Reviving leaves it false, so the run can go on.
  gaveUp_ = !revive;
  answer_ = revive ? 1 : -1;
}

bool MenuRun::TakeEnd() {
  if (ended_ || !Finished() || AwaitingRevive()) return false;
  ended_ = true;
  return true;
}

void MenuRun::PlayAgain() {
  GameManager* g = game();
  if (!g) return;
  SongData song = g->CurrentSong;
  // An empty difficulty stands for the endless mode, which the loading screen is given by name.
  std::string mode = g->CurSongDiff.empty() ? "endless" : g->CurSongDiff;
  leaving_ = true;
  if (auto* panel = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true))
    panel->InitData(song, mode);
}

void MenuRun::BackToMenu() {
  leaving_ = true;
  UIManager::Instance()->HideAllPanel(false);
  engine::Engine::Instance()->Scenes().LoadScene(MainScene::kName);
}

}  // namespace tempodash
