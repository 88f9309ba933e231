#pragma once
// The battle's results. Opening it settles the battle at once through
// `BattleSettlement` (bonused scores, places, prizes; the player's share goes
// to the record, with a battle win) and shows the seats in their places.
// Then a six-second window for a rematch runs; a player who agreed starts it
// when the window closes. A new match or the way home is open at any time.
//
// One run is settled once: showing the panel again for the same run (back from
// another screen) neither pays the coins nor counts the win a second time.
#include <string>
#include <vector>

#include "data/BattleUserData.h"
#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class BattleEndPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/BattleEndPanel";
  static constexpr float kAgainTime = 6.0f;
  static void RegisterTemplate();

  std::vector<engine::Ref<engine::GameObject>> persons;
  engine::Ref<engine::Text> updateText, songText, againTipText;
  std::string deSp;
  engine::Ref<engine::Image> songIcon;
  std::vector<engine::Ref<engine::GameObject>> settlementObjs;
  engine::Ref<engine::Button> againBtn;
  std::vector<BattleUserData> userList;
  BattleUserData* myUserData = nullptr;
  int addScoreNum = 10;
  float againTime = kAgainTime;
  SongData curSong;
  bool isSettlement = false;
  bool isTimeEnd = false;

  void RefreshUI() override;
  void Update() override;
  void AndroidKeyBack() override { CloseClick(); }
  void SetPersonData();
  void ShowChat();
  void GameSettlement();
  void AgainClick();
  void MatchClick();
  void CloseClick();
  void AutoAgainPlay();

 private:
  void SetAgainColor(bool grey);
  void FindMe();
  // The run last settled here (its controller), so a second showing pays nothing.
  engine::Ref<engine::GameObject> settledRun_;
  bool paid_ = false;
  int runCoins_ = 0;  // the coins the player picked up in the run being shown
  bool leaving_ = false;
};

}  // namespace tempodash
