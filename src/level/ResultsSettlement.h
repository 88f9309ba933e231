#pragma once
// The rules that turn a finished run into permanent progress, apart from the
// results screen that shows them. `Settle` is a plain function of what the
// run produced and of the song's standing in the record before it: it says
// what changes (the score and coins with the driven car's bonus, the stars or
// crowns, the song's new level star and best score, the player's star total,
// the score, star and crown task credits, the step on the chest bar) and the
// figures a player reads off a run (misses, best combo, accuracy, the margin
// over the previous best). `Apply` writes such a change to the record once;
// the results screen calls it for each run it credits and never again for
// the same run. A practice run settles to a change that credits nothing.
//
// The best score is read and written through one record, the `best`
// parameter of `StandingOf` and `Apply`: the song today.
#include <optional>

namespace tempodash {

class GameManager;
class SongData;

class ResultsSettlement {
 public:
  // What the run produced, before any bonus.
  struct Outcome {
    int score = 0;
    int stars = 0;  // stars and star notes passed (S)
    int coins = 0;
    int carId = 1;
    int misses = 0;
    int maxCombo = 0;
    int caught = 0;  // notes caught
    int notes = 0;  // notes the run had to catch
    bool practice = false;
  };

  // The song and the player's record as they stood before the run.
  struct Standing {
    int bestScore = 0;
    int levelStar = 0;  // the song's stored stars or crowns (L)
    bool dailySong = false;  // a daily challenge song raises no star total
    int finishedSongs = 0;  // three-star results on the chest bar so far
  };

  // What a run's star count S makes of a song stored at level star L.
  struct StarOutcome {
    bool crown = false;  // the crown mode icon
    int shown = 0;  // stars or crowns lit one by one (D)
    int levelStar = 0;  // the song's new level star (T)
  };

  struct Change {
    bool credited = false;  // false for a practice run: nothing below is written
    int score = 0;  // with the car's score bonus
    int scoreBonusPercent = 0;
    int coins = 0;  // with the car's coin bonus, added to the purse
    int coinBonusPercent = 0;
    StarOutcome stars;
    bool levelStarRaised = false;
    int starTotalGain = 0;  // added to the player's star total
    bool newBest = false;
    int previousBest = 0;
    int bestMargin = 0;  // score - previousBest for a new best over an earlier one, else 0
    int scoreTask = 0, starTask = 0, crownTask = 0;
    bool chestStep = false;  // three lit: the song goes on the chest bar
    int chestFill = 0;  // quarters of the bar filled after the step (1..4)
    bool chestOpened = false;  // the fourth quarter: a chest is won
    int misses = 0;
    int maxCombo = 0;
    std::optional<int> accuracyTenths;  // caught / notes in tenths of a per cent; none without notes
  };

  static Outcome OutcomeOf(const GameManager& run);
  static Standing StandingOf(const SongData& best);
  static Change Settle(const Outcome& run, const Standing& before);
  // Writes a credited change: the task credits, the best score (and the run's
  // ghost) and level star on `best`, the star total, the coins, the cloud
  // result and the chest bar. Does nothing for a change that credits nothing.
  static void Apply(const Change& change, SongData& best);

  static StarOutcome StarsFor(int runStars, int levelStar);
  // trunc((1 + bonus) x value), in whole per cent so that 20% of 17 is exactly 3.4.
  static int WithBonus(int value, float bonus);
  static int BonusPercent(float bonus);
};

}  // namespace tempodash
