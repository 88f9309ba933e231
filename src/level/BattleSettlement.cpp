/*
 * Turns raw battle scores into places and prizes, then pays the player's part. Settle works on its
 * own copy of the seats and returns a Change without touching the saved record; Apply alone writes
 * to it. Bonuses are whole percents, and integer division drops the fraction.
 */
#include "level/BattleSettlement.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "level/GameManager.h"
#include "level/ResultsSettlement.h"

namespace tempodash {

int BattleSettlement::SettledScore(int score, int carId) {
  // The product needs 64 bits: 30,000,000 x 110 is 3.3 billion, past the range of int.
  return static_cast<int>(static_cast<int64_t>(score) *
                          (100 + ResultsSettlement::BonusPercent(GameManager::GetCarExtraScore(carId))) / 100);
}

int BattleSettlement::PrizeCoins(int place, int carId) {
  const int base = place == 0 ? 20 : place == 1 ? 10 : 0;
  // With a 15 percent bonus, first place gets 20 x 115 / 100 = 23 and second gets 11, cut down
  // from 11.5.
  return base * (100 + ResultsSettlement::BonusPercent(GameManager::GetCarExtraCoin(carId))) / 100;
}

std::vector<size_t> BattleSettlement::Places(const std::vector<int>& scores) {
  std::vector<size_t> order(scores.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts seat indexes, not scores: {300, 500, 300} gives {1, 0, 2}. The comparison must stay
  // strict, as the sort requires.
  std::stable_sort(order.begin(), order.end(), [&scores](size_t a, size_t b) { return scores[a] > scores[b]; });
  return order;
}

BattleSettlement::Change BattleSettlement::Settle(std::vector<BattleUserData> seats, int runCoins,
                                                  const std::string& myId) {
  Change change;
  change.runCoins = runCoins;
  std::vector<int> scores;
  for (const auto& seat : seats) scores.push_back(SettledScore(seat.Score(), seat.CarId()));
  for (size_t index : Places(scores)) {
    // Each index comes up once, so no seat is moved from twice; scores still goes by the old seat
    // index.
    BattleUserData& seat = change.placed.emplace_back(std::move(seats[index]));
    seat.SetScore(scores[index]);
  }
  for (size_t k = 0; k < change.placed.size(); ++k) {
    BattleUserData& seat = change.placed[k];
    seat.SetRank(static_cast<int>(k) + 1);
    const int prize = PrizeCoins(static_cast<int>(k), seat.CarId());
    change.prizes.push_back(prize);
    if (prize > 0) seat.SetIsWin(true);
    if (seat.Id() != myId) continue;
    change.myPlace = static_cast<int>(k);
    change.myScore = seat.Score();
    change.myPrize = prize;
  }
  return change;
}

void BattleSettlement::Apply(const Change& change) {
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + change.runCoins);
  // Without a seat the player still keeps the run's coins, but gets no task progress or prize.
  if (change.myPlace < 0) return;
  if (TaskManager* tasks = TaskManager::Instance())
    tasks->AddCompValueByType(TaskData::TaskType::SCORE, change.myScore);
  if (change.myPrize <= 0) return;
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + change.myPrize);
  PlayerLocalData::SetBattleGameNumWin(PlayerLocalData::BattleGameNumWin() + 1);
}

}  // namespace tempodash
