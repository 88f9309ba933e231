/*
 * Sets up one run and feeds it between frames. Start fills the GameManager with a level, posts
 * GamePlay, hooks the panel listener and presses a virtual finger on the game view. From then on
 * BeforeFrame passes on a pending revive answer and the bot's drag, while Finished reads the game
 * state. The listener, Answer and BeforeFrame meet in two flags: a revive request sets answer_ or
 * awaitingRevive_, and the next BeforeFrame posts whatever answer is waiting.
 */
#include "app/RunSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/Boot.h"
#include "app/GameComposition.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/NoteType.h"
#include "level/RunPanels.h"
#include "level/TouchLogic.h"
#include "level/TrackTemplates.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {

using State = GameManager::GameState;
using engine::GameObject;

}  // namespace

RunSession::RunSession() = default;

engine::GameObject* RunSession::DragSurface() {
  engine::Engine* engine = engine::Engine::Instance();
  if (!engine) return nullptr;
  for (auto& root : engine->Scenes().ActiveScene().roots())
    if (auto* logic = root->GetComponentInChildren<TouchLogic>(true)) return logic->gameObject();
  return nullptr;
}

// The listener captures this, so it has to go before the session does. CarPaint is reset under the
// same condition on which Start replaced its hooks; the document pointers are only tested here,
// not read.
RunSession::~RunSession() {
  RunPanels::SetListener(nullptr);
  RunPanels::SetScreens(true);
  if (options_.notes && options_.terrain) CarPaint::Reset();
}

// The scan does not stop at a match, so the last record of that name wins. The note list must be
// loaded already: without an end time, a last note at 60000 ms gives 62000, and an empty list
// gives 2000.
SongData RunSession::FindSong(const std::string& name, const GameManager& game) {
  SongData found;
  DataManager::LoadConfigDataFromLocal(GameConfig::songlistLocalPatch, [&](const Json& document, bool success) {
    if (!success || !document.is_array()) return;
    for (const Json& record : document) {
      SongData song(record);
      if (song.SongName() == name) found = song;
    }
  });
  found.SetSongName(name);
  if (found.EndTime() <= 0) {
    int last = 0;
    for (const NoteData& n : game.NoteDataList) last = std::max(last, n.Time);
    found.SetEndTime(last + 2000);
  }
  return found;
}

std::shared_ptr<engine::AudioClip> RunSession::SongClip(const std::string& name) {
  const std::string builtIn = "Musics/" + name;
  if (engine::Resources::Exists(builtIn)) return engine::AudioClip::Load(builtIn);
  // The name becomes part of a path below, so one that is no plain file name ends here with null.
  if (!ContentServer::IsSafeName(name)) return nullptr;
  const std::string stored = ContentServer::AudioDevicePath(name);
  std::error_code ec;
  return std::filesystem::exists(stored, ec) ? engine::AudioClip::FromFile(stored, name) : nullptr;
}

bool RunSession::Start(const Options& options, std::shared_ptr<engine::AudioClip> clip, std::string& error) {
  options_ = options;
  engine::Engine& engine = *engine::Engine::Instance();
  engine.System<engine::AudioSystem>();
  engine.System<engine::ParticleWorld>().SetEnabled(options.drawn);
  GameComposition::RegisterGame();
  AudioManager::Instance();
  UIManager::Instance();
  // Seeded before the scene loads and the road is built, so that what they draw from this
  // generator follows from options.seed.
  engine::Random::InitState(options.seed);
  RunPanels::Reset();
  RunPanels::SetScreens(options.screens);

  const bool given = options.notes && options.terrain;
  const std::string name = options.song.empty() && !given ? Boot::FirstBuiltInSong() : options.song;
  if (name.empty() && !given) {
    error = "no built-in song found";
    return false;
  }
  if (!given && !ContentServer::IsSafeName(name)) {
    error = "\"" + name + "\" is not a song name";
    return false;
  }
  if (given) {
    CarPaint::SetCarSource([] { return 1; });
    CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  }
  engine.Scenes().LoadScene(GameScene::kName);
  game_ = GameManager::Instance();
  if (!game_) {
    error = "the game scene has no run controller";
    return false;
  }
  if (given) {
    // A document of the wrong shape can throw while it is decoded; the caller gets that as an
    // error text instead of an exception.
    try {
      game_->DecodeNoteList(*options.notes);
      game_->DecodeTerrainData(*options.terrain);
    } catch (const std::exception& e) {
      error = std::string("the level files do not read: ") + e.what();
      return false;
    }
    song_.SetSongName(name.empty() ? "level" : name);
    song_.SetEndTime(options.endMs);
  } else {
    // The level is read first so that a song without a list record gets its length from it.
    if (!game_->LoadNoteList(name) || !game_->LoadTerrainData(name)) {
      error = "the level of \"" + name + "\" could not be read";
      return false;
    }
    song_ = FindSong(name, *game_);
  }
  song_.SetLevelDifficulty(options.difficulty);
  game_->loadLevelFiles = false;
  // EndTime is in milliseconds and the clip takes seconds: 62000 becomes 62.0.
  if (!clip) clip = std::make_shared<engine::AudioClip>(song_.SongName(), song_.EndTime() / 1000.0f);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr, GameManager::GamePlayArgs{song_, clip, 0, "normal"});
  // Read straight after the post, so the road must be built by the time PostNotification returns.
  if (game_->PathList.empty()) {
    error = "the level of \"" + name + "\" builds no road";
    return false;
  }

  // The answer is only noted here and posted by the next BeforeFrame, not from inside the panel
  // request. With screens on, the revive request is left to the game's own panel.
  RunPanels::SetListener([this](UIType type) {
    if (type == UIType::REVIVE && !options_.screens) {
      if (options_.revive == ReviveAnswer::Ask) awaitingRevive_ = true;
      else answer_ = options_.revive == ReviveAnswer::Revive ? 1 : -1;
    }
    if (type == UIType::GAMEOVER || type == UIType::BATTLEEND) resultsShown_ = true;
  });

  if (GameObject* surface = DragSurface()) engine::EventSystem::Get().SetKeyboardDragTarget(surface);
  if (!options.autoStart) return true;
  engine::EventSystem& input = engine::EventSystem::Get();
  const glm::vec2 press{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
  finger_ = press;
  // The finger goes down and moves 20 pixels right, for example from x 360 to 380 on a 720 wide
  // screen. Autoplay keeps it down because the bot steers by moving it; Idle lifts it at once.
  input.PointerDown(finger_);
  fingerDown_ = true;
  finger_.x += 20.0f;
  input.PointerMove(finger_);  // the first drag starts the run
  if (options.driver == Driver::Idle) ReleaseFinger();
  if (options.driver == Driver::Autoplay) bot_ = std::make_unique<Autopilot>(*game_);
  return true;
}

void RunSession::ReleaseFinger() {
  if (!fingerDown_) return;
  engine::EventSystem::Get().PointerUp(finger_);
  fingerDown_ = false;
}

void RunSession::Answer(bool revive) {
  awaitingRevive_ = false;
  answer_ = revive ? 1 : -1;
}

void RunSession::BeforeFrame() {
  if (answer_ != 0) {
    const bool revive = answer_ > 0;
    // Cleared before the post, so an answer that the listener notes during it is kept for the next
    // frame.
    answer_ = 0;
    EventManager<GameSceneEvent, bool>::PostNotification(GameSceneEvent::Resurrect, nullptr, revive);
  }
  if (bot_ && fingerDown_) {
    float px = bot_->Step();
    if (px != 0.0f) {
      finger_.x += px;
      engine::EventSystem::Get().PointerMove(finger_);
    }
  }
}

// Over alone does not end a run that is to be revived: with Revive it counts only once the results
// were requested. With Ask an open request also counts, until Answer clears it.
bool RunSession::Finished() const {
  if (!game_) return true;
  if (game_->gameState == State::Win) return true;
  if (game_->gameState != State::Over) return false;
  switch (options_.revive) {
    case ReviveAnswer::GiveUp: return true;
    case ReviveAnswer::Revive: return resultsShown_;
    case ReviveAnswer::Ask: return resultsShown_ || awaitingRevive_;
  }
  return true;
}

}  // namespace tempodash
