/*
 * Binds one recycled list row to a song or a cross-promotion entry and answers its buttons.
 * InitData is the entry point: it fills in the row and may start a cover download, while
 * PlayBtnRefresh redraws just the parts that follow the record and the difficulty. A preview runs
 * from PlayMusic through PlayClip to an end timer, and both the timer and a second press finish in
 * StopMusic. Rows are re-bound while downloads are still running, so the download callbacks hold a
 * SelfRef and compare song ids before they touch the row.
 */
#include "menus/SongItem.h"
#include "menus/PracticePanel.h"

#include <cmath>
#include <map>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdItem.h"
#include "ads/OurGameAnalysis.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/MusicName.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "menus/DownLoadPanel.h"
#include "menus/SongListView.h"
#include "net/DownloadMgr.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/ISongBoard.h"
#include "ui/SongListArt.h"
#include "ui/UIManager.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

namespace {

// The promoted-app tile of a cross-promotion row shows the next app.
void RefreshPromotedTile(GameObject* adItemNode) {
  GameObject* card = adItemNode ? adItemNode->FindChild("AdItem") : nullptr;
  if (AdItem* item = card ? card->GetComponent<AdItem>() : nullptr) item->RereshData();
}

// One download per file however many rows ask for it: rows that want a file
// already on the way add their own completion to the queued unit. Two units
// for one path would write the same ".temp" file from two workers. The
// downloader owns the units; one it has forgotten (a restarted downloader)
// no longer counts as on the way.
std::map<std::string, std::weak_ptr<DownloadUnit>>& Pending() {
  static std::map<std::string, std::weak_ptr<DownloadUnit>> pending;
  return pending;
}

// The path alone identifies a download: when one is already queued for it, the new name and url
// are not used and just the callbacks are added. A unit marked isDelete counts as gone, so a fresh
// one takes its place in the map.
void Fetch(const std::string& name, const std::string& url, const std::string& path, DonwloadCompleteCallBack done,
           DonwloadErrorCallBack failed) {
  std::shared_ptr<DownloadUnit> unit = Pending()[path].lock();
  const bool queued = unit && !unit->isDelete;
  if (!queued) {
    unit = std::make_shared<DownloadUnit>(name, url, path);
    // Goes in ahead of the caller's completion, so the path's entry is already cleared if
    // callbacks run in list order.
    unit->completeFun.push_back([path](DownloadUnit&) { Pending().erase(path); });
    Pending()[path] = unit;
  }
  unit->completeFun.push_back(std::move(done));
  // An empty error callback is left out, because calling an empty std::function throws.
  if (failed) unit->errorFun.push_back(std::move(failed));
  // Handed over last, once the callbacks are attached, so that a quick completion cannot miss
  // them. A unit that is already queued must not be submitted twice.
  if (!queued) DownloadMgr::Instance().DownloadAsync(unit);
}

}  // namespace

std::string SongItem::AuditionPath(const SongData& song) {
  // The name comes from the server: it must stay a plain file name in the preview folder.
  if (!ContentServer::IsSafeName(song.SongName())) return {};
  return ContentServer::PreviewDevicePath(song.SongName());
}

void SongItem::Awake() {
  SongListArt::RegisterSprites();
  auto self = SelfRef<SongItem>();
  // The listener is registered under this, the key OnDestroy removes it by. The callback goes
  // through the SelfRef and does nothing once the row or its source is gone.
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::BgmVolume, this, [self](engine::Component*) {
    if (SongItem* item = self.Get())
      if (auto* source = item->audioSoure.Get()) source->SetVolume(PlayerLocalData::BgmVolume());
  });
}

void SongItem::OnEnable() {
  // The stored volume is applied on the first enable only; later changes arrive through the
  // BgmVolume listener.
  if (volumeSet_) return;
  volumeSet_ = true;
  if (auto* source = audioSoure.Get()) source->SetVolume(PlayerLocalData::BgmVolume());
}

void SongItem::OnDestroy() {
  EventManager<MainSceneEvent>::RemoveListener(this);
  ReleasePicture();
}

void SongItem::Update() {
  if (isPlay)
    if (GameObject* pic = songPic.Get()) {
      // Clockwise on screen: a negative turn about the view axis.
      spin_ = std::fmod(spin_ - kSpinSpeed * engine::Time::deltaTime, 360.0f);
      pic->transform().SetLocalEulerAngles({0.0f, 0.0f, spin_});
    }
  // Outside the isPlay test, because a row can also be waiting for a cover while no preview plays.
  DownloadMgr::Instance().Update();
}

void SongItem::InitData(const std::shared_ptr<SongData>& data, int index) {
  if (data && data->isAd) {
    StopMusic();
    // The promotion entry is kept as curSong so that the button handlers can see isAd and return.
    curSong = data;
    idx = index;
    SetActive(adItemNode, true);
    SetActive(songItemNode, false);
    RefreshPromotedTile(adItemNode.Get());
    return;
  }
  SetActive(adItemNode, false);
  SetActive(songItemNode, true);
  curSong = data;
  idx = index;
  // The turn left by the previous song's preview is cleared, so the new cover starts upright.
  spin_ = 0.0f;
  if (GameObject* pic = songPic.Get()) pic->transform().SetLocalEulerAngles({0, 0, 0});
  // With no data the row has a null curSong, which makes the button handlers return early.
  if (!data) return;

  // Picture: built in, else the device copy, else fetched from the song's address.
  const SongListArt::CoverSource cover = SongListArt::FindCover(data->SongID());
  const std::string& file = cover.file;
  if (cover.kind == SongListArt::CoverSource::Kind::BuiltIn) {
    ShowPicture(cover.sprite);
  } else if (cover.kind == SongListArt::CoverSource::Kind::OnDevice) {
    LoadPicture(file, true);
  } else {
    // A recycled row must not keep showing the previous song's cover while this one arrives.
    ShowPicture(deSongPic);
    if (!data->ImgUrl().empty()) {
      auto self = SelfRef<SongItem>();
      const int songId = data->SongID();
      // The callback copies the id and the path, since the local cover is gone by the time it
      // runs. If the row was bound to song 12 and now shows song 15, the ids differ and the
      // picture is left alone. No error callback is given: after a failure the default cover
      // simply stays.
      Fetch(std::to_string(songId), data->ImgUrl(), file,
            [self, songId, file](DownloadUnit&) {
              SongItem* item = self.Get();
              if (item && item->curSong && !item->curSong->isAd && item->curSong->SongID() == songId)
                item->LoadPicture(file, false);
            },
            {});
    }
  }

  if (auto* name = songNameText.Get()) {
    // A long name is set a little smaller, then cut with an ellipsis, so it stays on its one line.
    name->SetText(data->SongName());
    name->SetFontSize(kNameSize);
    name->SetMinFontSize(kNameMinSize);
    name->SetEllipsis(true);
  }
  if (auto* fav = ImageOf(favBtn)) fav->SetSprite(favSp[data->IsFavorite() ? 1 : 0]);
  PlayBtnRefresh();
  StopMusic();
  // Hot wins over new: both badges sit at the same spot in the template, so at most one may be
  // shown.
  if (data->IsHotSong()) {
    SetActive(jiaoBiaoHot, true);
    SetActive(jiaoBiaoNew, false);
  } else {
    SetActive(jiaoBiaoNew, data->IsNewSong());
    SetActive(jiaoBiaoHot, false);
  }
}

void SongItem::LoadPicture(const std::string& path, bool deleteBroken) {
  ShowPicture(SongListArt::SwapCover(delectSp, path, deleteBroken, "SongItem/picture#", deSongPic));
}

void SongItem::ShowPicture(const std::string& sprite) {
  // Any sprite other than the one held in delectSp replaces it, so the held one is released first.
  // Showing delectSp itself, as after a load from a file, must not free it.
  if (sprite != delectSp) ReleasePicture();
  if (auto* image = ImageOf(songPic)) image->SetSprite(sprite);
}

void SongItem::ReleasePicture() { SongListArt::ReleaseCover(delectSp); }

// Can be called at any time on a bound row, since it neither reloads the cover nor stops a
// preview. The heart's sprite is not touched here; InitData and BtnFavClick set it.
void SongItem::PlayBtnRefresh() {
  if (!curSong || curSong->isAd) return;
  SetActive(textSinger, false);
  SetActive(starUnlock, false);
  SetActive(favBtn, true);
  SetActive(rankBtn, true);
  SetActive(practiceBtn, true);
  SetActive(difficultyBtn, true);
  if (GameObject* chip = difficultyBtn.Get())
    if (auto* label = chip->GetComponentInChildren<engine::Text>())
      label->SetText(DifficultyLabel(curSong->GetLevelDifficulty()));
  SetActive(btnPlay, true);
  const int stars = curSong->LevelStar();
  for (int k = 0; k < 3; ++k) {
    // Up to 3 stars fill from the left with sprite 1 over the empty 0: a grade of 2 gives 1, 1, 0.
    // From 4 on, sprite 3 replaces sprite 2 from the left: 4 gives 3, 2, 2, then 5 gives 3, 3, 2
    // and 6 gives 3, 3, 3.
    size_t sprite = stars >= 4 ? (k < stars - 3 ? 3 : 2) : (k < stars ? 1 : 0);
    if (GameObject* icon = gradeObj[static_cast<size_t>(k)].Get()) {
      icon->SetActive(true);
      if (auto* image = icon->GetComponent<engine::Image>()) {
        image->SetSprite(gradeSp[sprite]);
        image->SetNativeSize();
      }
    }
  }
  if (GameObject* play = btnPlay.Get()) {
    if (auto* body = play->GetComponent<engine::Image>()) body->SetSprite(btnTypeSp[3]);
    // The children are looked up by name, so "Image" and "Text_value" must match the names given
    // in the template.
    if (GameObject* icon = play->FindChild("Image")) {
      if (auto* image = icon->GetComponent<engine::Image>()) {
        image->SetSprite(unlockTypeSp[3]);
        image->SetNativeSize();
      }
      icon->transform().SetLocalPosition({7, 0, 0});
    }
    if (GameObject* value = play->FindChild("Text_value")) value->SetActive(false);
  }
}

void SongItem::BtnPlayClick() {
  if (!curSong || curSong->isAd) return;
  // No click sound here, because OpenLevel plays it.
  OpenLevel();
}

void SongItem::BtnPracticeClick() {
  if (!curSong || curSong->isAd) return;
  PlayClick();
  StopMusic();
  // The panel calls back later, when the row may have been destroyed, hence the SelfRef.
  PracticePanel::Open(curSong->SongName(), curSong->EndTime(), [self = SelfRef<SongItem>()] {
    if (SongItem* item = self.Get()) item->OpenLevel();
  });
}

void SongItem::BtnDifficultyClick() {
  if (!curSong || curSong->isAd) return;
  PlayClick();
  // The choice is stored in the song first; PlayBtnRefresh then reads it back for the chip and the
  // stars.
  curSong->ChooseLevelDifficulty(LevelRecordKey::Next(curSong->GetLevelDifficulty()));
  PlayBtnRefresh();
}

std::string SongItem::DifficultyLabel(LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Easy: return "EASY";
    case LevelDifficulty::Hard: return "HARD";
    // Normal shares the final return with any value outside the enumerators, so the function
    // returns a label in every case.
    case LevelDifficulty::Normal: break;
  }
  return "NORMAL";
}

void SongItem::OpenLevel() {
  if (!curSong) return;
  std::shared_ptr<SongData> sd = curSong;
  if (DataManager* dm = DataManager::Instance()) {
    // The first entry of the song's level list is the one to run; the row's own entry serves when
    // that list is empty or starts with null.
    const auto& levels = dm->GetLevelListBySongID(curSong->SongID());
    if (!levels.empty() && levels.front()) sd = levels.front();
  }
  AdController::InterstitialBetweenScreens();
  StopMusic();
  PlayClick();
  UIManager* ui = UIManager::Instance();
  // Must come before ShowPanel, or the download panel would be hidden along with the rest.
  ui->HideAllPanel(false);
  // The run works on its own copy. The level entry may be a different object from curSong, so the
  // difficulty chosen on this row is carried over explicitly.
  SongData run = *sd;
  run.SetLevelDifficulty(curSong->GetLevelDifficulty());
  if (auto* panel = ui->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, false)) panel->InitData(run, "endless");
  // Uses the entry's listIndex rather than idx, since idx is the row position and also counts
  // promotion rows.
  PlayerLocalData::SetPlayingSongIdx(curSong->listIndex);
}

void SongItem::BtnFavClick() {
  if (!curSong || curSong->isAd) return;
  PlayClick();
  auto* fav = ImageOf(favBtn);
  if (!curSong->IsFavorite()) {
    // Reported when a song is added to the favourites, not when it is removed.
    OurGameAnalysis::Event("favorite", std::to_string(curSong->SongID()));
    if (fav) fav->SetSprite(favSp[1]);
    curSong->SetFavorite(true);
  } else {
    if (fav) fav->SetSprite(favSp[0]);
    curSong->SetFavorite(false);
  }
}

void SongItem::BtnRankClick() {
  if (!curSong || curSong->isAd) return;
  PlayClick();
  if (auto* board = UIManager::Instance()->ShowPanel<ISongBoard>(UIType::RANK, true)) board->ShowSong(curSong);
}

void SongItem::PlayMusic() {
  PlayClick();
  if (isPlay) {
    StopMusic();
    return;
  }
  if (!curSong || curSong->isAd) return;
  if (SongListView* list = songView.Get()) {
    // The order matters: stopping another row's preview calls mainMusicPlay, so mainMusicStop has
    // to follow or the main music would run under this preview. This row's isPlay is still false,
    // so the sweep passes over it.
    list->StopAllItemListen();
    if (list->mainMusicStop) list->mainMusicStop();
  }
  if (auto* button = ImageOf(btnListenPlay)) button->SetColor({0.0f, 0.0f, 0.0f, 130.0f / 255.0f});
  if (auto* icon = ImageOf(pauseIcon)) icon->SetSprite(listenBtnSp[1]);
  // Set before the clip is available: the cover already spins while a download runs, and a second
  // press can cancel the wait through StopMusic.
  isPlay = true;

  const std::string& name = curSong->SongName();
  const std::string builtIn = "Songs/" + name;
  if (ContentServer::IsSafeName(name) && engine::Resources::Exists(builtIn)) {
    PlayClip(engine::AudioClip::Load(builtIn));
    return;
  }
  const std::string file = AuditionPath(*curSong);
  if (file.empty()) {  // a name that cannot become a file: nothing to fetch
    engine::Log::Warning("SongItem: no preview for an unsafe song name");
    // A zero wait sends the failure through the normal end: EndTimer calls StopMusic, which resets
    // the button and brings the main music back.
    StartEndTimer(0.0f);
    return;
  }
  if (engine::FileUtil::Exists(file)) {
    PlayClip(engine::AudioClip::FromFile(file, name));
    return;
  }
  auto self = SelfRef<SongItem>();
  const int songId = curSong->SongID();
  // Only the row that still plays this song's preview takes the file or the error.
  auto stillWaiting = [self, songId]() -> SongItem* {
    SongItem* item = self.Get();
    return item && item->isPlay && item->curSong && item->curSong->SongID() == songId ? item : nullptr;
  };
  Fetch(
      name, ContentServer::PreviewUrl(name), file,
      [stillWaiting, file, name](DownloadUnit&) {
        if (SongItem* item = stillWaiting()) item->PlayClip(engine::AudioClip::FromFile(file, name));
      },
      [stillWaiting](DownloadUnit&, const std::string&) {
        if (SongItem* item = stillWaiting()) {
          UIManager::Instance()->ShowTip("The music is loading", 1.5f, false);
          item->StartEndTimer(0.0f);
        }
      });
}

void SongItem::PlayClip(std::shared_ptr<engine::AudioClip> clip) {
  auto* source = audioSoure.Get();
  if (!clip || !source) {
    engine::Log::Warning("SongItem: the preview could not be read");
    StartEndTimer(0.0f);
    return;
  }
  // Read before the move below, which leaves clip null.
  const float length = clip->length();
  source->SetClip(std::move(clip));
  source->Play();
  engine::Log::Debug("播放试听:" + source->clip()->name());
  StartEndTimer(length);
}

void SongItem::StartEndTimer(float seconds) {
  // An earlier timer is cancelled, otherwise it would cut the new preview short.
  if (listenct) StopCoroutine(listenct);
  listenct = StartCoroutine(EndTimer(seconds));
}

engine::Routine SongItem::EndTimer(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (isPlay) StopMusic();
}

void SongItem::StopMusic() {
  // Makes the call harmless on an idle row, so a sweep over the rows restarts the main music only
  // for one that was playing.
  if (!isPlay) return;
  // Cleared before mainMusicPlay runs, so a nested StopMusic returns at once, and a download still
  // under way finds that nobody is waiting.
  isPlay = false;
  if (listenct) {
    StopCoroutine(listenct);
    listenct = {};
  }
  if (auto* source = audioSoure.Get()) source->Stop();
  if (auto* button = ImageOf(btnListenPlay)) button->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  if (auto* icon = ImageOf(pauseIcon)) icon->SetSprite(listenBtnSp[0]);
  if (SongListView* list = songView.Get())
    if (list->mainMusicPlay) list->mainMusicPlay();
}

}  // namespace tempodash
