#pragma once
// The loading screen between choosing a song and playing it: it makes sure
// the song's audio, note file and terrain file are at hand (built in, on the
// device, or downloaded), then loads the game scene and hands the run its
// song. Callers show it through the panel manager and call InitData.
//
// While preparing it turns a dial (fill 0..1, needle from +100 to -100
// degrees) that never goes back, cycles "Loading." to "Loading...", offers
// the close button after 5 s, gives up after 60 s, and on any failure shows
// the retry and close buttons. The game scene loads once all four readiness
// flags are set and at least 1.5 s have passed, so the screen never flickers.
// The panel lives on the panel manager's persistent canvas, so it survives
// the change to the game scene and a restart can show it there again.
#include <array>
#include <memory>
#include <string>

#include "data/SongData.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class AsyncOperation;
class AudioClip;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class DownLoadPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/DownLoadPanel";
  static constexpr float kMinWait = 1.5f;  // seconds before the game scene may load
  static constexpr float kGiveUp = 60.0f;  // seconds of preparing before it counts as failed
  static constexpr float kShowClose = 5.0f;  // seconds before the close button appears
  static constexpr float kNeedleEmpty = 100.0f;  // needle angles, degrees
  static constexpr float kNeedleFull = -100.0f;
  static constexpr const char* kFailText = "Failed to loading,\n please check the network.";
  static void RegisterTemplate();

  // Starts preparing `song`; `difficulty` is the run's mode text ("normal",
  // "endless", "online").
  void InitData(const SongData& song, const std::string& difficulty);

  const SongData& curSong() const { return curSong_; }
  const std::string& songDifficulty() const { return songDifficulty_; }

  // The dial full: the start panel shows the panel as a finished loading screen.
  void showAnim();
  // The retry button: ignored while a preparation runs.
  void Redownload();
  // The close button: back to the main view (loading the main scene first from the game scene).
  void CloseClick();
  bool IsCanEnterGame() const;
  void StartGame();
  void GoToGameScene(const std::string& scene, int mode);
  void GoToMain(const std::string& scene, int mode);
  void DownLoadFail();
  // The note file's base name: the song's name + "-hard".
  static std::string GetLvFileName(const SongData& songData);

  // Widgets.
  engine::Text* progressText() const { return progressText_.Get(); }
  engine::Text* tipText() const { return tipText_.Get(); }
  engine::Text* loadingText() const { return loadingText_.Get(); }
  engine::GameObject* btnDown() const { return btnDown_.Get(); }
  engine::GameObject* closeBtn() const { return closeBtn_.Get(); }
  engine::GameObject* musicImRoot() const { return musicImRoot_.Get(); }
  engine::Image* imProgress() const { return imProgress_.Get(); }
  engine::Image* imPointer() const { return imPointer_.Get(); }
  engine::GameObject* mainRole() const { return mainRole_.Get(); }
  // The needle's z rotation in degrees (+100 empty, -100 full).
  float NeedleAngle() const;

  bool isDownload = false;
  bool isStartGame = false;
  std::shared_ptr<engine::AudioClip> audioClip;
  float imgTime = 0.0f;
  float scaleTime = 0.0f;
  float textTime = 0.0f;
  float waitTime = 0.0f;
  float progress = 0.0f;
  float randWait = 0.0f;
  bool downMusicFinish = false;
  bool downJsonFinish = false;
  bool loadAudioFinish = false;
  bool downTerrainFinish = false;
  std::array<std::string, 2> tips{"Do your best to collect every note.", "Avoid every obstacle."};

  void Awake() override;
  void Update() override;
  void RefreshUI() override;
  void AndroidKeyBack() override {}

 private:
  void DownloadMusic();
  void DownloadLevelFile(bool notes);
  void LoadingSong(const std::string& patch);
  void SetNeedle(float degrees);
  void ShowProgress(float fraction);
  void StepLoadingText();

  SongData curSong_;
  std::string songDifficulty_;
  // Bumped by every InitData: answers that belong to an earlier preparation are dropped.
  int generation_ = 0;
  std::shared_ptr<engine::AsyncOperation> sceneLoad_;

  engine::Ref<engine::Text> progressText_;
  engine::Ref<engine::Text> tipText_;
  engine::Ref<engine::Text> loadingText_;
  engine::Ref<engine::Text> songNameText_;
  engine::Ref<engine::GameObject> btnDown_;
  engine::Ref<engine::GameObject> closeBtn_;
  engine::Ref<engine::GameObject> musicImRoot_;
  engine::Ref<engine::Image> imProgress_;
  engine::Ref<engine::Image> imPointer_;
  engine::Ref<engine::GameObject> mainRole_;
};

}  // namespace tempodash
