/*
 * Shows the result of a finished run and credits it once. RefreshUI resets the panel, remembers
 * the run and calls InitData, which settles the outcome against the song's standing, applies it
 * and starts the score count-up, the stars and the chest bar through timers and tweens. The bottom
 * row comes in directly, or through showBottom once the chest bar or the chest prize is done.
 * Practice runs branch off before anything is applied. From there the player restarts, goes on to
 * the next song or returns to the main scene.
 */
#include "progress/GameOverPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ads/AdItem.h"
#include "ads/PromoManager.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/MusicName.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/Practice.h"
#include "level/ResultsSettlement.h"
#include "menus/DownLoadPanel.h"
#include "progress/RankPanel.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/DelayToInvoke.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;
using Bus = EventManager<MainSceneEvent>;
using GameBus = EventManager<GameSceneEvent>;

namespace {
// Jumps to x and keeps y and z. A slide still running is stopped first, or it would pull the
// object away again on its next step.
void PlaceX(const engine::Ref<GameObject>& o, float x) {
  if (GameObject* g = o.Get()) {
    engine::Tweens::Kill(&g->transform());
    glm::vec3 p = g->transform().localPosition();
    g->transform().SetLocalPosition({x, p.y, p.z});
  }
}
// Slides from the current x, so callers use PlaceX beforehand where the start matters.
void MoveX(const engine::Ref<GameObject>& o, float x, float duration, float delay, engine::Ease ease) {
  if (GameObject* g = o.Get()) engine::Tweens::LocalMoveX(g->transform(), x, duration).SetDelay(delay).SetEase(ease);
}
// "+" and a text, appended rather than concatenated (GCC 12 warns falsely on "+" + string).
std::string Plus(const std::string& text, const char* suffix = "") {
  std::string out("+");
  out.append(text).append(suffix);
  return out;
}

// The catalogue's own record of the run's song, so that the song list shows
// the new best at once; a song the catalogue does not hold is kept as a copy.
std::shared_ptr<SongData> SharedRecord(const SongData& song) {
  // Both the level id and the name must match. The returned pointer is the list's own entry, so
  // what InitData writes through it is seen by the list too.
  if (DataManager* data = DataManager::Instance())
    for (const auto& listed : data->SongDataList())
      if (listed && listed->LevelID() == song.LevelID() && listed->SongName() == song.SongName()) return listed;
  return std::make_shared<SongData>(song);
}
}  // namespace

void GameOverPanel::AndroidKeyBack() {
  // While the chest prize is open the back key belongs to that panel; leaving from here would skip
  // its hand-back to the bottom row.
  if (UIManager::Instance()->IsActive(UIType::CHESTREWARDS)) return;
  CloseClick();
}

void GameOverPanel::Awake() { myData.Person().SetName("You"); }

void GameOverPanel::OnEnable() { Subscribe(); }

// Called from OnEnable and again from RefreshUI, whichever comes first; the flag keeps the
// listeners from being added twice, which would run showBottom twice per chest.
void GameOverPanel::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  Bus::AddListener(MainSceneEvent::RefreshCoinLife, this, [this](engine::Component*) { RefreshCoin(); });
  EventManager<MainSceneEvent, bool>::AddListener(MainSceneEvent::OverShowBottom, this,
                                                  [this](engine::Component*, const bool& watched) {
                                                    isChestWatch = watched;
                                                    showBottom();
                                                  });
}

// Starts a fresh showing, or only restores the exits if this run has been credited already. The
// order matters: old timers and tweens are stopped, everything is put back to its start state, and
// only then does InitData start new ones.
void GameOverPanel::RefreshUI() {
  Subscribe();
  leaving_ = false;
  GameManager* run = GameManager::Instance();
  // Without this check, showing the panel again for the same run would add its coins and progress
  // a second time.
  if (run && creditedRun_.Get() == run) {
    // Shown again for the run already credited: only the way on.
    SetActive(closeBtn, true);
    SetActive(bottom, true);
    PlaceX(bottom, 0.0f);
    return;
  }
  StopAllCoroutines();
  // The count-up is a chain of tween delays bound to this panel, not a coroutine, so
  // StopAllCoroutines does not reach it.
  engine::Tweens::Kill(static_cast<const engine::Object*>(this));  // a count-up still running
  if (engine::Text* t = scoreText.Get()) engine::Tweens::Kill(&t->transform());
  isChestWatch = false;
  // Undoes the moves of showBottom, which shifts the chest's parent to 100 and the bar to 720. The
  // bottom row waits at -720, out to the left.
  if (GameObject* chest = videoChest.Get())
    if (GameObject* parent = chest->parent()) PlaceX(engine::MakeRef(parent), 52.0f);
  PlaceX(progress, 0.0f);
  PlaceX(bottom, -720.0f);
  SetActive(bottom, false);
  SetActive(closeBtn, false);
  for (auto& star : starObjs)
    if (GameObject* s = star.Get())
      if (GameObject* lit = s->FindChild(kStarChild)) lit->SetActive(false);
  ChangeCar();
  isNewScore = false;
  // Cleared so that no figure of the previous run can show if there is no run to settle.
  settled = {};
  SetActive(newScoreSp, false);
  if (bestMarginText) bestMarginText->gameObject()->SetActive(false);
  if (noNewBestText) noNewBestText->gameObject()->SetActive(false);
  // With no run there is nothing to show, but the close button must appear or the player would be
  // stuck here.
  if (!run) {
    engine::Log::Error("GameOverPanel: no run to show");
    SetActive(closeBtn, true);
    return;
  }
  // Recorded before InitData, so the run counts as credited from the moment settling begins.
  creditedRun_ = run->SelfRef<GameManager>();
  InitData();
  SetActive(nextPlay, true);
  SetActive(btnAgain, false);
  // The rating prompt is skipped after the very first run, which only clears the flag; later runs
  // may show it if CanShowRate agrees.
  if (!PlayerLocalData::IsFirstPlay()) {
    if (PlayerLocalData::CanShowRate())
      StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { ShowRate(); }, kRateDelay));
  } else {
    PlayerLocalData::SetIsFirstPlay(false);
  }
  // Sprites 0 and 1 are the star's base, 2 and 3 its lit child, each as normal and crown. A run
  // with Star 4 uses 0 and 2 in gold, one with Star 6 uses 1 and 3 in pink.
  const bool crownLook = run->Star >= 6;
  for (auto& star : starObjs) {
    GameObject* s = star.Get();
    if (!s) continue;
    if (auto* image = s->GetComponent<engine::Image>()) image->SetSprite(starsSp[crownLook ? 1 : 0]);
    if (GameObject* lit = s->FindChild(kStarChild))
      if (auto* image = lit->GetComponent<engine::Image>()) {
        image->SetSprite(starsSp[crownLook ? 3 : 2]);
        image->SetColor(crownLook ? UIStyle::kPink : UIStyle::kGold);
      }
  }
}

// Settles first, applies later. Settle compares the run with the song's standing from before it,
// so Apply must not come earlier, or a new best would be measured against itself. Texts that do
// not depend on Apply are filled in between.
void GameOverPanel::InitData() {
  GameManager* run = GameManager::Instance();
  if (!run) return;
  curSong = SharedRecord(run->CurrentSong);
  // The run's difficulty picks the bests it is settled against.
  curSong->SetLevelDifficulty(run->CurrentSong.GetLevelDifficulty());
  SongData& song = *curSong;
  ResultsSettlement::Outcome outcome = ResultsSettlement::OutcomeOf(*run);
  // Without a car controller the run cannot tell which car was driven, so the car this panel shows
  // stands in.
  if (!run->carControler) outcome.carId = curCarID;
  settled = ResultsSettlement::Settle(outcome, ResultsSettlement::StandingOf(song));

  // A percentage on zero coins would promise a bonus that added nothing, so the label needs both
  // values above zero. The score bonus below follows the same rule.
  const bool showCoinBonus = settled.coinBonusPercent > 0 && settled.coins > 0;
  if (extraCoinText) {
    extraCoinText->gameObject()->SetActive(showCoinBonus);
    extraCoinText->SetText(Plus(std::to_string(settled.coinBonusPercent), "%"));
  }
  SetText(addCoinText, Plus(NumberFormat::Thousands(settled.coins)));
  SetText(songNameText, song.SongName());

  if (extraScoreText) {
    extraScoreText->gameObject()->SetActive(settled.scoreBonusPercent > 0 && settled.score > 0);
    extraScoreText->SetText(Plus(std::to_string(settled.scoreBonusPercent), "%"));
  }
  SetText(scoreText, NumberFormat::Thousands(settled.score));
  // Still the best from before this run; the end of the count-up writes it again from the record.
  SetText(scoreBestText, NumberFormat::Thousands(song.LevelScore()));
  ShowRunFigures();
  ScoreAction(scoreText.Get(), settled.score, 0);
  // The return comes before Apply, which is what keeps a practice run from being credited.
  if (run->practice.on) {
    ShowPractice(*run);
    return;
  }

  const ResultsSettlement::StarOutcome& stars = settled.stars;
  if (engine::Image* mode = imMode.Get()) {
    mode->SetSprite(imModeSp[stars.crown ? 1 : 0]);
    mode->SetNativeSize();
  }
  engine::Log::Debug("结算星星: D=" + std::to_string(stars.shown) + " S=" + std::to_string(outcome.stars));
  // The panel has three star slots, so a higher count is cut: shown = 5 lights stars 1 to 3, shown
  // = 0 none. Each star has its own delay.
  for (int k = 1; k <= std::min(stars.shown, 3); ++k)
    StartCoroutine(DelayToInvoke::DelayToInvokeDo([this, k] { ShowStar(k); }, kStarDelays[k - 1]));

  isNewScore = settled.newBest;
  // From here on the song record and the player's data hold the new state, so the coin counter is
  // refreshed after this line, not before.
  ResultsSettlement::Apply(settled, song);
  RefreshCoin();

  if (auto next = PlayerLocalData::GetNextPlaySongData(PlayerLocalData::GetPlayingSongIdx())) {
    if (GameObject* item = songItem.Get()) {
      if (auto* name = item->FindChild("Text_name")) name->GetComponent<engine::Text>()->SetText(next->SongName());
      if (auto* artist = item->FindChild("Text_artist")) artist->GetComponent<engine::Text>()->SetText(next->Artist());
    }
  }
  SetActive(songItem, true);

  // With a chest step the bottom row stays hidden until ChestProgress or the prize panel releases
  // it; otherwise it slides in at once.
  if (settled.chestStep) {
    SetActive(videoChest, true);
    if (GameObject* chest = videoChest.Get())
      if (auto* anim = chest->GetComponent<engine::UIAnimator>()) anim->Play(kChestIdle);
    SetActive(adItem, true);
    SetActive(bottom, false);
    ChestProgress();
  } else {
    SetActive(videoChest, false);
    SetActive(adItem, true);
    SetActive(progress, false);
    SetActive(bottom, true);
    MoveX(bottom, 0.0f, 0.5f, 0.0f, engine::Ease::OutQuart);
  }
  RefreshRank();
  // The promoted-app tile shows only while the catalogue has an app.
  GameObject* tile = adItem.Get();
  // The branches above switch the tile on; it is switched off again here when there is no app to
  // promote.
  if (tile && !PromoManager::Apps().empty() && tile->activeSelf()) {
    if (auto* item = tile->GetComponent<AdItem>()) item->RereshData();
  } else {
    SetActive(adItem, false);
  }
  // The way home appears only after a delay, giving the animations time to play.
  StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { SetActive(closeBtn, true); }, kCloseDelay));
}

// A practice run is shown but credits nothing: no best score, stars, coins,
// tasks, chest, leaderboard or cloud result.
void GameOverPanel::ShowPractice(const GameManager& run) {
  // Rounds instead of cutting off, so a rate stored a hair below 0.75 still reads 75.
  const int percent = static_cast<int>(std::lround(run.practice.rate * 100.0f));
  SetText(songNameText, std::string(kPracticeTitle) + " " + Practice::TimeName(run.practice.from) + " " +
                            std::to_string(percent) + " %: " + run.CurrentSong.SongName());
  // Replaces the settled amount that InitData has already written, since none of it is paid.
  SetText(addCoinText, Plus("0"));
  if (extraCoinText) extraCoinText->gameObject()->SetActive(false);
  SetActive(videoChest, false);
  SetActive(adItem, false);
  SetActive(progress, false);
  SetActive(songItem, true);
  SetActive(bottom, true);
  MoveX(bottom, 0.0f, 0.5f, 0.0f, engine::Ease::OutQuart);
  StartCoroutine(DelayToInvoke::DelayToInvokeDo([this] { SetActive(closeBtn, true); }, kCloseDelay));
}

// k counts from 1 to 3 and is lowered by one for the sound and the slot; InitData's limit keeps it
// in range.
void GameOverPanel::ShowStar(int k) {
  static constexpr const char* kSounds[3] = {MusicName::star_01, MusicName::star_02, MusicName::star_03};
  AudioManager::Instance()->PlaySound(kSounds[k - 1], true, false);
  if (GameObject* star = starObjs[static_cast<size_t>(k - 1)].Get())
    if (GameObject* lit = star->FindChild(kStarChild)) {
      lit->SetActive(true);
      // Starts oversized and shrinks to normal, so the star seems to land in its slot.
      lit->transform().SetLocalScale(glm::vec3(1.6f));
      engine::Tweens::Scale(lit->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
}

// Animates the bar from the previous quarter to the new one. With a fill of 2 it starts at 0.25,
// runs to 0.5 and reads 50%. Each path must lead to showBottom, directly or through the prize
// panel, as the bottom row is hidden at this point.
void GameOverPanel::ChestProgress() {
  SetActive(songItem, false);
  SetActive(progress, true);
  // An opened chest is treated as 0, which stands for a full bar, not an empty one.
  const int r = settled.chestOpened ? 0 : settled.chestFill;
  engine::Image* fill = progressFill.Get();
  if (fill) fill->SetFillAmount((r - 1) * 0.25f);
  if (r == 0) {
    // Replaces the start value set above, which would be -0.25 for r = 0: the last quarter fills
    // from 0.75 to 1.
    if (fill) fill->SetFillAmount(0.75f);
    SetText(fillPercent, "100%");
    if (fill) engine::UITweens::Fill(*fill, 1.0f, 0.5f).SetDelay(0.5f);
    engine::Log::Debug("宝箱进度满, 宝箱数: " + std::to_string(PlayerLocalData::PlayerFinishBoxCount()));
    // When the chest can play its opening, the bottom row waits for OverShowBottom from the prize
    // panel. Without an animator no prize would follow, so the row is shown straight away.
    auto* anim = videoChest ? videoChest->GetComponent<engine::UIAnimator>() : nullptr;
    if (anim) anim->Play(kChestOpen);
    else showBottom();
    return;
  }
  SetText(fillPercent, std::to_string(r * 25) + "%");
  // The row follows the end of the fill; without a bar image there is no tween to wait for, so it
  // is called directly.
  if (fill)
    engine::UITweens::Fill(*fill, r * 0.25f, 0.5f).SetDelay(0.5f).OnComplete([self = SelfRef<GameOverPanel>()] {
      if (GameOverPanel* p = self.Get()) p->showBottom();
    });
  else showBottom();
}

// Counts the score up by calling itself every 0.01 s with the number reached so far. The step is a
// hundredth of the score, at least 1: for 2500 it is 25, so after 2500 the next value, 2525, is
// past the goal and the exact score is written. A score of 0 finishes on the first call.
void GameOverPanel::ScoreAction(engine::Text* text, int score, int num) {
  if (!text) return;
  num += score < 100 ? 1 : score / 100;
  if (num > score) {
    text->SetText(NumberFormat::Thousands(score));
    engine::Transform& t = text->transform();
    engine::Tweens::Scale(t, 1.1f, 0.1f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([ref = text->SelfRef<engine::Text>()] {
          if (engine::Text* done = ref.Get()) engine::Tweens::Scale(done->transform(), 1.0f, 0.1f);
        });
    // By now the record normally carries this run's result, so the best is read again and the
    // margin is revealed together with the final number.
    if (curSong) SetText(scoreBestText, NumberFormat::Thousands(curSong->LevelScore()));
    ShowBestMargin();
    return;
  }
  text->SetText(NumberFormat::Thousands(num));
  auto self = SelfRef<GameOverPanel>();
  auto ref = text->SelfRef<engine::Text>();
  // Bound to the panel so that RefreshUI can stop a running count by its target.
  engine::Tweens::Delay(0.01f).SetTarget(static_cast<const engine::Object*>(this)).OnComplete([self, ref, score, num] {
    GameOverPanel* p = self.Get();
    // A hidden or destroyed panel ends the chain here, as no further delay is started.
    if (p && p->gameObject()->activeInHierarchy()) p->ScoreAction(ref.Get(), score, num);
  });
}

// Turns tenths of a percent into text using whole numbers only: 987 gives "98.7%", 1000 gives
// "100.0%". A run without a value shows a dash, which keeps it apart from a real 0.0%.
std::string GameOverPanel::AccuracyText(const std::optional<int>& tenths) {
  if (!tenths) return "-";
  return std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10) + "%";
}

void GameOverPanel::ShowRunFigures() {
  SetText(missText, NumberFormat::Thousands(settled.misses));
  SetText(comboText, NumberFormat::Thousands(settled.maxCombo));
  SetText(accuracyText, AccuracyText(settled.accuracyTenths));
}

// Runs when the count-up ends, so the badge does not give away the result early. A new best with
// no positive margin shows the badge alone, centred; with a margin it moves aside to make room for
// the number.
void GameOverPanel::ShowBestMargin() {
  const bool margin = isNewScore && settled.bestMargin > 0;
  SetActive(newScoreSp, isNewScore);
  if (GameObject* badge = newScoreSp.Get())
    if (auto* rect = engine::RectTransform::Of(badge))
      rect->SetAnchoredPosition({margin ? kBadgeBesideMargin : 0.0f, rect->anchoredPosition().y});
  if (engine::Text* t = bestMarginText.Get()) {
    t->gameObject()->SetActive(margin);
    t->SetText(Plus(NumberFormat::Thousands(settled.bestMargin)));
  }
  // Appears only for a credited run, so an uncredited one does not claim that a best was missed.
  SetActive(noNewBestText, settled.credited && !isNewScore);
}

// Swaps the chest bar for the bottom row: after half a second both slide together, the bar out to
// the right and the row in. It is reached from the end of the bar's fill, from the prize panel's
// notification and from the fallbacks in ChestProgress.
void GameOverPanel::showBottom() {
  if (GameObject* chest = videoChest.Get())
    if (GameObject* parent = chest->parent()) MoveX(engine::MakeRef(parent), 100.0f, 0.5f, 0.5f, engine::Ease::OutQuad);
  // The bar leaves the dialog to the right; off the dialog it would still show on a wide screen.
  if (GameObject* bar = progress.Get())
    engine::Tweens::LocalMoveX(bar->transform(), 720.0f, 0.5f).SetDelay(0.5f).OnComplete([ref = progress] {
      if (GameObject* b = ref.Get()) b->SetActive(false);
    });
  SetActive(bottom, true);
  MoveX(bottom, 0.0f, 0.5f, 0.5f, engine::Ease::OutQuart);
}

void GameOverPanel::RefreshCoin() { SetText(coinText, NumberFormat::Thousands(PlayerLocalData::Coin())); }

void GameOverPanel::GameAgain() {
  PlayClick();
  UIManager::Instance()->HidePanel(UIType::GAMEOVER, false);
  GameBus::PostNotification(GameSceneEvent::Restart, this);
}

// The panel is hidden only once a next song is found, so an empty list leaves the player on the
// results instead of on no panel at all.
void GameOverPanel::GamePlayNext() {
  auto next = PlayerLocalData::GetNextPlaySongDataMain(PlayerLocalData::GetPlayingSongIdx() + 1);
  if (!next) {
    engine::Log::Error("GameOverPanel: the song list is empty, no next song");
    return;
  }
  UIManager::Instance()->HidePanel(UIType::GAMEOVER, false);
  if (auto* download = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true))
    download->InitData(*next, SongDifficulty::Endless);
  PlayerLocalData::SetPlayingSongIdx(next->listIndex);
}

// Goes home by loading the main scene and switches panels only when loading has finished, so the
// results stay up until then.
void GameOverPanel::CloseClick() {
  if (leaving_) return;
  static constexpr const char* kMainScene = "MainScene";
  // Checked before leaving_ is set; the other way round, a failed attempt would block later
  // clicks.
  if (!engine::SceneManager::IsRegistered(kMainScene)) {
    engine::Log::Error("GameOverPanel: no scene \"MainScene\" to go home to");
    return;
  }
  leaving_ = true;
  auto op = engine::Engine::Instance()->Scenes().LoadSceneAsync(kMainScene);
  // The scene change may destroy this panel, so it is looked up again and the UI manager is
  // fetched afresh. The panel switch and both notifications happen even if the panel is gone, with
  // a null sender.
  op->completed.Connect([self = SelfRef<GameOverPanel>()](engine::AsyncOperation&) {
    GameOverPanel* p = self.Get();
    UIManager* ui = UIManager::Instance();
    ui->HidePanel(UIType::GAMEOVER, false);
    ui->ShowPanel(UIType::MAIN, false);
    Bus::PostNotification(MainSceneEvent::TaskRedRefresh, p);
    Bus::PostNotification(MainSceneEvent::DailyRedRefresh, p);
    if (p) p->leaving_ = false;
  });
}

void GameOverPanel::BtnRankClick() {
  PlayClick();
  RefreshRank();
  // The cast gives null when no panel came back or it is of another type, and the song is then not
  // handed over.
  if (auto* rank = dynamic_cast<RankPanel*>(UIManager::Instance()->ShowPanel(UIType::RANK, true)))
    rank->InitData(curSong);
}

// Started by the timer from RefreshUI. The prompt is reached through the IExitPrompt interface, so
// this code does not depend on the rating panel's class.
void GameOverPanel::ShowRate() {
  if (auto* prompt = dynamic_cast<IExitPrompt*>(UIManager::Instance()->ShowPanel(UIType::RATE, true)))
    prompt->SetIsExit(false);
}

// Runs for each way of hiding the panel, so the music is paused here once instead of in every exit
// method.
void GameOverPanel::OnHide(bool animation) {
  UIBase::OnHide(animation);
  AudioManager::Instance()->PauseBGM();
}

}  // namespace tempodash
