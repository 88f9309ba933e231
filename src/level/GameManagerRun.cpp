// GameManager, the run itself: the bus handlers, the per-frame music sync and
// miss check, the judgement of every touch, scoring, fever, shield, crash,
// revive and the finish.
#include <cmath>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameStrings.h"
#include "data/BattleManager.h"
#include "data/PlayerLocalData.h"
#include "data/TimingOffsets.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/ParticleWorld.h"
#include "engine/object/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/util/Log.h"
#include "level/BattleUILogic.h"
#include "level/CameraControler.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/Note.h"
#include "level/NoteType.h"
#include "level/RoadCreator.h"
#include "level/RunPanels.h"
#include "level/SceneEndRoad.h"
#include "level/SceneObject.h"
#include "ui/AudioManager.h"
#include "ui/DelayToInvoke.h"
#include "ui/UIManager.h"
#include "ui/Vibration.h"

namespace tempodash {

namespace {
using Bus = EventManager<GameSceneEvent>;
using BoolBus = EventManager<GameSceneEvent, bool>;
using TouchBus = EventManager<GameSceneEvent, SceneObject*>;
using PlayBus = EventManager<MainSceneEvent, GameManager::GamePlayArgs>;

void Sound(const std::string& name) { AudioManager::Instance()->PlaySound(name, true, false); }

// Switching an effect off and on restarts its animation.
void Restart(engine::GameObject* effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

void Show(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// A null countDown is allowed and shows nothing, which lets OnResurrect call this in every mode.
void FireCountDown(engine::GameObject* countDown) {
  if (!countDown) return;
  countDown->SetActive(true);
  if (auto* anim = countDown->GetComponent<engine::UIAnimator>()) anim->SetTrigger("Start");
}
}  // namespace

void GameManager::RegisterHandlers() {
  PlayBus::AddListener(MainSceneEvent::GamePlay, this,
                       [this](engine::Component*, const GamePlayArgs& args) { OnGamePlay(args); });
  Bus::AddListener(GameSceneEvent::Restart, this, [this](engine::Component*) { OnRestart(); });
  TouchBus::AddListener(GameSceneEvent::NoteTrigger, this,
                        [this](engine::Component*, SceneObject* const& obj) { OnNoteTrigger(obj); });
  Bus::AddListener(GameSceneEvent::GameStart, this, [this](engine::Component*) {
    StartAction();
    Show(startTips, false);
  });
  Bus::AddListener(GameSceneEvent::GameResume, this, [this](engine::Component*) {
    if (IsFever) IntoFever(feverTime);
    GameResuse();
  });
  Bus::AddListener(GameSceneEvent::ResumeTouch, this, [this](engine::Component*) { BeginResumeCountdown(); });
  BoolBus::AddListener(GameSceneEvent::Resurrect, this,
                       [this](engine::Component*, const bool& revive) { OnResurrect(revive); });
}

void GameManager::Later(float seconds, std::function<void()> action) {
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(std::move(action), seconds));
}

void GameManager::SetPauseButton(bool on) {
  if (btnPause) btnPause->SetInteractable(on);
}

void GameManager::OnGamePlay(const GamePlayArgs& args) {
  CurrentSong = std::get<0>(args);
  practice = Practice::Take();
  if (practice.on && !practice.song.empty() && practice.song != CurrentSong.SongName()) practice = {};
  Practice::SetCurrent(practice);
  if (music) music->SetClip(std::get<1>(args));
  // Every sound of a run is read now, not at the first catch or crash.
  AudioManager::Instance()->LoadSounds({"start", "note", "star", "dead", "getCash", "fever", "drift", "fireworks"});
  CurrentSceneIndex = std::get<2>(args);
  CurSongDiff = std::get<3>(args);
  IsOnlineMode = CurSongDiff == "online";
  // Battles are raced on the song's normal level, whatever its row is set to.
  if (IsOnlineMode) CurrentSong.SetLevelDifficulty(LevelDifficulty::Normal);
  audioOffsetMs = TimingOffsets::AudioMs();
  visualOffsetMs = TimingOffsets::VisualMs();
  // The robots drive the matched opponents' cars, in the paints the match drew for them.
  if (IsOnlineMode && battleSeats.empty()) {
    for (const BattleUserData& seat : BattleManager::Instance()->UserList())
      battleSeats.push_back({seat.CarId() > 0 ? seat.CarId() : 1, seat.Paint().value_or(PaintPath())});
  }
  if (!InitData()) {
    LeaveUnusableLevel();
    return;
  }
  if (practice.on) ClearBeforeSection();
  PlayAtRate(true);
  if (battleUILogic) {
    battleUILogic->SetVisible(!IsOnlineMode);
    battleUILogic->gameObject()->SetActive(IsOnlineMode);
    if (IsOnlineMode) battleUILogic->InitBattleUsers();
  }
  if (IsOnlineMode) {
    rebornTimes = 0;
    FireCountDown(onlineCountDown);
    Later(3.5f, [this] {
      Show(onlineCountDown, false);
      Bus::PostNotification(GameSceneEvent::GameStart, this);
    });
  }
  if (btnPause) btnPause->gameObject()->SetActive(!IsOnlineMode);
}

// A level that cannot make a run leaves nothing to drive: the player is told
// and taken back to the main view. A runner without the game's screens
// reports the refusal itself.
void GameManager::LeaveUnusableLevel() {
  gameState = GameState::Stop;
  if (btnPause) btnPause->gameObject()->SetActive(false);
  RunPanels::ReturnHome(GameStrings::levelUnusable, 3.0f);
}

void GameManager::OnRestart() {
  RunPanels::HideAll(false);
  // A practice run starts over at its section, at its rate.
  if (practice.on) Practice::Arm(practice);
  // The loading screen starts over with this run's song and mode.
  RunPanels::ShowDownload(CurrentSong, CurSongDiff);
}

void GameManager::StartAction() {
  if (PathList.empty()) return;  // a refused level has no road to start on
  SetPauseButton(false);
  gameState = GameState::Ready;
  if (cameraControler) cameraControler->StartCameraChange(1.5f, [this] { GameStart(); });
  else GameStart();
  if (carControler) carControler->StartAnimation();
  Sound("start");
}

void GameManager::GamePause() {
  if (!volumeController || !volumeController->IsPlaying()) return;
  gameState = GameState::Pause;
  PlayAtRate(false);  // the pause screens at their own pace
  if (music) music->Pause();
  if (auto* particles = engine::ParticleWorld::Get()) particles->SetPaused(true);
  volumeController->Pause();
  if (cameraControler) cameraControler->Pause();
}

void GameManager::GameResuse() {
  Show(startTips, false);
  PlayAtRate(true);
  SetPauseButton(true);
  gameState = GameState::Play;
  if (music) music->Play();
  if (auto* particles = engine::ParticleWorld::Get()) particles->SetPaused(false);
  if (volumeController) volumeController->Play();
  if (cameraControler) cameraControler->Play();
}

void GameManager::BeginResumeCountdown() {
  if (gameState != GameState::Pause || resumeCounting_) return;
  resumeCounting_ = true;
  SetPauseButton(false);
  if (RunPanels::Screens())
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsActive(UIType::SETTING))
      ui->HidePanel(UIType::SETTING, true);
  FireCountDown(onlineCountDown);
  Later(resumeCountdownTime, [this] {
    resumeCounting_ = false;
    Show(onlineCountDown, false);
    if (gameState == GameState::Pause) Bus::PostNotification(GameSceneEvent::GameResume, this);
  });
}

void GameManager::ClickPauseBtn() {
  Show(startTips, true);
  GamePause();
  // The settings open in their run form: restart and home.
  RunPanels::ShowRunSettings();
}

void GameManager::RestartSection() {
  if (!practice.on || restarting_) return;
  restarting_ = true;
  PlayAtRate(false);
  Bus::PostNotification(GameSceneEvent::Restart, this);
}

void GameManager::Update() {
  lastFrameTime_ = engine::Time::time;
  if (gameState != GameState::Play) return;
  const double endSeconds = CurrentSong.EndTime() / 1000.0;
  if (music && music->isPlaying()) {
    // The car, the run clock and the music's clock each count this frame at
    // their own moment: the car when it drives, the run clock below, a sound
    // device's clock in real time and the silent one at the frame's end. So
    // each may be this frame apart from the music and still in step. Without
    // that allowance a stalled frame (a third of a second on a loaded machine)
    // pulled the music toward one of them, and once the others caught up,
    // back the other way.
    const double frame = engine::Time::deltaTime;
    if (volumeController && volumeController->IsPlaying()) {
      const double expected = GetVolumeControllerPosition() * endSeconds;
      if (std::fabs(expected - music->time()) >= 0.1 + frame) CorrectMusic(expected, "road");
    }
    if (progressBar && CurrentSong.EndTime() > 0)
      progressBar->SetFillAmount(music->time() * 1000.0f / static_cast<float>(CurrentSong.EndTime()));
    timeCount += engine::Time::deltaTime;
    if (std::fabs(timeCount - music->time()) >= 0.1 + frame) CorrectMusic(timeCount, "run clock");
  }
  NoteCheck();
  if (IsFever) {
    feverTime -= engine::Time::deltaTime;
    if (feverBar) feverBar->SetFillAmount(feverTime / feverDurationTime);
    if (feverTime <= 0.0f) ExitFever();
  }
}

// The music fell a tenth of a second or more out of step with the car: it is
// set to where the car is. Rare enough to log, and a sign that the sound
// device stalled.
void GameManager::CorrectMusic(double seconds, const char* by) {
  engine::Log::Info("run: music moved from " + std::to_string(music->time()) + " s to " + std::to_string(seconds) +
                    " s to follow the " + by);
  ++musicCorrections;
  music->SetTime(static_cast<float>(seconds));
}

void GameManager::NoteCheck() {
  if (triggerIndex < 0 || static_cast<size_t>(triggerIndex) >= NoteDataList.size()) return;
  const NoteData& note = NoteDataList[static_cast<size_t>(triggerIndex)];
  const bool star = note.Type == static_cast<int32_t>(NoteType::Star);
  if (note.Type != static_cast<int32_t>(NoteType::Normal) && !star) {
    ++triggerIndex;  // obstacles are skipped, one per frame
    return;
  }
  const double now = music ? music->time() : timeCount;
  if (now * 1000.0 <= static_cast<double>(note.Time + missTime + audioOffsetMs)) return;
  Bus::PostNotification(GameSceneEvent::NoteCheck, this);
  if (IsOnlineMode && battleUILogic) battleUILogic->UserListSort();
  if (star) {
    AddStar();  // a passed star counts even when not caught
  } else {
    Combo = 0;
    ++missCount;
    Restart(missEffect);
  }
  ++triggerIndex;
}

void GameManager::OnNoteTrigger(SceneObject* obj) {
  if (!obj) return;
  obj->Trigger();
  const auto type = static_cast<NoteType>(obj->Type);
  switch (type) {
    case NoteType::Normal:
    case NoteType::Star:
      if (carControler) {
        carControler->PlaySpreadParticle();
        carControler->PlayBln(currentSetting.blnMaterial, currentSetting.blnColor);
      }
      AddFeverEnergy();
      AddCombo(1);
      AddScore();
      Vibration::Vibrate(PlayerLocalData::Vibration());
      ++triggerIndex;
      Bus::PostNotification(GameSceneEvent::NoteCheck, this);
      if (IsOnlineMode && battleUILogic) battleUILogic->UserListSort();
      if (type == NoteType::Normal) {
        ++caughtCount;
        if (carControler) carControler->PlayNoteParticle();
        Sound("note");
      } else {
        AddStar();
        if (carControler) carControler->PlayStarParticle();
        Sound("star");
      }
      break;
    case NoteType::Boom:
    case NoteType::Obstacle:
    case NoteType::Bucket:
    case NoteType::Gear:
    case NoteType::Hammer:
    case NoteType::WindMill:
      if (invincibleNum > 0) {
        if (IsInvincible) return;
        --invincibleNum;
        ShowInvincibleImg();
        IsInvincible = true;
        if (carControler) carControler->SetInvincible(true);
        Later(3.0f, [this] {
          IsInvincible = false;
          if (carControler) carControler->SetInvincible(false);
        });
        return;
      }
      if (IsInvincible) return;
      if (carControler && (type == NoteType::Obstacle || type == NoteType::Bucket)) carControler->PlayBoomParticle();
      ExitFever();
      GameOver();
      if (carControler) carControler->PlayHitEffect(obj->Type);
      if (cameraControler) cameraControler->StrikeShakeCamera();
      Sound("dead");
      break;
    default: AddCoin(); break;
  }
}

// Zero resets the combo without touching the effect or the text. Other values add to it and raise
// maxCombo when it is passed.
void GameManager::AddCombo(int num) {
  if (num == 0) {
    Combo = 0;
    return;
  }
  Combo += num;
  if (Combo > maxCombo) maxCombo = Combo;
  Restart(comboEffect);
  if (comboText) comboText->SetText("Perfectox" + std::to_string(Combo));
}

void GameManager::AddScore() {
  Score += 150;
  if (!scoreText) return;
  scoreText->SetText(std::to_string(Score));
  engine::Transform& t = scoreText->transform();
  // Ends a pulse that is still running, so that quick catches do not leave two sequences scaling
  // the same text.
  engine::Tweens::Kill(&t);
  auto seq = engine::Tweens::NewSequence();
  seq.Append(engine::Tweens::Scale(t, 1.2f, 0.05f)).Append(engine::Tweens::Scale(t, 1.0f, 0.05f));
}

void GameManager::AddStar() {
  ++Star;
  // Star counts on past three, but only the first three have an image. The second star lights
  // image index 1, and a short list or an empty entry is skipped.
  if (Star <= 3 && static_cast<size_t>(Star) <= starImages.size() && starImages[static_cast<size_t>(Star - 1)])
    starImages[static_cast<size_t>(Star - 1)]->SetSprite(brightStarSprite);
}

void GameManager::AddCoin() {
  ++ExtraCoinNum;
  Sound("getCash");
}

// Catches during a fever store no energy. Outside one, 15 catches fill the bar to 15 / 60 = 0.25,
// and the 60th starts the fever.
void GameManager::AddFeverEnergy() {
  if (IsFever) return;
  ++feverEnergy;
  Restart(feverHit);
  if (feverBar) feverBar->SetFillAmount(static_cast<float>(feverEnergy) / feverEnergyLimit);
  if (feverEnergy >= feverEnergyLimit) IntoFever(feverDurationTime);
}

// Also called during a fever, when a paused run resumes. feverCount therefore rises only if none
// was on.
void GameManager::IntoFever(float time) {
  BoolBus::PostNotification(GameSceneEvent::Fever, this, true);
  feverEnergy = 0;
  if (!IsFever) ++feverCount;
  IsFever = true;
  feverTime = time;
  if (carControler) carControler->PlayFeverEffect();
  if (cameraControler) cameraControler->ChangeFeverFov(true);
  Show(feverEffect, true);
  Sound("fever");
}

// Called on a crash, a revive and a win as well, whether or not a fever is on, so the Fever event
// with false can come without a true before it.
void GameManager::ExitFever() {
  BoolBus::PostNotification(GameSceneEvent::Fever, this, false);
  IsFever = false;
  if (carControler) carControler->StopFeverEffect();
  if (cameraControler) cameraControler->ChangeFeverFov(false);
  Show(feverEffect, false);
}

void GameManager::ShowInvincibleImg() { Show(invincibleImg, invincibleNum > 0); }

void GameManager::GameOver() {
  SetPauseButton(false);
  PlayAtRate(false);
  gameState = GameState::Over;
  if (music) music->Pause();
  if (volumeController) volumeController->Pause();
  if (cameraControler) cameraControler->Pause();
  StopHandOver();
  if (IsOnlineMode) {
    Later(1.5f, [this] { BoolBus::PostNotification(GameSceneEvent::Resurrect, this, true); });
    return;
  }
  Later(2.0f, [this] { RunPanels::Show(rebornTimes > 0 ? UIType::REVIVE : UIType::GAMEOVER, true); });
}

void GameManager::OnResurrect(bool revive) {
  if (!revive) {
    RunPanels::Show(IsOnlineMode ? UIType::BATTLEEND : UIType::GAMEOVER, true);
    return;
  }
  --rebornTimes;
  feverEnergy = 0;
  feverTime = 0.0f;
  if (feverBar) feverBar->SetFillAmount(0.0f);
  ExitFever();
  Combo = 0;
  if (carControler) carControler->PlayStayAction();

  if (volumeController) {
    // The car backs up a little along its piece, never past the piece's
    // start; the music goes back by the distance the car really moved.
    const float before = volumeController->Position();
    volumeController->SetPosition(before - 0.012f);
    volumeController->SetCrossRelativePosition(0.0f);
    volumeController->Refresh();
    if (static_cast<size_t>(PathIndex) < PathList.size()) {
      RoadCreator& piece = *PathList[static_cast<size_t>(PathIndex)];
      const float len = piece.spline ? piece.spline->Length() : 0.0f;
      if (cameraControler && cameraControler->splineController && piece.spline)
        cameraControler->splineController->SetPosition(piece.spline->DistanceToTF(volumeController->Position() * len));
      if (music && GameSpeed > 0.0f) {
        const float moved = (volumeController->Position() - before) * len;
        music->SetTime(music->time() + moved / GameSpeed);
        timeCount = music->time();
      }
    }
  }
  if (carControler) carControler->Move(0.0f);
  FireCountDown(onlineCountDown);
  if (carControler) carControler->SetInvincible(true);
  Later(3.0f, [this] {
    Show(onlineCountDown, false);
    GameResuse();
    IsInvincible = true;
  });
  Later(6.0f, [this] {
    IsInvincible = false;
    if (carControler) carControler->SetInvincible(false);
  });
}

void GameManager::GameWin() {
  SetPauseButton(false);
  PlayAtRate(false);
  gameState = GameState::Win;
  if (music) music->Stop();
  if (volumeController) {
    volumeController->Stop();
    volumeController->SetVolume(nullptr);
    engine::Tweens::Kill(&volumeController->transform());
  }
  if (cameraControler) {
    cameraControler->Pause();
    if (cameraControler->splineController) cameraControler->splineController->SetSpline(nullptr);
  }
  ExitFever();
  Sound("drift");
  if (carControler) carControler->PlayWinAction();
  if (isFullCombo() && fullComboEffect) {
    engine::GameObject* effect = fullComboEffect;
    engine::Tweens::Scale(effect->transform(), 1.0f, 2.0f).OnComplete([ref = engine::MakeRef(effect)] {
      if (ref) ref->SetActive(true);
    });
  }
  if (sceneEndRoad) sceneEndRoad->PlayGameWinEffect();
  Sound("fireworks");
  if (cameraControler) cameraControler->EndCameraChange(2.0f);
  Later(3.5f, [this] { RunPanels::Show(IsOnlineMode ? UIType::BATTLEEND : UIType::GAMEOVER, true); });
}

// Looks at the scene rather than the counters: one note whose objRender is still active is enough
// to deny the full combo. Children without a Note or an objRender are passed over, and an empty or
// missing container counts as full.
bool GameManager::isFullCombo() const {
  if (!noteVector) return true;
  for (size_t i = 0; i < noteVector->childCount(); ++i) {
    auto* note = noteVector->GetChild(i)->GetComponent<Note>();
    if (note && note->objRender && note->objRender->activeSelf()) return false;
  }
  return true;
}

// Cars not named here get 0, so an unknown id is harmless.
float GameManager::GetCarExtraCoin(int carId) {
  if (carId == 2 || carId == 11) return 0.1f;
  return carId == 8 ? 0.2f : 0.0f;
}

float GameManager::GetCarExtraScore(int carId) {
  if (carId == 4 || carId == 9) return 0.1f;
  return carId == 12 ? 0.2f : 0.0f;
}

}  // namespace tempodash
