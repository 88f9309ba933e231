#pragma once
// One seat of a battle: the player (id "8888", name "You") or a robot
// opponent (ids "1" to "3"); an empty id is a free seat. The match set-up
// fills it, the battle screens show it. No avatar means the default picture,
// no paint means the car's own look.
#include <optional>
#include <string>

#include "data/PaintPath.h"
#include "engine/ui/Sprite.h"

namespace tempodash {

class BattleUserData {
 public:
  const std::optional<engine::Sprite>& Avatar() const { return avatar_; }
  void SetAvatar(std::optional<engine::Sprite> v) { avatar_ = std::move(v); }
  const std::string& UserName() const { return userName_; }
  void SetUserName(std::string v) { userName_ = std::move(v); }
  const std::string& Id() const { return id_; }
  void SetId(std::string v) { id_ = std::move(v); }
  const std::string& Country() const { return country_; }
  void SetCountry(std::string v) { country_ = std::move(v); }
  bool IsDeath() const { return isDeath_; }
  void SetIsDeath(bool v) { isDeath_ = v; }
  bool IsAgain() const { return isAgain_; }
  void SetIsAgain(bool v) { isAgain_ = v; }
  bool IsWin() const { return isWin_; }
  void SetIsWin(bool v) { isWin_ = v; }
  int Score() const { return score_; }
  void SetScore(int v) { score_ = v; }
  int Rank() const { return rank_; }
  void SetRank(int v) { rank_ = v; }
  int WinRate() const { return winRate_; }
  void SetWinRate(int v) { winRate_ = v; }
  int CarId() const { return carId_; }
  void SetCarId(int v) { carId_ = v; }
  const std::optional<PaintPath>& Paint() const { return paint_; }
  void SetPaint(std::optional<PaintPath> v) { paint_ = std::move(v); }

  // Back to a free seat: no avatar picture, no paint, empty texts, zeros.
  void Clear();

 private:
  std::optional<engine::Sprite> avatar_;
  std::string userName_;
  std::string id_;
  std::string country_;
  bool isDeath_ = false;
  bool isAgain_ = false;
  bool isWin_ = false;
  int score_ = 0;
  int rank_ = 0;
  int winRate_ = 0;
  int carId_ = 0;
  std::optional<PaintPath> paint_;
};

}  // namespace tempodash
