#pragma once
// The rules that settle a battle, apart from the battle results screen. Each
// seat's score takes its car's score bonus, the seats are placed by settled
// score (equal scores keep their seat order, so a draw goes to the earlier
// seat) and the first two places win coins with their car's coin bonus.
// `Settle` is a plain function of the seats and the player's run coins;
// `Apply` pays the player's share into the record: the run's coins, the
// score task, and for a prize the prize coins and a battle win. The results
// screen applies a battle once and never again for the same run.
#include <cstddef>
#include <string>
#include <vector>

#include "data/BattleUserData.h"

namespace tempodash {

class BattleSettlement {
 public:
  struct Change {
    std::vector<BattleUserData> placed;  // settled scores, by place; ranks set, winners marked
    std::vector<int> prizes;  // coins won, by place
    int myPlace = -1;  // the player's place; -1 when the player has no seat
    int myScore = 0;  // the player's settled score
    int myPrize = 0;  // the player's prize coins
    int runCoins = 0;  // the coins the player picked up in the run
  };

  // Whole part of score x (1 + the car's score bonus), in exact percent.
  static int SettledScore(int score, int carId);
  // Coins won by place 0 (20) and place 1 (10) with the car's coin bonus; 0 for the others.
  static int PrizeCoins(int place, int carId);

  // The order of places for these scores: highest first, equal scores in the order given.
  // The live ranking strip keeps its cards in this order too.
  static std::vector<size_t> Places(const std::vector<int>& scores);

  static Change Settle(std::vector<BattleUserData> seats, int runCoins, const std::string& myId);
  static void Apply(const Change& change);
};

}  // namespace tempodash
