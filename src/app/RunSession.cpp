#include "app/RunSession.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Boot.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/time/Time.h"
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

bool IsCatch(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}

bool IsDanger(int type) {
  return type >= static_cast<int>(NoteType::Boom) && type <= static_cast<int>(NoteType::WindMill);
}

}  // namespace

// The bot's finger: it looks at the level's records ahead of the song clock,
// picks the lane of the next note or star, keeps off lanes with an obstacle
// coming up, and drags towards that lane. It keeps a cursor into the notes
// ahead and the obstacles sorted by time, so a frame costs the same on a long
// level as on a short one. Its drag per frame grows with the frame's length:
// on a slow or uneven machine the car still crosses the road as fast.
class RunSession::Autopilot {
 public:
  explicit Autopilot(GameManager& game) : game_(game) {
    for (const NoteData& n : game.NoteDataList)
      if (IsDanger(n.Type)) dangers_.push_back({n.Time, n.Path});
    std::stable_sort(dangers_.begin(), dangers_.end(),
                     [](const Danger& a, const Danger& b) { return a.time < b.time; });
  }

  // Pixels to drag this frame (0: keep still).
  float Step() {
    if (game_.gameState != State::Play || !game_.volumeController) return 0.0f;
    engine::VolumeFollower& f = *game_.volumeController;
    const float now = static_cast<float>(game_.timeCount * 1000.0);
    const float lane = kLane;
    const float current = f.CrossRelativePosition();
    int targetLane = LaneOf(current);
    const auto& notes = game_.NoteDataList;
    // The next note or star not yet judged. The cursor only moves on while the
    // clock does; a revive sets the clock back and the search starts over.
    if (now < lastNow_) next_ = 0;
    lastNow_ = now;
    size_t i = std::max(next_, static_cast<size_t>(std::max(game_.triggerIndex, 0)));
    while (i < notes.size() && (!IsCatch(notes[i].Type) || notes[i].Time < now - 60.0f)) ++i;
    next_ = i;
    if (i < notes.size()) targetLane = notes[i].Path;
    // Obstacles coming up soon close their lanes: go no further than the last
    // open lane on the way, and leave the own lane when it is closed.
    unsigned closed = 0;
    auto ahead = std::lower_bound(dangers_.begin(), dangers_.end(), now - 150.0f,
                              [](const Danger& n, float t) { return static_cast<float>(n.time) < t; });
    for (; ahead != dangers_.end() && static_cast<float>(ahead->time) <= now + 300.0f; ++ahead)
      if (ahead->lane >= 1 && ahead->lane <= 5) closed |= 1u << ahead->lane;
    auto blocked = [closed](int l) { return l >= 1 && l <= 5 && (closed & (1u << l)) != 0; };
    const int here = LaneOf(current);
    int reach = here;
    const int dir = targetLane > here ? 1 : -1;
    for (int l = here; l != targetLane; l += dir) {
      if (blocked(l + dir)) break;
      reach = l + dir;
    }
    targetLane = reach;
    if (blocked(targetLane)) {
      for (int d = 1; d <= 4; ++d) {
        if (targetLane - d >= 1 && !blocked(targetLane - d)) {
          targetLane -= d;
          break;
        }
        if (targetLane + d <= 5 && !blocked(targetLane + d)) {
          targetLane += d;
          break;
        }
      }
    }
    const float target = (static_cast<float>(targetLane) - 3.0f) * lane;
    // A long frame carries the car further along the road: the finger moves
    // further across it too (never less than a 60 fps frame's worth).
    const float maxStep = kMaxStep * std::max(1.0f, engine::Time::unscaledDeltaTime / kFrame);
    float delta = std::clamp(target - current, -maxStep, maxStep);
    if (std::fabs(delta) < 0.002f) return 0.0f;
    // The car answers a drag as the player's sensitivity says (CarControler::Move).
    const float perDrag = 0.06f + 0.03f * PlayerLocalData::Sensitivity();
    const float perUnit = f.CrossTo < 0.08f ? 10.0f * f.CrossTo * perDrag : perDrag;
    const float world = delta / perUnit;
    return world * static_cast<float>(engine::Screen::height) / 10.0f;  // the UI camera's half height is 5
  }

 private:
  struct Danger {
    int time;
    int lane;
  };
  static int LaneOf(float lateral) { return std::clamp(static_cast<int>(std::lround(lateral / kLane)) + 3, 1, 5); }
  // One lane in lateral units: the builder's lane step over the road volume's width scale.
  static constexpr float kLane = 0.56666666f / TrackTemplates::kLateralScale;
  static constexpr float kMaxStep = 0.06f;
  static constexpr float kFrame = 1.0f / 60.0f;
  GameManager& game_;
  std::vector<Danger> dangers_;
  size_t next_ = 0;
  float lastNow_ = 0.0f;
};

RunSession::RunSession() = default;

engine::GameObject* RunSession::DragSurface() {
  engine::Engine* engine = engine::Engine::Instance();
  if (!engine) return nullptr;
  for (auto& root : engine->Scenes().ActiveScene().roots())
    if (auto* logic = root->GetComponentInChildren<TouchLogic>(true)) return logic->gameObject();
  return nullptr;
}

RunSession::~RunSession() {
  RunPanels::SetListener(nullptr);
  RunPanels::SetScreens(true);
  if (options_.notes && options_.terrain) CarPaint::Reset();
}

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

bool RunSession::Start(const Options& options, std::shared_ptr<engine::AudioClip> clip, std::string& error) {
  options_ = options;
  engine::Engine& engine = *engine::Engine::Instance();
  engine.System<engine::AudioSystem>();
  engine.System<engine::ParticleWorld>().SetEnabled(options.drawn);
  AudioManager::Instance();
  UIManager::Instance();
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
  GameScene::Register();
  engine.Scenes().LoadScene(GameScene::kName);
  game_ = GameManager::Instance();
  if (!game_) {
    error = "the game scene has no run controller";
    return false;
  }
  if (given) {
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
  game_->loadLevelFiles = false;
  if (!clip) clip = std::make_shared<engine::AudioClip>(song_.SongName(), song_.EndTime() / 1000.0f);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr, GameManager::GamePlayArgs{song_, clip, 0, "normal"});
  if (game_->PathList.empty()) {
    error = "the level of \"" + name + "\" builds no road";
    return false;
  }

  RunPanels::SetListener([this](UIType type) {
    if (type == UIType::REVIVE && !options_.screens) {
      if (options_.revive == ReviveAnswer::Ask)
        awaitingRevive_ = true;
      else
        answer_ = options_.revive == ReviveAnswer::Revive ? 1 : -1;
    }
    if (type == UIType::GAMEOVER || type == UIType::BATTLEEND) resultsShown_ = true;
  });

  if (GameObject* surface = DragSurface()) engine::EventSystem::Get().SetKeyboardDragTarget(surface);
  if (!options.autoStart) return true;
  engine::EventSystem& input = engine::EventSystem::Get();
  const glm::vec2 press{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
  finger_ = press;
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
