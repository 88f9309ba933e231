#include "app/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/Boot.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "level/NoteType.h"
#include "level/RunPanels.h"
#include "level/TrackTemplates.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {

using State = GameManager::GameState;

// The song's record from the built-in list; a level without one (a hand-made
// level) lasts until two seconds after its last note.
SongData FindSong(const std::string& name, const GameManager& game) {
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

bool IsCatch(int type) {
  return type == static_cast<int>(NoteType::Normal) || type == static_cast<int>(NoteType::Star);
}

bool IsDanger(int type) {
  return type >= static_cast<int>(NoteType::Boom) && type <= static_cast<int>(NoteType::WindMill);
}

// The bot's finger: it looks at the level's records ahead of the song clock,
// picks the lane of the next note or star, keeps off lanes with an obstacle
// coming up, and drags towards that lane.
class Autopilot {
 public:
  explicit Autopilot(GameManager& game) : game_(game) {}

  // Pixels to drag this frame (0: keep still).
  float Step() {
    if (game_.gameState != State::Play || !game_.volumeController) return 0.0f;
    engine::VolumeFollower& f = *game_.volumeController;
    const float now = game_.timeCount * 1000.0f;
    const float lane = kLane;
    const float current = f.CrossRelativePosition();
    int targetLane = LaneOf(current);
    const auto& notes = game_.NoteDataList;
    // The next note or star not yet judged.
    size_t i = static_cast<size_t>(std::max(game_.triggerIndex, 0));
    while (i < notes.size() && (!IsCatch(notes[i].Type) || notes[i].Time < now - 60.0f)) ++i;
    if (i < notes.size()) targetLane = notes[i].Path;
    // Obstacles coming up soon close their lanes: go no further than the last
    // open lane on the way, and leave the own lane when it is closed.
    auto blocked = [&](int l) {
      for (const NoteData& n : notes)
        if (IsDanger(n.Type) && n.Path == l && n.Time >= now - 150.0f && n.Time <= now + 300.0f) return true;
      return false;
    };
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
    float delta = std::clamp(target - current, -kMaxStep, kMaxStep);
    if (std::fabs(delta) < 0.002f) return 0.0f;
    const float perUnit = f.CrossTo < 0.08f ? 10.0f * f.CrossTo * 0.06f : 0.06f;
    const float world = delta / perUnit;
    return world * static_cast<float>(engine::Screen::height) / 10.0f;  // the UI camera's half height is 5
  }

 private:
  static int LaneOf(float lateral) { return std::clamp(static_cast<int>(std::lround(lateral / kLane)) + 3, 1, 5); }
  // One lane in lateral units: the builder's lane step over the road volume's width scale.
  static constexpr float kLane = 0.56666666f / TrackTemplates::kLateralScale;
  static constexpr float kMaxStep = 0.06f;
  GameManager& game_;
};

}  // namespace

std::string HeadlessRun::Result::ToJson() const {
  Json j;
  j["song"] = song;
  j["state"] = state;
  j["score"] = score;
  j["totalScore"] = totalScore;
  j["combo"] = combo;
  j["maxCombo"] = maxCombo;
  j["stars"] = stars;
  j["coins"] = coins;
  j["misses"] = misses;
  j["fevers"] = fevers;
  j["simSeconds"] = std::round(simSeconds * 1000.0) / 1000.0;
  j["wallSeconds"] = std::round(wallSeconds * 10000.0) / 10000.0;
  return j.dump();
}

HeadlessRun::Result HeadlessRun::Run(const Options& options) {
  Result result;
  const auto wallStart = std::chrono::steady_clock::now();
  engine::Engine& engine = *engine::Engine::Instance();
  engine.System<engine::AudioSystem>();
  engine::EventSystem& input = engine::EventSystem::Get();
  AudioManager::Instance();
  UIManager::Instance();
  engine::Random::InitState(options.seed);
  RunPanels::Reset();

  result.song = options.song.empty() ? Boot::FirstBuiltInSong() : options.song;
  if (result.song.empty()) {
    result.error = "no built-in song found";
    return result;
  }
  GameScene::Register();
  engine.Scenes().LoadScene(GameScene::kName);
  GameManager* game = GameManager::Instance();
  if (!game) {
    result.error = "the game scene has no run controller";
    return result;
  }
  // The level is read first so that a song without a list record gets its length from it.
  if (!game->LoadNoteList(result.song) || !game->LoadTerrainData(result.song)) {
    result.error = "the level of \"" + result.song + "\" could not be read";
    return result;
  }
  game->loadLevelFiles = false;
  SongData song = FindSong(result.song, *game);
  auto clip = std::make_shared<engine::AudioClip>(song.SongName(), song.EndTime() / 1000.0f);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr, GameManager::GamePlayArgs{song, clip, 0, "normal"});
  if (game->PathList.empty()) {
    result.error = "the level of \"" + result.song + "\" builds no road";
    return result;
  }

  // Answers a revive request as the revive panel would.
  int answer = 0;  // 1 revive, -1 give up
  bool resultsShown = false;
  RunPanels::SetListener([&](UIType type) {
    if (type == UIType::REVIVE) answer = options.revive ? 1 : -1;
    if (type == UIType::GAMEOVER) resultsShown = true;
  });

  const float dt = 1.0f / static_cast<float>(std::max(options.fps, 1));
  const glm::vec2 press{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
  glm::vec2 finger = press;
  input.PointerDown(finger);
  finger.x += 20.0f;
  input.PointerMove(finger);  // the first drag starts the run
  if (options.driver == Driver::Idle) input.PointerUp(finger);

  Autopilot bot(*game);
  const double limit = song.EndTime() / 1000.0 * 3.0 + 60.0;
  while (result.simSeconds < limit) {
    if (options.driver == Driver::Autoplay) {
      float px = bot.Step();
      if (px != 0.0f) {
        finger.x += px;
        input.PointerMove(finger);
      }
    }
    engine.Frame(dt);
    ++result.frames;
    result.simSeconds += dt;
    if (game->gameState == State::Win) break;
    if (answer != 0) {
      const bool revive = answer > 0;
      answer = 0;
      EventManager<GameSceneEvent, bool>::PostNotification(GameSceneEvent::Resurrect, nullptr, revive);
    }
    if (game->gameState == State::Over && (!options.revive || resultsShown)) break;
  }
  if (options.driver == Driver::Autoplay) input.PointerUp(finger);

  result.ok = true;
  result.state = game->gameState == State::Win ? "Win" : "Over";
  result.score = game->Score;
  result.totalScore = game->TotalScore;
  result.combo = game->Combo;
  result.maxCombo = game->maxCombo;
  result.stars = game->Star;
  result.coins = game->ExtraCoinNum;
  result.misses = game->missCount;
  result.fevers = game->feverCount;
  RunPanels::Reset();
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return result;
}

}  // namespace tempodash
