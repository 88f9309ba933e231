/*
 * Runs one show of the house video, timed by the video's own clock. RefreshPanel stores the
 * callback and resets the widgets, Update then compares the played time with the clip's length
 * each frame and switches the widgets, and CloseBtn ends the show and answers the callback. The
 * pause flag is shared: SkipBtn sets it and ContinueBtn clears it, and Update leaves the timeline
 * alone while it is set.
 */
#include "ads/AdsPanel.h"

#include <cmath>
#include <utility>

#include "ads/OurAdsManager.h"
#include "ads/OurGameAnalysis.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/PlatformTool.h"
#include "platform/VideoPlayer.h"

namespace tempodash {

namespace {
void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
bool Shown(engine::GameObject* o) { return o && o->activeSelf(); }
}  // namespace

// Loads the clip on demand and leaves it on the player, so the check before a show also prepares
// it.
bool AdsPanel::CanPlay() const {
  VideoPlayer* player = video();
  if (!player) return false;
  if (!player->clip()) player->SetClip(VideoClip::Load(clipFolder));
  return player->clip() != nullptr;
}

void AdsPanel::RefreshPanel(AdType type, std::function<void(bool rewarded)> callback) {
  adType = type;
  ShowVideoRewardFun = std::move(callback);
  pause = false;
  // The pictures are decoded for the show and let go when it closes.
  engine::SpriteLoader::LoadResource(kEndPicture);
  engine::SpriteLoader::LoadResource(kBannerPicture);
  if (VideoPlayer* player = video()) {
    // Called for its side effect: the clip must be on the player before the seek, the start and
    // the length below.
    CanPlay();
    player->SetTime(0.0);
    player->Play();
    if (engine::Text* t = textTime()) t->SetText(std::to_string(std::lround(player->length())) + "s");
  }
  for (engine::GameObject* o : {closeBtn(), skipBtn(), banner(), endPic(), tip()}) Show(o, false);
  if (engine::Image* badge = imageTime()) {
    badge->gameObject()->SetActive(true);
    // Undoes the transparent colour that Update gave the badge in an earlier show.
    badge->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  }
}

// Compares frame numbers, so nobody has to clear a flag afterwards.
bool AdsPanel::UsedBackKeyThisFrame() const { return backKeyFrame_ == engine::Time::frameCount; }

void AdsPanel::Update() {
  // Keys come before the pause check below, because the dialog is open exactly while the show is
  // paused.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::B)) {
    if (Shown(tip())) {
      backKeyFrame_ = engine::Time::frameCount;
      ContinueBtn();
    } else if (Shown(closeBtn())) {
      // Stamped before closing: CloseBtn hides the panel, and from then on only this stamp tells
      // the screens below that the key is used up.
      backKeyFrame_ = engine::Time::frameCount;
      CloseBtn();
      return;
    }
  }
  if (pause) return;
  VideoPlayer* player = video();
  if (!player) return;
  const double played = player->time();
  const double length = player->length();
  if (played >= length - kEndMargin) {
    Show(endPic(), true);
    Show(closeBtn(), true);
    Show(skipBtn(), false);
    if (engine::Image* badge = imageTime()) badge->gameObject()->SetActive(false);
    return;
  }
  // The hidden skip button serves as the "not yet done" mark, so this step runs once per show.
  if (played >= kSkipAfter && !Shown(skipBtn())) {
    Show(skipBtn(), true);
    Show(banner(), true);
    if (engine::Image* badge = imageTime()) badge->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  }
  // Time left, rounded: 12.4 s into a 30 s clip leaves 17.6 and shows "18s".
  if (engine::Text* t = textTime()) t->SetText(std::to_string(std::lround(length - played)) + "s");
}

void AdsPanel::SkipBtn() {
  pause = true;
  if (VideoPlayer* player = video()) player->Pause();
  Show(tip(), true);
  if (engine::GameObject* box = tipBox_.Get()) {
    // A pop still running from an earlier opening would fight the new one over the scale.
    engine::Tweens::Kill(&box->transform());
    box->transform().SetLocalScale(glm::vec3(0.5f));
    engine::Tweens::Scale(box->transform(), 1.0f, kTipPop).SetEase(engine::Ease::OutBack).SetUnscaledTime();
  }
}

void AdsPanel::ContinueBtn() {
  Show(tip(), false);
  pause = false;
  if (VideoPlayer* player = video()) player->Play();
}

// Shares the close path, so the played time still decides the outcome.
void AdsPanel::GiveUpBtn() { CloseBtn(); }

void AdsPanel::CloseBtn() {
  VideoPlayer* player = video();
  // Read before the player is released. A 30 s clip pays from 29.8 s, just ahead of the close
  // button's 29.9 s.
  const bool watched = player && player->clip() && player->time() >= player->length() - kRewardMargin;
  if (player) {
    player->Pause();
    player->Release();
  }
  // The answer is taken first so a second close in the same frame cannot pay twice,
  // and the panel hides before it: a caller that asks for the next video at once
  // gets a panel that stays up.
  auto answer = std::exchange(ShowVideoRewardFun, nullptr);
  gameObject()->SetActive(false);
  engine::Sprites::Unregister(kEndPicture);
  engine::Sprites::Unregister(kBannerPicture);
  // Counted before the answer, so a caller asking for another video at once is judged by the new
  // count.
  if (watched)
    if (OurAdsManager* manager = OurAdsManager::_instance) manager->UpdateDailyWatchOurAdsCount();
  if (answer) answer(watched);
}

void AdsPanel::LinkApp() {
  PlatformTool::Application_link(pkgName, kStoreApp);
  OurGameAnalysis::Event(kClickEvent);
  engine::Log::Debug("打开推广应用商店页: " + pkgName);
}

}  // namespace tempodash
