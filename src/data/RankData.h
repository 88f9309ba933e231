#pragma once
// One leaderboard row: who and how many points. The person is created with
// the row and travels with it when the board is sorted.
#include "data/PersonData.h"

namespace tempodash {

class RankData {
 public:
  RankData() = default;
  RankData(PersonData person, int score) : person_(std::move(person)), score_(score) {}

  // Mutable: a screen fills in the avatar the first time it shows the row.
  PersonData& Person() { return person_; }
  const PersonData& Person() const { return person_; }
  void SetPerson(PersonData v) { person_ = std::move(v); }
  int Score() const { return score_; }
  void SetScore(int v) { score_ = v; }

 private:
  PersonData person_;
  int score_ = 0;
};

}  // namespace tempodash
