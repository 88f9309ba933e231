#pragma once
// The leaderboard of one song: the generated rivals of the roster (with the
// player's row once the results merged it), as a scrolling list of places, avatars, names and
// scores, the player's own row marked "You". Whoever opens it (a song row,
// the results, the challenge) shows UIType::RANK and hands it the song with
// InitData, or through ISongBoard when it does not know the panel's class.
//
// The template "UIPanel/RankPanel" is a tall dialog: heading and song name on
// top, the list filling the middle down to the bottom bar at any screen
// height, the bottom bar with the way back.
#include <array>
#include <memory>
#include <string>

#include "data/RankData.h"
#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "ui/ISongBoard.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class RankListView;

class RankPanel : public UIBase, public ISongBoard {
 public:
  static constexpr const char* kTemplate = "UIPanel/RankPanel";

  engine::Ref<engine::GameObject> myRankNode, facebookNode;
  engine::Ref<engine::GameObject> btnLeft, btnRight;
  engine::Ref<engine::Image> musicIcon;
  engine::Ref<engine::GameObject> personItems;
  engine::Ref<engine::Text> songNameText;
  engine::Ref<engine::Image> imageMode;
  std::array<std::string, 2> modeSp;
  engine::Ref<RankListView> rankListView;
  engine::Ref<engine::Image> myImageRank, myImageAvatar;
  engine::Ref<engine::Text> myRankText, myNameText, myScoreText;
  std::array<std::string, 3> imRankSp;
  std::string deAvatar;
  engine::Ref<engine::GameObject> scrollView, buttom;
  std::shared_ptr<SongData> curSong;
  int curRankType = 0;
  RankData myData;

  static void RegisterTemplate();

  // Fills the panel for `data`: its name, and its board from the top.
  void InitData(const std::shared_ptr<SongData>& data);
  void ShowSong(const std::shared_ptr<SongData>& song) override { InitData(song); }
  void ShowRankList(const std::string& diff);
  void CloseClick();
  void AndroidKeyBack() override { CloseClick(); }
};

}  // namespace tempodash
