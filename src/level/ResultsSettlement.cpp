/*
 * Turns a finished run into a set of changes, then writes them to the player's record. OutcomeOf
 * and StandingOf copy plain numbers out of the run and the record, Settle computes from those
 * copies and the car's bonus rates, and Apply does the writing. The standing has to be read before
 * Apply, which overwrites what it reports. Apply adds to totals, so a second call with the same
 * change would pay out again.
 */
#include "level/ResultsSettlement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/CloudAccount.h"
#include "data/PlayerLocalData.h"
#include "data/SongData.h"
#include "data/TaskManager.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/GhostRun.h"
#include "level/NoteType.h"

namespace tempodash {

using Type = TaskData::TaskType;

int ResultsSettlement::BonusPercent(float bonus) { return static_cast<int>(std::lround(bonus * 100.0f)); }

// The product is taken in 64 bits and cut back to the int range, so a large value cannot wrap.
// Division drops the fraction: 33 with a bonus of 0.15 is 33 x 115 / 100 = 37.
int ResultsSettlement::WithBonus(int value, float bonus) {
  const int64_t scaled = static_cast<int64_t>(value) * (100 + BonusPercent(bonus)) / 100;
  return static_cast<int>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

// From four stars on, every three make a step q: 7 gives q = 2, one crown lit and level star 4; 12
// gives q = 4, three lit and level star 6, the cap.
ResultsSettlement::StarOutcome ResultsSettlement::StarsFor(int runStars, int levelStar) {
  if (runStars < 4) {
    const int s = std::max(runStars, 0);
    return {false, s, s};
  }
  const int q = runStars / 3;
  int shown = q < 5 ? q - 1 : 3;
  if (shown == 0 && levelStar <= 3) shown = 3;
  return {true, shown, std::min(q + 2, 6)};
}

ResultsSettlement::Outcome ResultsSettlement::OutcomeOf(const GameManager& run) {
  Outcome out;
  out.score = run.Score;
  out.stars = run.Star;
  out.coins = run.ExtraCoinNum;
  out.carId = run.carControler ? run.carControler->CarID : 1;
  out.misses = run.missCount;
  out.maxCombo = run.maxCombo;
  out.caught = run.caughtCount;
  out.practice = run.practice.on;
  // A practice run's judgement starts at its section: the notes before it were never to catch.
  const double fromMs = run.practice.on ? run.practice.from * 1000.0 : -1.0;
  for (const NoteData& note : run.NoteDataList)
    if (note.Type == static_cast<int32_t>(NoteType::Normal) && note.Time >= fromMs) ++out.notes;
  return out;
}

ResultsSettlement::Standing ResultsSettlement::StandingOf(const SongData& best) {
  Standing standing;
  standing.bestScore = best.LevelScore();
  standing.levelStar = best.LevelStar();
  standing.dailySong = best.isDailySong;
  standing.finishedSongs = static_cast<int>(PlayerLocalData::PlayerFinishSong().size());
  return standing;
}

ResultsSettlement::Change ResultsSettlement::Settle(const Outcome& run, const Standing& before) {
  Change change;
  const float coinBonus = GameManager::GetCarExtraCoin(run.carId);
  const float scoreBonus = GameManager::GetCarExtraScore(run.carId);
  change.coinBonusPercent = BonusPercent(coinBonus);
  change.scoreBonusPercent = BonusPercent(scoreBonus);
  change.coins = WithBonus(run.coins, coinBonus);
  change.score = WithBonus(run.score, scoreBonus);
  change.previousBest = before.bestScore;
  change.misses = run.misses;
  change.maxCombo = run.maxCombo;
  // 45 caught of 48 gives 45000 / 48 = 937, that is 93.7%.
  if (run.notes > 0)
    change.accuracyTenths =
        static_cast<int>(static_cast<int64_t>(std::clamp(run.caught, 0, run.notes)) * 1000 / run.notes);
  // Returning before credited is set keeps Apply from writing anything; the score and the figures
  // above stay filled in.
  if (run.practice) {
    change.coins = 0;
    return change;
  }
  change.credited = true;

  const int S = run.stars;
  const int L = before.levelStar;
  change.scoreTask = change.score;
  if (L <= 2 && S >= 12) {
    change.starTask = 1;
    change.crownTask = 1;
  } else if (L <= 2 && S >= 3) {
    change.starTask = 1;
  } else if (L >= 3 && L <= 5 && S >= 12) {
    change.crownTask = 1;
  }

  change.stars = StarsFor(S, L);
  change.newBest = change.score > before.bestScore;
  if (change.newBest && before.bestScore > 0) change.bestMargin = change.score - before.bestScore;
  change.levelStarRaised = change.stars.levelStar > L;
  // Crown levels above 3 add nothing to the star total: going from 2 to 5 gains 3 - 2 = 1, from 3
  // to 6 gains 0.
  if (change.levelStarRaised && !before.dailySong)
    change.starTotalGain = std::min(change.stars.levelStar, 3) - std::min(L, 3);

  change.chestStep = change.stars.shown >= 3;
  if (change.chestStep) {
    // finishedSongs does not include this run, hence the + 1: 3 before gives 4 % 4 = 0, which
    // opens the chest and shows a fill of 4; 5 before gives a fill of 2.
    const int quarter = (before.finishedSongs + 1) % 4;
    change.chestOpened = quarter == 0;
    change.chestFill = change.chestOpened ? 4 : quarter;
  }
  return change;
}

void ResultsSettlement::Apply(const Change& change, SongData& best) {
  if (!change.credited) return;
  if (TaskManager* tasks = TaskManager::Instance()) {
    tasks->AddCompValueByType(Type::SCORE, change.scoreTask);
    if (change.starTask) tasks->AddCompValueByType(Type::STAR, change.starTask);
    if (change.crownTask) tasks->AddCompValueByType(Type::CROWN, change.crownTask);
  }
  if (change.newBest) {
    best.SetLevelScore(change.score);
    GhostRun::SaveBest(best);
  }
  if (change.levelStarRaised) {
    if (change.starTotalGain != 0) PlayerLocalData::SetPlayerStar(PlayerLocalData::PlayerStar() + change.starTotalGain);
    best.SetLevelStar(change.stars.levelStar);
  }
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + change.coins);
  if (CloudAccount* cloud = CloudAccount::Existing()) cloud->AfterResult(best, change.score);
  if (change.chestStep) {
    std::vector<int> finished = PlayerLocalData::PlayerFinishSong();
    finished.push_back(best.LevelID());
    PlayerLocalData::SetPlayerFinishSong(std::move(finished));
    if (change.chestOpened) PlayerLocalData::SetPlayerFinishBoxCount(PlayerLocalData::PlayerFinishBoxCount() + 1);
  }
}

}  // namespace tempodash
