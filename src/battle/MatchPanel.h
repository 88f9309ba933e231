#pragma once
// The matching screen of a battle. The four seats fill one after another over
// five to ten seconds (the player first, the last opponent exactly when the
// matching ends), half a second later the battle's song is drawn, shown for
// two seconds, and a second and a half after that the level download starts
// in the battle mode.
#include <string>
#include <vector>

#include "data/BattleUserData.h"
#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "level/CarScriptable.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class MatchPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/MatchPanel";
  static void RegisterTemplate();

  // When each seat is revealed, for a matching that takes `matchSucesTime` seconds.
  static std::vector<float> RevealTimes(float matchSucesTime);
  // The drawn song's position in a list of `count` unlocked songs: never the first.
  static int DrawSongIndex(int count);

  CarScriptable carScriptable;
  std::vector<engine::Ref<engine::GameObject>> persons;
  std::vector<engine::Ref<engine::GameObject>> cars;
  engine::Ref<engine::GameObject> songSkeleton, matchSkeleton, vsSkeleton, songNameBg;
  engine::Ref<engine::Image> songIcon;
  engine::Ref<engine::Text> timeText, songText;
  std::string deAvatar;
  float matchTime = 0.0f;
  float matchSucesTime = 0.0f;
  bool isTimeEnd = false;
  bool gameBegin = false;
  bool isSelectSong = false;
  int aimLoopNum = 0;
  std::vector<BattleUserData>* userList = nullptr;
  SongData curSong;

  void RefreshUI() override;
  void Update() override;
  void InitData(const SongData& data) { curSong = data; }
  void ChangeCar(engine::GameObject* carNode, int id, int index);
  // The seat's car model where a renderer draws it, else its flat icon.
  static void ShowModelOrIcon(engine::GameObject* carNode);
  // Seats revealed so far in this matching.
  int Revealed() const { return revealed_; }

 private:
  void RevealSeat(int k);
  void DrawSong();
  void StartBattle();
  std::vector<float> reveal_;
  int revealed_ = 0;
  int opening_ = 0;
};

}  // namespace tempodash
