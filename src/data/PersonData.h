#pragma once
// The person behind a leaderboard row, and the player's own data in the cloud
// save. Generated rivals have an empty userId; the player's row carries
// GameConfig::myLocalId. The avatar stays empty until a screen first shows
// the row and picks one.
#include <string>

namespace tempodash {

class PersonData {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string v) { name_ = std::move(v); }
  const std::string& Avatar() const { return avatar_; }
  void SetAvatar(std::string v) { avatar_ = std::move(v); }
  const std::string& UserId() const { return userId_; }
  void SetUserId(std::string v) { userId_ = std::move(v); }
  const std::string& OpenId() const { return openId_; }
  void SetOpenId(std::string v) { openId_ = std::move(v); }
  int Coin() const { return coin_; }
  void SetCoin(int v) { coin_ = v; }
  int Star() const { return star_; }
  void SetStar(int v) { star_ = v; }
  int Power() const { return power_; }
  void SetPower(int v) { power_ = v; }

 private:
  std::string name_;
  std::string avatar_;
  std::string userId_;
  std::string openId_;
  int coin_ = 0;
  int star_ = 0;
  int power_ = 0;
};

}  // namespace tempodash
