#include "level/BattleSettlement.h"

#include <algorithm>
#include <cstdint>

#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "level/GameManager.h"
#include "level/ResultsSettlement.h"

namespace tempodash {

int BattleSettlement::SettledScore(int score, int carId) {
  return static_cast<int>(static_cast<int64_t>(score) *
                          (100 + ResultsSettlement::BonusPercent(GameManager::GetCarExtraScore(carId))) / 100);
}

int BattleSettlement::PrizeCoins(int place, int carId) {
  const int base = place == 0 ? 20 : place == 1 ? 10 : 0;
  return base * (100 + ResultsSettlement::BonusPercent(GameManager::GetCarExtraCoin(carId))) / 100;
}

BattleSettlement::Change BattleSettlement::Settle(std::vector<BattleUserData> seats, int runCoins,
                                                  const std::string& myId) {
  Change change;
  change.runCoins = runCoins;
  for (auto& seat : seats) seat.SetScore(SettledScore(seat.Score(), seat.CarId()));
  std::stable_sort(seats.begin(), seats.end(),
                   [](const BattleUserData& a, const BattleUserData& b) { return a.Score() > b.Score(); });
  for (size_t k = 0; k < seats.size(); ++k) {
    BattleUserData& seat = seats[k];
    seat.SetRank(static_cast<int>(k) + 1);
    const int prize = PrizeCoins(static_cast<int>(k), seat.CarId());
    change.prizes.push_back(prize);
    if (prize > 0) seat.SetIsWin(true);
    if (seat.Id() != myId) continue;
    change.myPlace = static_cast<int>(k);
    change.myScore = seat.Score();
    change.myPrize = prize;
  }
  change.placed = std::move(seats);
  return change;
}

void BattleSettlement::Apply(const Change& change) {
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + change.runCoins);
  if (change.myPlace < 0) return;
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddCompValueByType(TaskData::TaskType::SCORE, change.myScore);
  if (change.myPrize <= 0) return;
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + change.myPrize);
  PlayerLocalData::SetBattleGameNumWin(PlayerLocalData::BattleGameNumWin() + 1);
}

}  // namespace tempodash
