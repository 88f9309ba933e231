/*
 * Builds the objects a run is played with and ties them to one GameManager. The manager comes
 * first, because the camera rig, the music source and the HUD are then hung on it or written into
 * its fields. After that the flow turns round: GameManager fills the bars, sets the texts and
 * switches the effects on and off through those fields, while the pause button calls back into it.
 * Nothing here starts the run.
 */
#include "level/GameScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "level/BattleUILogic.h"
#include "level/CameraControler.h"
#include "level/CameraSetting.h"
#include "level/FeverBlur.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/GhostRun.h"
#include "level/TouchLogic.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {

// The countdown's numbers, in canvas units.
constexpr int kCountDownSize = 180;

// Uses two nested objects so that two movements stay apart: the outer rig carries the spline
// follower, and the inner one holds the camera at a fixed offset from it. GameManager reaches the
// follower through splineController, to set the camera back after a revive and to take it off the
// road at the win.
CameraControler* BuildCameraRig(GameObject* parent) {
  GameObject* rig = GameObject::Create("CameraController", parent);
  // The intro move brings the rig from this overview to the start of the road.
  rig->transform().SetLocalPosition({0.0f, 4.0f, -10.0f});
  rig->transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
  auto* follower = rig->AddComponent<engine::SplineFollower>();
  GameObject* inner = GameObject::Create("cameraTransform", rig);
  inner->transform().SetLocalPosition({0.0f, 1.35f, -3.8f});
  // This tilt adds to the rig's own: both turn about x, so the camera begins at 12 + 9.5 = 21.5
  // degrees relative to the rig's parent.
  inner->transform().SetLocalEulerAngles({9.5f, 0.0f, 0.0f});
  inner->SetTag("MainCamera");
  auto* camera = inner->AddComponent<engine::Camera>();
  camera->SetFarClipPlane(600.0f);
  inner->AddComponent<CameraSetting>();
  auto* controler = rig->AddComponent<CameraControler>();
  controler->cameraTransform = &inner->transform();
  controler->splineController = follower;
  controler->camera = camera;
  return controler;
}

// The label is returned switched off. GameManager shows it either by plain activation or by
// switching it off and on again, which restarts its animation.
GameObject* Effect(GameObject* parent, const std::string& name, const std::string& text, const glm::vec2& pos,
                   const glm::vec4& colour, const glm::vec2& size = {600, 80}) {
  engine::Text* label =
      UIStyle::Label(parent, name, text, size, pos, UIStyle::kTitleSize, engine::FontStyle::Bold, colour);
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

// Returns the fill, not the backing, since callers only change the fill amount. Both images refuse
// raycasts, so a drag that begins on a bar can still reach the touch area beneath.
engine::Image* Bar(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                   const glm::vec4& colour) {
  engine::Image* back = UIStyle::Panel(parent, name + "Back", size, pos, UIStyle::kPanelInner);
  back->SetRaycastTarget(false);
  auto* o = GameObject::Create(name, back->gameObject());
  o->AddComponent<engine::RectTransform>()->Stretch();
  auto* fill = o->AddComponent<engine::Image>();
  fill->SetSprite(UIStyle::kWhiteSprite);
  fill->SetColor(colour);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  fill->SetRaycastTarget(false);
  return fill;
}

void BuildHud(GameManager& game) {
  GameObject* hud = GameObject::Create("GameCanvas");
  auto* canvas = hud->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution(UIStyle::kReferenceResolution);
  canvas->SetExpand(true);  // the HUD stays on screen in landscape windows as on tall phones
  hud->AddComponent<engine::RectTransform>()->Stretch();

  // The drag surface lies under everything else of the HUD.
  engine::Image* touch = UIStyle::Dim(hud, "TouchArea", glm::vec4(0.0f));
  auto* logic = touch->gameObject()->AddComponent<TouchLogic>();
  logic->canvas = canvas;

  game.progressBar = Bar(hud, "progressBar", {600, 14}, {0, 600}, UIStyle::kTeal);
  game.feverBar = Bar(hud, "feverBar", {420, 22}, {0, -560}, UIStyle::kPink);
  // Sits 20 units beyond the bar's right end: the bar is 420 wide, so its half is 210, and the
  // label is centred at 230.
  game.feverHit = Effect(game.feverBar->gameObject(), "feverHit", "+", {230, 0}, UIStyle::kPink);
  game.scoreText = UIStyle::Label(hud, "scoreText", "0", {400, 70}, {0, 540}, UIStyle::kHeadingSize,
                                  engine::FontStyle::Bold, UIStyle::kGold);
  GameObject* stars = GameObject::Create("stars", hud);
  stars->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {240, 70}, {215, 540});
  for (int i = 0; i < 3; ++i) {
    auto* star = UIStyle::Panel(stars, "star" + std::to_string(i), {60, 60}, {-80.0f + 80.0f * i, 0}, UIStyle::kGold);
    star->SetSprite(UIStyle::kStarDimSprite);
    star->SetRaycastTarget(false);
    // The order matters: AddStar lights the image at index Star - 1, so the first star gained
    // lights the leftmost one, at x = -80.
    game.starImages.push_back(star);
  }
  game.brightStarSprite = UIStyle::kStarSprite;
  // The combo and a miss show high on either side, under the score and the
  // stars: the middle of the screen is the road ahead, where notes come from.
  game.comboEffect = Effect(hud, "comboEffect", "", {-190, 420}, UIStyle::kCyan, {300, 70});
  // Text and effect are the same object, so AddCombo restarts the effect and writes the new count
  // on it.
  game.comboText = game.comboEffect->GetComponent<engine::Text>();
  game.missEffect = Effect(hud, "missEffect", "Miss", {200, 420}, UIStyle::kDanger, {240, 70});
  game.fullComboEffect = Effect(hud, "fullComboEffect", "Full Combo", {0, 120}, UIStyle::kYellow);
  game.feverEffect = Effect(hud, "feverEffect", "Fever", {0, 380}, UIStyle::kPink);
  // Unlike the effects this label is not switched off here; GameManager hides it at the start and
  // shows it again during a pause.
  game.startTips =
      UIStyle::Label(hud, "startTips", "Drag to start", {600, 80}, {0, -300}, UIStyle::kTitleSize)->gameObject();
  engine::Button* pause =
      UIStyle::MakeButton(hud, "btnPause", "II", UIStyle::ButtonKind::Secondary, {90, 90}, {-300, 560});
  // The handler holds the manager by reference, so the manager must outlive the button.
  pause->onClick.Connect([&game] { game.ClickPauseBtn(); });
  game.btnPause = pause;
  game.invincibleImg = UIStyle::Panel(hud, "invincibleImg", {70, 70}, {300, 460}, UIStyle::kCyan)->gameObject();
  game.invincibleImg->SetActive(false);

  // The 3-2-1 before a battle and after a revive: one large number a second,
  // each popping in, above the car.
  GameObject* countDown = Effect(hud, "onlineCountDown", "3", {0, 160}, UIStyle::kText, {400, 240});
  countDown->GetComponent<engine::Text>()->SetFontSize(kCountDownSize);
  auto* anim = countDown->AddComponent<engine::UIAnimator>();
  // The callbacks below hold this reference instead of a raw pointer and test it each time they
  // run, because the object may be gone before the last number is due.
  auto number = countDown->SelfRef();
  anim->AddState("Start", 3.0f, [number] {
    GameObject* o = number.Get();
    if (!o) return;
    // Stops a countdown still running from an earlier trigger, which would otherwise write its
    // numbers over the new one. SetTarget below is what lets this call find the sequence.
    engine::Tweens::Kill(o);
    auto count = engine::Tweens::NewSequence();
    count.SetTarget(o);
    // Callbacks at 0, 1 and 2 seconds show 3 - i, that is 3, 2 and 1.
    for (int i = 0; i < 3; ++i)
      count.InsertCallback(static_cast<float>(i), [number, i] {
        GameObject* shown = number.Get();
        if (!shown) return;
        shown->GetComponent<engine::Text>()->SetText(std::to_string(3 - i));
        // The pop tween belongs to the transform, not to the object the sequence is targeted at,
        // so it has to be stopped separately before the scale is reset.
        engine::Tweens::Kill(&shown->transform());
        shown->transform().SetLocalScale(glm::vec3(1.6f));
        engine::Tweens::Scale(shown->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
      });
  });
  // The trigger name must match the one GameManager sets after activating the countdown.
  anim->AddTrigger("Start", "Start");
  game.onlineCountDown = countDown;

  // The battle's ranking strip sits under the score; the stars are the normal mode's own.
  GameObject* strip = GameObject::Create("battleUI", hud);
  strip->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {640, 70}, {0, 450});
  game.battleUILogic = strip->AddComponent<BattleUILogic>();
  game.battleUILogic->NormlModeUI.push_back(stars->SelfRef());
  // Stays off until OnGamePlay switches it on for an online battle.
  strip->SetActive(false);
}

}  // namespace

GameManager* GameScene::Build() {
  GameManager* game = GameSceneContent::CreateGameManager();
  GameObject* root = game->gameObject();
  game->volumeController->gameObject()->SetName("VolumeController");
  game->cameraControler = BuildCameraRig(root);
  game->music = GameObject::Create("music", root)->AddComponent<engine::AudioSource>();
  BuildHud(*game);
  // Has to follow BuildHud, which creates the image; before that the call would find no image and
  // quietly do nothing, leaving it hidden even with shields in hand.
  game->ShowInvincibleImg();
  root->AddComponent<FeverBlur>();
  root->AddComponent<GhostRun>();
  return game;
}

}  // namespace tempodash
