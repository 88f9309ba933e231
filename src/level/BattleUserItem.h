#pragma once
// One score card of the battle strip. The player's card follows the run's
// score; an opponent's card gains 300, 150 or nothing at each judged note,
// with odds from one of three groups drawn when the card is filled, until its
// robot crashes.
#include <array>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class BattleUserData;

class BattleUserItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/BattleUserItem";
  static constexpr float kWidth = 150.0f;
  static void RegisterTemplate();

  int id = -1;
  BattleUserData* data = nullptr;
  std::string playerAvaBg;
  engine::Ref<engine::Text> userName, score;
  engine::Ref<engine::Image> avatar, background;
  engine::Ref<engine::GameObject> deathFlag;
  int starNum = 0, failOdds = 0, countDownIndex = 0;
  std::array<int, 3> checkGroup{0, 0, 0};
  static constexpr std::array<std::array<int, 3>, 3> checkNums{{{20, 60, 20}, {10, 70, 20}, {0, 70, 30}}};
  std::array<int, 3> countDownNums{0, 0, 0};

  void Awake() override;
  void InitData(int initId);
  // A note was judged: the card's score moves on.
  void RefreshScore();
  int Score() const;

 private:
  bool subscribed_ = false;
};

}  // namespace tempodash
