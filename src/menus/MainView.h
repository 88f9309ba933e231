#pragma once
// The home screen of the main scene: the selected car on its turntable, the
// player's coins, stars and energy, the song list area with its five tabs,
// the big play button for the next song of the normal order, and the buttons
// to the other screens. While it is on screen it plays the next song as home
// music and probes the network every 30 s (every 5 s after a failure),
// showing the connection notice when the third probe in a row starts after
// failures. It is not on the back stack: the back key on the bare main view
// opens the leave-the-game prompt (the panel manager does that).
//
// The song list itself is another screen's template ("UIPanel/SongListView"),
// put into the "SongListArea/scrollView" child when it exists; the view talks
// to it through songList, which that list wires when it is there.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
class Transform;
class UIAnimator;
}  // namespace engine

namespace tempodash {

class MainRoleTouch;

class MainView : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/MainView";
  static constexpr const char* kSongListTemplate = "UIPanel/SongListView";
  static constexpr float kTransition = 0.45f;  // the "battle" transition before the garage or matching opens
  static constexpr float kProbeEvery = 30.0f;  // seconds between connectivity probes while connected
  static constexpr float kProbeAfterFailure = 5.0f;
  static void RegisterTemplate();

  // What the view asks of the song list (set by the list when it is there).
  struct SongListHooks {
    std::function<void(int listType)> ReloadData;
    std::function<void()> RefreshItems;
    std::function<void()> StopAllItemListen;
  };
  SongListHooks songList;

  // Fields with behaviour.
  engine::Transform* carNode() const;
  engine::GameObject* scrollView() const { return scrollView_.Get(); }
  engine::GameObject* songListView() const { return songListView_.Get(); }
  engine::GameObject* newSP() const { return newSP_.Get(); }
  engine::GameObject* taskRedSP() const { return taskRedSP_.Get(); }
  engine::GameObject* dailyRedSP() const { return dailyRedSP_.Get(); }
  engine::GameObject* shopRedSP() const { return shopRedSP_.Get(); }
  engine::GameObject* coinObj() const { return coinObj_.Get(); }
  engine::GameObject* greenLine() const { return greenLine_.Get(); }
  engine::GameObject* moreGameRed() const { return moreGameRed_.Get(); }
  engine::GameObject* onlineBtn() const { return onlineBtn_.Get(); }
  engine::GameObject* songListBtn(int listType) const;
  engine::AudioSource* audioSoure() const { return audioSoure_.Get(); }
  engine::Text* lifeText() const { return lifeText_.Get(); }
  engine::Text* coinText() const { return coinText_.Get(); }
  engine::Text* starText() const { return starText_.Get(); }
  engine::Text* videoAddCoinText() const { return videoAddCoinText_.Get(); }
  engine::Text* timeText() const { return timeText_.Get(); }
  engine::Text* nextSongText() const { return nextSongText_.Get(); }
  engine::GameObject* carInstan() const { return carInstan_.Get(); }
  engine::UIAnimator* homeAnim() const { return homeAnim_.Get(); }
  // The touch area over the stage that turns the car: a drag turns it by hand, else it turns by itself.
  MainRoleTouch* mainRole() const { return mainRole_.Get(); }
  std::shared_ptr<engine::AudioClip> bgmClip;
  // The battle button's looks: [0] open, [1] locked.
  std::array<std::string, 2> onlineBtnSp{"UI/battleOpen", "UI/battleLocked"};

  int curSongType = 1;
  bool isInit = false;
  std::shared_ptr<SongData> nextSongData, lastSongData;
  int curCarID = 0;
  float passTime = 0.0f;
  float deltaNetworkCheckTime = 0.0f;
  int networkFailedTimes = 0;

  // Buttons.
  void PlayGameBtnClick();
  void NewSongBtnClick();
  void AllSongBtnClick();
  void HotSongBtnClick();
  void FavSongBtnClick();
  void MineSongBtnClick();
  void ShopBtnClick();
  void TaskBtnClick();
  void DailySongBtnClick();
  void BattleBtnClick();
  void SetBtnClick();
  void MoreGameBtnClick();
  void CoinVideoBtnClick();
  void LifeBtnClick();
  void CoinBtnClick();
  void AvatarBtnClick();

  void ShowSongList(int index);
  void RefreshView();
  void RefreshNextSong();
  void PlayMusic();
  void StopMusic();
  void ChangeCar(int id);
  void BattleAnimEnd();
  // Energy "Max"; coins and stars grouped by thousands.
  void RefreshText();

  void Start() override;
  void Update() override;
  void OnShow(bool animation) override;
  void OnHide(bool animation) override;
  void RefreshUI() override;

 private:
  void RegisterEvents();
  void RefreshBadges();
  // The more-games badge: the number of promoted apps not yet opened, hidden at none.
  void RefreshMoreGameRed();
  void Layout();
  void OnProbe(bool connected);
  void Later(float seconds, std::function<void()> action);
  // The turntable's touch area and the car on it, shown or hidden together.
  void ShowRole(bool show);

  engine::Ref<engine::GameObject> scrollView_, songListView_, newSP_, taskRedSP_, dailyRedSP_, shopRedSP_, coinObj_,
      greenLine_, moreGameRed_, buttom_, onlineBtn_, carInstan_, listArea_, sideBar_, avatar_, settings_;
  std::array<engine::Ref<engine::GameObject>, 5> songListBtn_;
  int importsSeen_ = 0;  // imports finished when the list was last filled
  engine::Ref<engine::UIAnimator> homeAnim_;
  engine::Ref<MainRoleTouch> mainRole_;
  engine::Ref<engine::AudioSource> audioSoure_;
  engine::Ref<engine::Text> lifeText_, coinText_, starText_, videoAddCoinText_, timeText_, nextSongText_;
  bool layoutTall_ = false;
  float layoutHeight_ = 0.0f;
  // Tall screens: canvas units kept for the car's band at the top and the play bar at the bottom.
  static constexpr float kTallCarBand = 560.0f;
  static constexpr float kTallPlayBar = 270.0f;
  bool laidOut_ = false;
};

}  // namespace tempodash
