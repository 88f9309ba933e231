#pragma once
// One run of one song, stepped by its owner: builds the game scene, reads the
// level, raises GamePlay with the given clip, makes the first drag, and then,
// before each engine frame, lets the optional bot steer (through drag events
// on the game view, as a finger would) and answers the run's revive request.
// The headless runner, the screenshot command and the desktop game share it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/JsonText.h"
#include "data/SongData.h"
#include "ui/UIType.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace tempodash {

class Autopilot;
class GameManager;

class RunSession {
 public:
  enum class Driver { Idle, Autoplay };
  // What to say when the run asks for its revive panel.
  enum class ReviveAnswer { GiveUp, Revive, Ask };

  struct Options {
    std::string song;  // empty: the first built-in song
    Driver driver = Driver::Idle;
    ReviveAnswer revive = ReviveAnswer::GiveUp;
    uint64_t seed = 1;
    // Make the first drag at once (false: the player's own drag starts the run).
    bool autoStart = true;
    // A level given as documents instead of a built-in song (content checks):
    // both set, with the song's length; `song` then only names it. The run
    // uses car 1 in its factory paint and never touches the player's record.
    const Json* notes = nullptr;
    const Json* terrain = nullptr;
    int endMs = 0;
    // False where nothing will draw the run (headless runs, level checks): its
    // effects then neither play nor emit, which no game rule depends on.
    bool drawn = true;
    // Let the game's own screens answer the run (the revive panel, then the
    // results panel, which credits the run to the player's record). Off, the
    // session answers the revive request itself and no screen opens.
    bool screens = false;
    // The song's level to play: normal, or easy or hard made from it.
    LevelDifficulty difficulty = LevelDifficulty::Normal;
  };

  RunSession();
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // Needs a running engine. `clip` null: a silent clip of the song's length.
  // False with `error` set when the song cannot make a run.
  bool Start(const Options& options, std::shared_ptr<engine::AudioClip> clip, std::string& error);
  // Call before each Engine::Frame.
  void BeforeFrame();
  // True once the run is won, or crashed and given up (or crashed and waiting
  // for an answer, with ReviveAnswer::Ask).
  bool Finished() const;
  bool AwaitingRevive() const { return awaitingRevive_; }
  bool ResultsShown() const { return resultsShown_; }
  // Answers a revive request that ReviveAnswer::Ask left open.
  void Answer(bool revive);
  void ReleaseFinger();

  GameManager& game() const { return *game_; }
  const SongData& song() const { return song_; }
  // The chosen song's record from the built-in list; a level without one (a
  // hand-made level) lasts until two seconds after its last note.
  static SongData FindSong(const std::string& name, const GameManager& game);
  // The song's music: the built-in clip, else the audio it was stored with in
  // the data folder (a downloaded or imported song); null when it has none.
  static std::shared_ptr<engine::AudioClip> SongClip(const std::string& name);
  // The game view's drag surface of the loaded game scene.
  static engine::GameObject* DragSurface();

 private:
  Options options_;
  GameManager* game_ = nullptr;
  SongData song_;
  std::unique_ptr<Autopilot> bot_;
  glm::vec2 finger_{0.0f};
  bool fingerDown_ = false;
  int answer_ = 0;  // 1 revive, -1 give up
  bool awaitingRevive_ = false;
  bool resultsShown_ = false;
};

}  // namespace tempodash
