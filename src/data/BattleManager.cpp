/*
 * Keeps the battle seats and prepares them for each match. Match decides seat by seat whether the
 * occupant stays, fills the seats left with an empty id, and then resets the per-battle results of
 * all of them. OnInit must have sized the list first, because Match indexes it without a check.
 */
#include "data/BattleManager.h"

#include "core/GameConfig.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace tempodash {

void BattleManager::OnInit() {
  userList_.assign(kSeats, BattleUserData());
  engine::Log::Debug("BattleManager: 4 seats ready");
}

std::string BattleManager::RandomName() const { return RankManager::Instance()->RandomUserName(); }

void BattleManager::RandomAvatar(int index) {
  if (index < 0 || index >= static_cast<int>(userList_.size())) return;
  BattleUserData& seat = userList_[static_cast<size_t>(index)];
  // Cleared first, so that the early return below leaves no picture from an earlier opponent.
  seat.SetAvatar(std::nullopt);
  if (engine::Random::Range(0, 100) < 40) {
    engine::Log::Debug("BattleManager: seat " + std::to_string(index) + " keeps the default avatar");
    return;
  }
  const std::string name =
      std::string(kAvatarFolder) + kAvatarPrefix + std::to_string(engine::Random::Range(500, 1000));
  // A picture not shipped with the game still names the avatar; the screens fall back to the default one.
  std::optional<engine::Sprite> sprite = engine::Sprites::Find(name);
  // The placeholder sprite carries only the name, which keeps the random choice even without a
  // picture.
  if (!sprite) {
    sprite = engine::Sprite{};
    sprite->name = name;
  }
  seat.SetAvatar(std::move(sprite));
}

void BattleManager::Match(bool again) {
  const int wins = PlayerLocalData::BattleGameNumWin();
  const std::vector<int> themes = PlayerLocalData::GetSelectThemes();
  const int playerCar = themes.empty() ? 1 : themes.front();
  for (int k = 0; k < kSeats; ++k) {
    BattleUserData& seat = userList_[static_cast<size_t>(k)];
    // Clearing empties the id, which is what triggers the refill below. The player's seat is
    // exempt; an opponent stays only when a rematch is asked for and its IsAgain flag is set,
    // keeping its name, avatar, win rate and car.
    if (seat.Id() != GameConfig::myLocalId && (!again || !seat.IsAgain())) seat.Clear();
    if (seat.Id().empty()) {
      if (k == 0) {
        seat.SetUserName("You");
        seat.SetId(GameConfig::myLocalId);
      } else {
        seat.SetUserName(RandomName());
        RandomAvatar(k);
        seat.SetId(std::to_string(k));
        seat.SetWinRate(wins + engine::Random::Range(1, 100));
        seat.SetCarId(engine::Random::Range(1, 13));
      }
      seat.SetCountry("");
    }
    // The player's seat follows the record and the current car, in a rematch too.
    if (k == 0) {
      seat.SetWinRate(wins);
      seat.SetCarId(playerCar);
    }
    seat.SetScore(0);
    seat.SetRank(0);
    seat.SetIsWin(false);
    seat.SetIsDeath(false);
    // Consent lasts for one rematch: it was read above and has to be given again after the next
    // battle.
    seat.SetIsAgain(false);
  }
}

}  // namespace tempodash
