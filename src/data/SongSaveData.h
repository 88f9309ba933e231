#pragma once
// One unlocked song in the cloud save: the player's best stars and score on
// the level and the favourite mark.
#include "core/JsonText.h"

namespace tempodash {

class SongSaveData {
 public:
  int id = 0;  // the level id
  int star = 0;
  int score = 0;
  bool unlock = true;
  bool fav = false;

  Json ToJson() const;
  // Throws nlohmann's json errors on a missing member or a value of the wrong
  // kind, and std::out_of_range on a number beyond int.
  static SongSaveData FromJson(const Json& json);
};

}  // namespace tempodash
