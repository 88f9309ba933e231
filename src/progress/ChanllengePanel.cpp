/*
 * Shows today's challenge song, plays a preview of it, pays its two achievement rewards and starts
 * a run on it. RefreshUI fetches the song first, because the cover, achievement and grade blocks
 * it then fills all read curSong, which may be null. The preview's state lives in isPlay, listenct
 * and the audio source: PlayListenMusic sets it, and StopMusic, reached by a second tap, the
 * timer, a refresh, closing or hiding, puts it back. PayBgm is posted with false when a preview
 * starts and with true when it ends.
 */
#include "progress/ChanllengePanel.h"

#include <cmath>

#include "ads/AdController.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/ChallengeManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "menus/DownLoadPanel.h"
#include "net/FileTool.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/ISongBoard.h"
#include "ui/SongListArt.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using PayBgmBus = EventManager<MainSceneEvent, bool>;

// One scale holds both grades: 1 to 3 are stars and 4 to 6 are crowns, so three crowns read as 6.
int ChanllengePanel::LevelStar() const { return curSong ? curSong->LevelStar() : 0; }

void ChanllengePanel::RefreshUI() {
  SetActive(compeletIcon, false);
  SetActive(rewardIcon, true);
  SetActive(getCoinText, true);
  achieveIdx = 0;
  curSong = ChallengeManager::Instance()->GetTodaySong();
  SongBlock();
  AchieveBlock();
  GradeBlock();
  // Runs even when nothing is playing, which brings the preview button and icon to their idle look
  // on every refresh.
  StopMusic();
}

void ChanllengePanel::SongBlock() {
  spin_ = 0.0f;
  if (GameObject* pic = curSongPic.Get()) pic->transform().SetLocalEulerAngles({0, 0, 0});
  // A cover download from an earlier refresh is stopped before a new one can start, and the handle
  // is emptied so that the next refresh does not stop it again.
  if (picturect_) {
    StopCoroutine(picturect_);
    picturect_ = {};
  }
  if (!curSong) {
    // An empty daily list (a damaged stored copy this launch): nothing to play today.
    ShowPicture(deSongPic);
    SetText(curSongNameText, "No daily song today");
    SetText(curSongArtistText, "");
    SetActive(btnPlay, false);
    return;
  }
  const SongListArt::CoverSource cover = SongListArt::FindCover(curSong->SongID());
  const std::string& file = cover.file;
  if (cover.kind == SongListArt::CoverSource::Kind::BuiltIn) {
    ShowPicture(cover.sprite);
  } else if (cover.kind == SongListArt::CoverSource::Kind::OnDevice) {
    LoadPicture(file, true);
  } else {
    ShowPicture(deSongPic);
    if (!curSong->ImgUrl().empty()) {
      // By the time the download ends the panel may be gone or may show another song. The callback
      // therefore goes through a Ref and compares song ids, and it copies the file name, which
      // here is only a reference into the local cover.
      auto self = SelfRef<ChanllengePanel>();
      const int songId = curSong->SongID();
      picturect_ = StartCoroutine(LumetraTools::FileTool::DownLoadFile(
          curSong->ImgUrl(), file,
          [self, songId, file](bool ok) {
            ChanllengePanel* p = self.Get();
            if (ok && p && p->curSong && p->curSong->SongID() == songId && engine::FileUtil::Exists(file))
              p->LoadPicture(file, true);
          },
          {}));
    }
  }
  SetActive(btnPlay, true);
  SetText(curSongNameText, curSong->SongName());
  SetText(curSongArtistText, curSong->Artist());
}

void ChanllengePanel::LoadPicture(const std::string& path, bool deleteBroken) {
  ShowPicture(SongListArt::SwapCover(delectSp, path, deleteBroken, "ChallengePanel/cover#", deSongPic));
}

void ChanllengePanel::ShowPicture(const std::string& sprite) {
  // When the name passed is delectSp itself, releasing it would free the very sprite about to be
  // shown.
  if (sprite != delectSp) ReleasePicture();
  if (auto* image = ImageOf(curSongPic)) image->SetSprite(sprite);
}

void ChanllengePanel::ReleasePicture() { SongListArt::ReleaseCover(delectSp); }

// Offers one reward at a time: the crowns reward appears only once the stars reward is collected,
// even if the song already stands at 6. With 4 on the song and the stars reward collected,
// achieveIdx becomes 2 and the threshold 6, so the "Not yet" cover stays on.
void ChanllengePanel::AchieveBlock() {
  const int stars = LevelStar();
  int threshold = 0;
  if (!curSong) {
    achieveIdx = 0;
    SetText(achieveText, "Achievement(1/2)");
    SetText(achieveDecText, "Come back tomorrow");
    for (auto* part : {&getAchiBtn, &getAchiImage, &compeletIcon, &rewardIcon}) SetActive(*part, false);
    SetActive(getCoinText, false);
    return;
  }
  if (!ChallengeManager::AcieveHaveGet(ChallengeManager::kThreeStars)) {
    achieveIdx = 1;
    SetText(achieveDecText, "Got 3 stars");
    SetText(achieveText, "Achievement(1/2)");
    threshold = 3;
  } else if (stars >= 3 && !ChallengeManager::AcieveHaveGet(ChallengeManager::kThreeCrowns)) {
    achieveIdx = 2;
    SetText(achieveDecText, "Got 3 crowns");
    SetText(achieveText, "Achievement(2/2)");
    threshold = 6;
  } else {
    achieveIdx = 0;
    SetText(achieveText, "Achievement(2/2)");
    SetText(achieveDecText, "");
    if (auto* image = ImageOf(getAchiBtn)) image->SetSprite(getAchiBtnSp[1]);
    SetActive(getAchiBtn, false);
    SetActive(getAchiImage, false);
    SetActive(compeletIcon, true);
    SetActive(rewardIcon, false);
    SetActive(getCoinText, false);
    return;
  }
  SetActive(getAchiBtn, true);
  if (auto* image = ImageOf(getAchiBtn)) image->SetSprite(getAchiBtnSp[0]);
  SetActive(rewardIcon, true);
  SetActive(getCoinText, true);
  // achieveIdx counts from 1 because 0 means nothing to collect: 1 shows achieveCoins[0], 20, and
  // 2 shows achieveCoins[1], 50.
  SetText(getCoinText, std::to_string(achieveCoins[static_cast<size_t>(achieveIdx - 1)]));
  SetActive(getAchiImage, stars < threshold);
}

void ChanllengePanel::AchieveBtnClick() {
  int id = 0, threshold = 0, reward = 0;
  if (achieveIdx == 1) {
    id = ChallengeManager::kThreeStars;
    threshold = 3;
    reward = achieveCoins[0];
  } else if (achieveIdx == 2) {
    id = ChallengeManager::kThreeCrowns;
    threshold = 6;
    reward = achieveCoins[1];
  } else {
    PlayClick();
    return;
  }
  // The tap arrives even while the control is covered, so the stars and the stored flag are
  // checked again here before anything is paid.
  if (LevelStar() < threshold || ChallengeManager::AcieveHaveGet(id)) return;
  AudioManager::Instance()->PlaySound(MusicName::getgold, true, false);
  // The flag first: whatever happens next, the reward cannot be collected twice.
  ChallengeManager::SaveAcieveHaveGet(id, 1);
  PlayerLocalData::SetCoin(PlayerLocalData::Coin() + reward);
  UIManager::Instance()->ShowTip("Got " + std::to_string(reward) + " cash.", 1.5f, false);
  // Moves the card on to the next reward, or to its finished look, now that the flag is stored.
  AchieveBlock();
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RefreshCoinLife, this);
}

void ChanllengePanel::GradeBlock() {
  const int stars = LevelStar();
  const bool endless = stars >= 3;
  if (engine::Text* t = gradeText.Get()) {
    t->SetText(endless ? "Endless" : "Normal");
    t->SetColor(endless ? glm::vec4(243, 253, 0, 255) / 255.0f : glm::vec4(57, 250, 253, 255) / 255.0f);
  }
  SetActive(normalSkeleton, !endless);
  SetActive(endlessSkeleton, endless);
  SetActive(normalKuang, !endless);
  SetActive(endlessKuang, endless);
  for (int i = 0; i < 3; ++i) {
    GameObject* icon = gradeObj[static_cast<size_t>(i)].Get();
    if (!icon) continue;
    icon->SetActive(true);
    // A level of 2 lights two stars. A level of 3 already switches to crowns with none lit, and 5
    // lights 5 - 3 = 2 crowns.
    const bool lit = endless ? i < stars - 3 : i < stars;
    const size_t kind = endless ? 1 : 0;
    if (auto* image = icon->GetComponent<engine::Image>()) image->SetSprite(lit ? gradeSp[kind] : gradeSpGray[kind]);
  }
}

void ChanllengePanel::PlayBtnClick() {
  AdController::InterstitialBetweenScreens();
  PlayClick();
  if (!curSong) return;
  UIManager* ui = UIManager::Instance();
  ui->HidePanel(UIType::MAIN, false);
  ui->HidePanel(UIType::CHALLENGE, false);
  // The run is asked for in endless mode whatever grade the panel shows.
  if (auto* panel = ui->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true)) panel->InitData(*curSong, "endless");
  PlayerLocalData::SetPlayingSongIdx(0);
}

void ChanllengePanel::PlayListenMusic() {
  PlayClick();
  if (isPlay) {
    StopMusic();
    return;
  }
  if (!curSong) return;
  if (auto* button = ImageOf(btnListenPlay)) button->SetColor({0.0f, 0.0f, 0.0f, 130.0f / 255.0f});
  if (auto* icon = ImageOf(pauseIcon)) {
    icon->SetSprite(listenBtnSp[1]);
    icon->SetNativeSize();
  }
  isPlay = true;
  // The name comes from the server: only a plain name may become a resource path.
  const std::string& name = curSong->SongName();
  std::shared_ptr<engine::AudioClip> clip;
  if (ContentServer::IsSafeName(name) && engine::Resources::Exists("Songs/" + name))
    clip = engine::AudioClip::Load("Songs/" + name);
  // Stays 0 when there is no clip or no audio source; the timer below then runs out after 0
  // seconds and StopMusic resets the controls.
  float length = 0.0f;
  if (auto* source = audioSoure.Get(); source && clip) {
    // Must be read before the clip is moved into the source, which leaves this pointer null.
    length = clip->length();
    source->SetVolume(PlayerLocalData::BgmVolume());  // the preview is music: it follows the music volume
    source->SetClip(std::move(clip));
    source->Play();
  } else {
    engine::Log::Warning("ChanllengePanel: no preview for today's song");
  }
  // A timer left from an earlier preview would cut this one short.
  if (listenct) StopCoroutine(listenct);
  listenct = StartCoroutine(EndTimer(length));
  PayBgmBus::PostNotification(MainSceneEvent::PayBgm, this, false);
}

engine::Routine ChanllengePanel::EndTimer(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (isPlay) StopMusic();
}

void ChanllengePanel::StopMusic() {
  isPlay = false;
  if (listenct) {
    StopCoroutine(listenct);
    listenct = {};
  }
  if (auto* source = audioSoure.Get()) source->Stop();
  if (auto* icon = ImageOf(pauseIcon)) {
    icon->SetSprite(listenBtnSp[0]);
    icon->SetNativeSize();
  }
  if (auto* button = ImageOf(btnListenPlay)) button->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  PayBgmBus::PostNotification(MainSceneEvent::PayBgm, this, true);
}

// At 30 degrees per second a turn takes 12 seconds. fmod keeps spin_ above -360, so the angle does
// not grow and lose precision. The cover rests at its last angle when the preview stops, until
// SongBlock sets it upright.
void ChanllengePanel::Update() {
  if (!isPlay) return;
  if (GameObject* pic = curSongPic.Get()) {
    // Clockwise on screen: a negative turn about the view axis.
    spin_ = std::fmod(spin_ - kSpinSpeed * engine::Time::deltaTime, 360.0f);
    pic->transform().SetLocalEulerAngles({0.0f, 0.0f, spin_});
  }
}

void ChanllengePanel::BtnRankClick() {
  PlayClick();
  auto* board = UIManager::Instance()->ShowPanel<ISongBoard>(UIType::RANK, true);
  // The board opens without a daily song too, but is then given none to show.
  if (board && curSong) board->ShowSong(curSong);
}

void ChanllengePanel::CloseClick() {
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::DailyRedRefresh, this);
  StopMusic();
  UIManager::Instance()->HidePanel(UIType::CHALLENGE, true);
}

void ChanllengePanel::OnHide(bool animation) {
  UIBase::OnHide(animation);
  // However the panel goes (closed, or hidden for the run it starts), the preview ends with it.
  if (isPlay) StopMusic();
  // Posted even if no preview was playing; after StopMusic it only repeats the same value.
  PayBgmBus::PostNotification(MainSceneEvent::PayBgm, this, true);
}

// delectSp goes with the panel, so this is the last point at which a cover loaded from a file can
// be released by name.
void ChanllengePanel::OnDestroy() { ReleasePicture(); }

}  // namespace tempodash
