#pragma once
// One row of the song list: the song's round cover, name, new/hot badge and
// star grade, a favourite toggle kept in the player's record, a leaderboard
// button, a play button that opens the level download panel, and a preview
// button that plays a short audition of the song (built in, else a device
// copy, else downloaded on first use), and a difficulty chip (easy, normal,
// hard) whose choice the row's grade, play button and leaderboard follow and
// the player's record keeps per song. A row bound to a cross-promotion entry
// shows the promoted-app tile instead.
//
// Rows are made by the list (SongListView) and re-bound as it scrolls;
// binding always stops the row's preview. At most one preview plays in the
// list, and the main view's music pauses while it does.
#include <array>
#include <memory>
#include <string>

#include "data/SongData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class SongListView;
class UIBase;

class SongItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/SongItem";
  static constexpr float kSpinSpeed = 30.0f;  // degrees per second while the preview plays
  static constexpr int kNameSize = 32;
  static constexpr int kNameMinSize = 26;

  engine::Ref<engine::GameObject> btnListenPlay;
  engine::Ref<engine::AudioSource> audioSoure;
  engine::Ref<engine::GameObject> songPic;
  engine::Ref<engine::GameObject> btnPlay;
  std::array<engine::Ref<engine::GameObject>, 3> gradeObj;
  engine::Ref<engine::GameObject> jiaoBiaoNew, jiaoBiaoHot;
  engine::Ref<engine::GameObject> textSinger;
  engine::Ref<engine::GameObject> favBtn, rankBtn, practiceBtn, difficultyBtn;
  engine::Ref<engine::GameObject> starUnlock;
  engine::Ref<engine::GameObject> pauseIcon;
  engine::Ref<engine::GameObject> songItemNode, adItemNode;
  engine::Ref<engine::Text> songNameText;
  std::array<std::string, 4> gradeSp;
  std::array<std::string, 2> favSp;
  std::array<std::string, 4> unlockTypeSp, btnTypeSp;
  std::array<std::string, 2> listenBtnSp;
  std::string deSongPic;

  engine::Ref<SongListView> songView;
  int idx = 0;
  std::shared_ptr<SongData> curSong;
  engine::RoutineHandle listenct;
  std::string delectSp;  // the picture sprite loaded last from a file (freed when replaced)
  bool isPlay = false;

  void InitData(const std::shared_ptr<SongData>& data, int index);
  void RefreshData() { PlayBtnRefresh(); }
  void PlayBtnRefresh();
  void BtnPlayClick();
  void BtnPracticeClick();
  // Easy, normal, hard, easy ...: the next difficulty for this song.
  void BtnDifficultyClick();
  // The chip's text for a difficulty ("EASY", "NORMAL", "HARD").
  static std::string DifficultyLabel(LevelDifficulty difficulty);
  void BtnFavClick();
  void BtnRankClick();
  void PlayMusic();
  void StopMusic();

  // The device file of the song's preview ("" for a name that must not reach
  // a path); its cover's is SongListArt::CoverFile.
  static std::string AuditionPath(const SongData& song);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Into the song's run through the loading screen.
  void OpenLevel();
  void LoadPicture(const std::string& path, bool deleteBroken);
  void ShowPicture(const std::string& sprite);
  void PlayClip(std::shared_ptr<engine::AudioClip> clip);
  void StartEndTimer(float seconds);
  engine::Routine EndTimer(float seconds);
  void ReleasePicture();
  bool volumeSet_ = false;
  float spin_ = 0.0f;  // the cover's turn, degrees
};

}  // namespace tempodash
