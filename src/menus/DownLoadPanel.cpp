/*
 * Prepares a song in three parts, audio, notes and terrain, and starts the game scene when all are
 * ready. InitData looks for each part among the built-in resources, then on the device, and queues
 * a download for what is left; the results arrive as callbacks that set readiness flags. Update
 * pumps the download manager, runs the timers and calls StartGame once the flags and the minimum
 * wait allow it. A failed part ends the whole preparation through DownLoadFail, and Redownload
 * begins it again. RefreshUI or Redownload must clear the flags before InitData, which sets them
 * but does not clear them.
 */
#include "menus/DownLoadPanel.h"

#include <cmath>
#include <filesystem>

#include "ads/OurGameAnalysis.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/MainScene.h"
#include "net/DownloadMgr.h"
#include "net/FileTool.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// The error_code overload reports a file system error as "no file" instead of throwing. A
// directory does not count, and the file's content is not looked at.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string DownLoadPanel::GetLvFileName(const SongData& songData) { return songData.SongName() + "-hard"; }

void DownLoadPanel::Awake() {
  if (auto* t = progressText()) t->gameObject()->SetActive(false);
  if (auto* b = btnDown()) b->SetActive(false);
  if (auto* c = closeBtn()) c->SetActive(false);
}

float DownLoadPanel::NeedleAngle() const {
  engine::Image* needle = imPointer();
  if (!needle) return 0.0f;
  // A needle set to -100 reads back as 260, and 260 - 360 gives -100 again.
  float z = needle->gameObject()->transform().localEulerAngles().z;
  // Euler angles come back in 0..360: the dial works in -180..180.
  return z > 180.0f ? z - 360.0f : z;
}

void DownLoadPanel::SetNeedle(float degrees) {
  if (engine::Image* needle = imPointer()) {
    // A sweep still running would overwrite the new angle on its next step.
    engine::Tweens::Kill(&needle->gameObject()->transform());
    needle->gameObject()->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
  }
}

void DownLoadPanel::ShowProgress(float fraction) {
  if (engine::Image* fill = imProgress()) {
    engine::Tweens::Kill(fill);
    fill->SetFillAmount(fraction);
  }
  // Rounded down, so "100%" appears only at a full 1.0: 0.999 still shows 99%.
  if (engine::Text* t = progressText())
    t->SetText(std::to_string(static_cast<int>(std::floor(fraction * 100.0f))) + "%");
  // Maps 0..1 onto +100..-100 degrees: 0 gives 100, 0.25 gives 0.25 * 2 * 100 = 50, and 1 gives
  // -100.
  SetNeedle((0.5f - fraction) * 2.0f * kNeedleEmpty);
}

// Puts the panel back to its empty state for a new showing. It leaves isDownload and the current
// song alone; those belong to InitData.
void DownLoadPanel::RefreshUI() {
  AudioManager::Instance()->PauseBGM();
  if (auto* c = closeBtn()) c->SetActive(false);
  if (auto* b = btnDown()) b->SetActive(false);
  if (auto* t = tipText()) t->SetText(tips[static_cast<size_t>(engine::Random::Range(0, 2))]);
  if (auto* t = progressText()) {
    t->gameObject()->SetActive(false);
    t->SetText("0%");
  }
  isStartGame = false;
  waitTime = 0.0f;
  progress = 0.0f;
  downMusicFinish = downJsonFinish = loadAudioFinish = downTerrainFinish = false;
  if (auto* fill = imProgress()) {
    engine::Tweens::Kill(fill);
    fill->SetFillAmount(0.0f);
  }
  SetNeedle(kNeedleEmpty);
}

void DownLoadPanel::showAnim() {
  if (auto* t = progressText()) {
    t->gameObject()->SetActive(true);
    t->SetText("100%");
  }
  if (auto* fill = imProgress()) {
    // Stops a fill in progress, which would otherwise pull the dial back from full.
    engine::Tweens::Kill(fill);
    fill->SetFillAmount(1.0f);
  }
  SetNeedle(kNeedleFull);
}

void DownLoadPanel::InitData(const SongData& song, const std::string& difficulty) {
  DownloadMgr::Instance().ClearAllDownloads();
  // Must change before any new job is made, since each job's callbacks copy the number. It also
  // covers audio decoding, which runs as a coroutine and not as a download, so the clearing above
  // does not reach it.
  ++generation_;
  isDownload = true;
  songDifficulty_ = difficulty;
  audioClip = nullptr;
  curSong_ = song;
  randWait = engine::Random::Range(0.4f, 0.8f);
  if (songNameText_.Get()) songNameText_.Get()->SetText(song.SongName());
  const std::string& name = curSong_.SongName();
  // The name comes from the song list, which may come from the server: it
  // names device files, so anything that could leave the data folder fails.
  if (!ContentServer::IsSafeName(name)) {
    engine::Log::Error("DownLoadPanel: \"" + name + "\" is not a song name");
    DownLoadFail();
    return;
  }

  const std::string clip = "Musics/" + name;
  // The clip is assigned inside the condition: a resource that exists but gives no clip leaves
  // audioClip null and falls through to DownloadMusic. Success sets both audio flags, as there is
  // neither a file to fetch nor one to decode.
  if (engine::Resources::Exists(clip) && (audioClip = engine::AudioClip::Load(clip))) {
    downMusicFinish = true;
    loadAudioFinish = true;
    if (engine::Image* fill = imProgress()) engine::UITweens::Fill(*fill, 1.0f, 1.0f);
    if (engine::Image* needle = imPointer()) {
      engine::Transform& t = needle->gameObject()->transform();
      engine::Tweens::Kill(&t);
      // From +100 to -100 through 0 is 200 degrees, more than half a turn; the shortest way would
      // be 160 degrees round the other side, hence the Beyond360 mode.
      engine::Tweens::LocalRotate(t, glm::vec3(0.0f, 0.0f, kNeedleFull), 1.0f, engine::RotateMode::Beyond360);
    }
  } else {
    DownloadMusic();
  }

  if (engine::Resources::Exists("Level/" + GetLvFileName(curSong_))) {
    downJsonFinish = true;
    engine::Log::Debug("本地有数据:" + GetLvFileName(curSong_));
  } else {
    DownloadLevelFile(true);
  }

  // A terrain file that is not built in may still be on the device; DownloadLevelFile then sets
  // the flag at once. Either way the timed fill below is skipped, as it belongs to built-in
  // terrain.
  if (!engine::Resources::Exists("Level/" + name + "-terrain")) {
    DownloadLevelFile(false);
    return;
  }
  downTerrainFinish = true;
  engine::Log::Debug("本地有数据:" + name + "-terrain");
  if (auto* t = progressText()) t->gameObject()->SetActive(true);
  if (engine::Image* fill = imProgress()) {
    auto self = SelfRef<DownLoadPanel>();
    // Text and needle are both worked out from the fill amount, so the three agree on every step:
    // at 0.25 the text is 25% and the needle 100 - 50 = 50 degrees.
    engine::UITweens::Fill(*fill, 1.0f, 1.0f).OnUpdate([self] {
      DownLoadPanel* p = self.Get();
      if (!p || !p->imProgress()) return;
      float f = p->imProgress()->fillAmount();
      if (auto* text = p->progressText()) text->SetText(std::to_string(static_cast<int>(std::floor(f * 100.0f))) + "%");
      if (auto* needle = p->imPointer())
        needle->gameObject()->transform().SetLocalEulerAngles({0, 0, 100.0f - 200.0f * f});
    });
  }
}

// Gets the audio file onto the device, then passes it to LoadingSong. Having the file and having a
// usable clip are separate flags, so downMusicFinish alone does not let the game start.
void DownLoadPanel::DownloadMusic() {
  const std::string path = ContentServer::AudioDevicePath(curSong_.SongName());
  if (FileExists(path)) {
    downMusicFinish = true;
    LoadingSong(path);
    return;
  }
  engine::Log::Debug("开始下载音乐:" + curSong_.SongName());
  if (auto* t = progressText()) t->gameObject()->SetActive(true);
  auto unit = std::make_shared<DownloadUnit>(curSong_.SongName(), curSong_.SongUrl(), path);
  unit->owner = SelfRef<engine::Component>();
  auto self = SelfRef<DownLoadPanel>();
  const int generation = generation_;
  unit->progressFun.push_back([self, generation](DownloadUnit&, int32_t current, int32_t total) {
    DownLoadPanel* p = self.Get();
    // A total of 0 or less gives no usable fraction, and 0 would divide by zero; the dial then
    // stays where it is.
    if (!p || p->generation_ != generation || total <= 0) return;
    // 512 of 2048 bytes gives 0.25; a count above the total is held at 1, which keeps the needle
    // within its range.
    float fraction = std::min(1.0f, static_cast<float>(current) / static_cast<float>(total));
    // A resumed or repeated job may report less than was already shown: the dial never goes back.
    if (fraction > p->progress) p->progress = fraction;
    p->ShowProgress(p->progress);
  });
  unit->completeFun.push_back([self, generation, path](DownloadUnit&) {
    DownLoadPanel* p = self.Get();
    if (!p || p->generation_ != generation) return;
    engine::Log::Debug("下载音乐完成:" + p->curSong_.SongName());
    OurGameAnalysis::Event("down_mp3_success", std::to_string(p->curSong_.SongID()));
    p->downMusicFinish = true;
    p->LoadingSong(path);
  });
  unit->errorFun.push_back([self, generation](DownloadUnit&, const std::string& message) {
    DownLoadPanel* p = self.Get();
    if (!p || p->generation_ != generation) return;
    OurGameAnalysis::Event("down_mp3_fail", std::to_string(p->curSong_.SongID()) + " /msg:" + message);
    p->downMusicFinish = false;
    p->DownLoadFail();
  });
  DownloadMgr::Instance().DownloadAsync(unit);
}

void DownLoadPanel::DownloadLevelFile(bool notes) {
  const std::string& name = curSong_.SongName();
  const std::string path = notes ? ContentServer::NoteFileDevicePath(name) : ContentServer::TerrainFileDevicePath(name);
  // A pointer to member picks the flag for this file, so the same callbacks serve both notes and
  // terrain.
  bool DownLoadPanel::*flag = notes ? &DownLoadPanel::downJsonFinish : &DownLoadPanel::downTerrainFinish;
  if (FileExists(path)) {
    engine::Log::Debug(notes ? "已经下载了level" : "已经下载了terrain");
    this->*flag = true;
    return;
  }
  const std::string url = notes ? ContentServer::NoteFileUrl(name) : ContentServer::TerrainFileUrl(name);
  auto unit = std::make_shared<DownloadUnit>(name, url, path);
  unit->owner = SelfRef<engine::Component>();
  auto self = SelfRef<DownLoadPanel>();
  const int generation = generation_;
  unit->completeFun.push_back([self, generation, flag, notes](DownloadUnit&) {
    DownLoadPanel* p = self.Get();
    if (!p || p->generation_ != generation) return;
    engine::Log::Debug(notes ? "下载level完成" : "下载terrain完成");
    p->*flag = true;
  });
  // One missing file is enough to fail: DownLoadFail also clears the other downloads, and a retry
  // goes through all the parts again.
  unit->errorFun.push_back([self, generation, flag, notes](DownloadUnit& u, const std::string& message) {
    DownLoadPanel* p = self.Get();
    if (!p || p->generation_ != generation) return;
    engine::Log::Debug(std::string(notes ? "需要重新下载json" : "需要重新下载terrain") + ":" + u.name + " " + message);
    p->*flag = false;
    p->DownLoadFail();
  });
  DownloadMgr::Instance().DownloadAsync(unit);
}

// Turns the file at `patch` into audioClip. The work runs in a coroutine, so loadAudioFinish is
// normally set on a later call, and a missing file fails at once.
void DownLoadPanel::LoadingSong(const std::string& patch) {
  if (audioClip) {
    loadAudioFinish = true;
    return;
  }
  if (!FileExists(patch)) {
    loadAudioFinish = false;
    DownLoadFail();
    return;
  }
  auto self = SelfRef<DownLoadPanel>();
  const int generation = generation_;
  StartCoroutine(
      LumetraTools::FileTool::GetAudioClipFromPatch(patch, [self, generation](std::shared_ptr<engine::AudioClip> clip) {
        DownLoadPanel* p = self.Get();
        if (!p || p->generation_ != generation) return;
        // EndTime is compared in milliseconds, the clip's length is in seconds: a 95.5 s clip is
        // 95500 and fails against an EndTime of 96000. A null clip takes the same failing branch.
        const int endTime = p->curSong_.EndTime();
        if (clip)
          engine::Log::Debug("音乐长度:" + std::to_string(static_cast<int>(clip->length() * 1000.0f)) +
                             " EndTime:" + std::to_string(endTime));
        // A clip shorter than the level would end the music before the finish line.
        if (clip && clip->length() * 1000.0f >= static_cast<float>(endTime)) {
          p->audioClip = std::move(clip);
          p->loadAudioFinish = true;
        } else {
          p->loadAudioFinish = false;
          p->DownLoadFail();
        }
      }));
}

bool DownLoadPanel::IsCanEnterGame() const {
  return downMusicFinish && downJsonFinish && loadAudioFinish && downTerrainFinish && waitTime > kMinWait;
}

// Runs only between InitData and either StartGame or a failure. Readiness is tested before the
// give-up time, so a song that becomes ready on the last frame still starts. The timers advance at
// the end, so the tests use the time up to the previous frame.
void DownLoadPanel::Update() {
  if (!isDownload || isStartGame) return;
  DownloadMgr::Instance().Update();
  if (!isDownload || isStartGame) return;  // a failure reported by the pump
  if (IsCanEnterGame()) {
    StartGame();
    return;
  }
  if (waitTime > kGiveUp && !curSong_.SongName().empty()) {
    DownLoadFail();
    return;
  }
  if (waitTime > kShowClose)
    if (GameObject* c = closeBtn(); c && !c->activeSelf()) c->SetActive(true);
  textTime += engine::Time::deltaTime;
  waitTime += engine::Time::deltaTime;
  StepLoadingText();
}

// Picks the text from textTime, testing the largest threshold first: 1.2 s fails 2.0 and 1.5 and
// shows two dots. At 2 s the timer restarts with one dot, which stays until 1.0 s, so one dot
// lasts a second and two and three dots half a second each. The timer restarts even without the
// text widget.
void DownLoadPanel::StepLoadingText() {
  engine::Text* t = loadingText();
  if (textTime >= 2.0f) {
    if (t) t->SetText("Loading.");
    textTime = 0.0f;
  } else if (textTime >= 1.5f) {
    if (t) t->SetText("Loading...");
  } else if (textTime >= 1.0f) {
    if (t) t->SetText("Loading..");
  } else if (textTime >= 0.5f) {
    if (t) t->SetText("Loading.");
  }
}

void DownLoadPanel::StartGame() {
  engine::Log::Debug("开始游戏:" + curSong_.SongName());
  waitTime = 0.0f;
  // Set before the load begins: Update returns early from now on, so the scene is not requested
  // again on the next frame.
  isStartGame = true;
  if (GameObject* c = closeBtn()) c->SetActive(false);

  // The song offered next: its audio comes down while this one plays.
  if (auto next = PlayerLocalData::GetNextPlaySongDataMain(PlayerLocalData::GetPlayingSongIdx() + 1)) {
    // Fetched only if the name is fit for a file path, the audio is neither built in nor on the
    // device, and there is a URL. The job gets no callbacks here, so its outcome does not touch
    // this panel's flags.
    const std::string& n = next->SongName();
    if (ContentServer::IsSafeName(n) && !engine::Resources::Exists("Musics/" + n) &&
        !FileExists(ContentServer::AudioDevicePath(n)) && !next->SongUrl().empty())
      DownloadMgr::Instance().DownloadAsync(
          std::make_shared<DownloadUnit>(n, next->SongUrl(), ContentServer::AudioDevicePath(n)));
  }

  // Held in a member so the panel keeps the operation alive until the completed handler runs.
  sceneLoad_ = engine::Engine::Instance()->Scenes().LoadSceneAsync(GameScene::kName);
  auto self = SelfRef<DownLoadPanel>();
  sceneLoad_->completed.Connect([self](engine::AsyncOperation& op) {
    if (DownLoadPanel* p = self.Get()) p->GoToGameScene(op.sceneName(), 0);
  });
}

// Runs once the scene has loaded and posts the song, clip and mode to the listeners of GamePlay.
// Posting from StartGame would be too early for listeners that live in the game scene.
void DownLoadPanel::GoToGameScene(const std::string&, int) {
  sceneLoad_.reset();
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, this, GameManager::GamePlayArgs{curSong_, audioClip, 0, songDifficulty_});
  UIManager::Instance()->HideAllPanel(false);
}

void DownLoadPanel::GoToMain(const std::string&, int) {
  sceneLoad_.reset();
  UIManager::Instance()->HideAllPanel(false);
  UIManager::Instance()->ShowPanel(UIType::MAIN, true);
}

void DownLoadPanel::DownLoadFail() {
  DownloadMgr::Instance().ClearAllDownloads();
  if (GameObject* b = btnDown()) b->SetActive(true);
  if (auto* t = tipText()) t->SetText(kFailText);
  // Stops Update, so an answer that still arrives may set a flag but cannot start the game;
  // Redownload clears the flags again.
  isDownload = false;
  if (GameObject* c = closeBtn()) c->SetActive(true);
  // Gives a retry its full time: without this, a failure at 60 s would make the next attempt give
  // up almost at once.
  waitTime = 0.0f;
}

void DownLoadPanel::Redownload() {
  PlayClick();
  // isDownload is false only when no preparation runs, so a second click during a retry does not
  // restart it.
  if (isDownload) return;
  if (GameObject* b = btnDown()) b->SetActive(false);
  if (GameObject* c = closeBtn()) c->SetActive(false);
  isStartGame = false;
  downMusicFinish = downJsonFinish = loadAudioFinish = downTerrainFinish = false;
  // Passes copies because InitData takes references and writes to these same members while it
  // still has its arguments in use.
  InitData(SongData(curSong_), std::string(songDifficulty_));
}

// From the game scene the main view can be shown only after the main scene has loaded, so GoToMain
// waits for the completed handler; in the main scene it is called directly. In another scene the
// click only plays its sound.
void DownLoadPanel::CloseClick() {
  PlayClick();
  const std::string active = engine::Engine::Instance()->Scenes().ActiveScene().name();
  if (active == GameScene::kName) {
    sceneLoad_ = engine::Engine::Instance()->Scenes().LoadSceneAsync(MainScene::kName);
    auto self = SelfRef<DownLoadPanel>();
    sceneLoad_->completed.Connect([self](engine::AsyncOperation& op) {
      if (DownLoadPanel* p = self.Get()) p->GoToMain(op.sceneName(), 0);
    });
  } else if (active == MainScene::kName) {
    GoToMain(active, 0);
  }
}

}  // namespace tempodash
