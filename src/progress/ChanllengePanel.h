#pragma once
// The daily challenge: today's song from the challenge manager with its
// cover, name and artist, the stars (or crowns) the player has on it, a
// preview of the song, a play button that starts it in endless mode (no
// energy needed), the song's leaderboard, and two one-time coin rewards for
// the song: "Got 3 stars" (20 coins), then "Got 3 crowns" (50 coins).
//
// The panel only reads the song's progress (the results panel records it)
// and pays each reward once: the collected flags live in the player's record.
#include <array>
#include <memory>
#include <string>

#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "ui/UIBase.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class ChanllengePanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/ChallengePanel";
  static constexpr float kSpinSpeed = 30.0f;  // degrees per second while the preview plays
  static void RegisterTemplate();

  engine::Ref<engine::GameObject> curSongPic, btnListenPlay, btnPlay, normalSkeleton, endlessSkeleton, normalKuang,
      endlessKuang, compeletIcon, rewardIcon, pauseIcon, listenIcon, musicSkeleton;
  engine::Ref<engine::Text> curSongNameText, curSongArtistText, achieveText, achieveDecText, getCoinText, gradeText;
  std::array<engine::Ref<engine::GameObject>, 3> gradeObj;
  std::array<std::string, 2> listenBtnSp;  // play, pause
  std::array<std::string, 2> gradeSp;  // lit: star, crown
  std::array<std::string, 2> gradeSpGray;  // unlit: star, crown
  std::array<std::string, 2> getAchiBtnSp;  // collect, done
  engine::Ref<engine::GameObject> getAchiBtn;  // the collect control
  engine::Ref<engine::GameObject> getAchiImage;  // covers the control while the song is below the threshold
  std::string deSongPic;
  engine::Ref<engine::AudioSource> audioSoure;
  engine::RoutineHandle listenct;
  std::shared_ptr<SongData> curSong;
  std::string delectSp;  // the cover sprite loaded from a file (freed when replaced)
  int achieveIdx = 0;
  std::array<int, 2> achieveCoins{20, 50};
  bool isPlay = false;

  void RefreshUI() override;
  void AndroidKeyBack() override { CloseClick(); }
  void OnHide(bool animation) override;
  void Update() override;
  void OnDestroy() override;

  void AchieveBtnClick();
  void PlayBtnClick();
  void PlayListenMusic();
  void StopMusic();
  void BtnRankClick();
  void CloseClick();
  // The song's stored level star (0 without a song).
  int LevelStar() const;

 private:
  void SongBlock();
  void AchieveBlock();
  void GradeBlock();
  void LoadPicture(const std::string& path, bool deleteBroken);
  void ShowPicture(const std::string& sprite);
  void ReleasePicture();
  engine::Routine EndTimer(float seconds);
  engine::RoutineHandle picturect_;
  float spin_ = 0.0f;
};

}  // namespace tempodash
