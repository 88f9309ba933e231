#pragma once
// The runs a player starts from the main view. The loading screen builds the
// game scene and hands it the song; this watches for that run, answers its
// revive question as the player decides, tells when it has ended, and turns
// the end card's two choices into the next step: the same song again through
// the loading screen, or back to the main scene. The window game owns one.
#include <string>

#include "engine/object/Ref.h"

#include "ui/UIType.h"

namespace tempodash {

class GameManager;

class MenuRun {
 public:
  MenuRun();
  ~MenuRun();
  MenuRun(const MenuRun&) = delete;
  MenuRun& operator=(const MenuRun&) = delete;

  // Call before each engine frame: notices a new run and delivers an answer.
  void BeforeFrame();
  // The live run, or null in the main scene and while a song loads.
  GameManager* game() const;
  bool AwaitingRevive() const { return game() && awaitingRevive_; }
  // Won, or crashed and given up (or crashed and waiting for an answer).
  bool Finished() const;
  // Whether the game's results screen took over the end (then no end card is drawn).
  bool ResultsShown() const { return resultsShown_; }
  void Answer(bool revive);
  // True once per run, when it has ended for good.
  bool TakeEnd();
  // Runs seen so far.
  int runs() const { return runs_; }
  // The end card's choices.
  void PlayAgain();
  void BackToMenu();
  // Takes the pause and restart actions (the player's bound keys, a pad's
  // buttons) for the live run until this is destroyed. Call once the launch
  // has made the engine's event system.
  void TakeRunKeys();

 private:
  void Attach(GameManager* game);
  // A weak handle: a new run's controller may live where the last one did.
  engine::Ref<GameManager> game_;
  int runs_ = 0;
  bool awaitingRevive_ = false;
  bool resultsShown_ = false;
  bool resultsAsked_ = false;  // the run asked for its results (shown or not)
  bool gaveUp_ = false;
  bool ended_ = false;
  bool leaving_ = false;  // a choice was made: the card goes until the next run or the menu
  int answer_ = 0;  // 1 revive, -1 give up
  uint64_t pauseKey_ = 0;
  uint64_t restartKey_ = 0;
};

}  // namespace tempodash
