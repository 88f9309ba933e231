// The results panel's template: a tall dialog with the song, the three stars,
// the score and coins, the chest bar or the next song, the leaderboard and the
// bottom bar with the way on.
#include "ads/AdItem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "progress/GameOverPanel.h"
#include "ui/ListArt.h"
#include "ui/UIManager.h"
#include "ui/UIShiny.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::TextAnchor;
using Kind = UIStyle::ButtonKind;

namespace {
constexpr const char* kModeStar = "UI/modeStar";
constexpr const char* kModeCrown = "UI/modeCrown";
constexpr const char* kCrownDim = "UI/crownDim";
constexpr const char* kCrown = "UI/crown";
constexpr const char* kMedal = "UI/medal";
// A row without a picture of its own shows the lists' painted figure.
constexpr const char* kDefaultAvatar = ListArt::kDefaultAvatar;

void RegisterSprites() {
  using engine::SpriteShape;
  engine::Sprites::Register({kModeStar, {56, 56}, {0, 0, 0, 0}, SpriteShape::Star, 0});
  engine::Sprites::Register({kModeCrown, {64, 64}, {0, 0, 0, 0}, SpriteShape::Crown, 0, 6.0f});
  engine::Sprites::Register({kCrownDim, {64, 64}, {0, 0, 0, 0}, SpriteShape::Crown, 0, 5.0f});
  engine::Sprites::Register({kCrown, {64, 64}, {0, 0, 0, 0}, SpriteShape::Crown, 0});
  for (int i = 1; i <= 3; ++i)
    engine::Sprites::Register(
        {std::string(kMedal) + std::to_string(i), {48, 48}, {0, 0, 0, 0}, SpriteShape::Circle, 24});
  ListArt::RegisterSprites();
}

GameObject* Node(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 pos) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  return o;
}

// One leaderboard row: place (medal or number), avatar, name, points.
// The bottom bar's buttons: a little lower than the house style's, so the bar stays on the card.
constexpr float kBottomButton = 84.0f;
// The figures' captions: the smallest text on the card, still over 11 px on a wide screen.
constexpr int kFigureLabelSize = 21;

void RankRow(GameObject* block, int i, float y) {
  auto* row = UIStyle::Panel(
      block, "item" + std::to_string(i), {600, 46}, {0, y},
      i == 0 ? glm::vec4(UIStyle::kTeal.r, UIStyle::kTeal.g, UIStyle::kTeal.b, 0.22f) : UIStyle::kPanelInner);
  row->SetRaycastTarget(false);
  GameObject* r = row->gameObject();
  UIStyle::Picture(r, "Image_rank", std::string(kMedal) + "1", {36, 36}, {-262, 0}, UIStyle::kGold);
  UIStyle::Label(r, "Text_rank", "", {60, 44}, {-262, 0}, UIStyle::kSmallSize, FontStyle::Bold, UIStyle::kTextMuted);
  GameObject* mask = Node(r, "avatar_mask", {40, 40}, {-205, 0});
  UIStyle::Picture(mask, "avatar", kDefaultAvatar, {40, 40}, {0, 0}, glm::vec4(1.0f));
  UIStyle::Label(r, "Text_name", "", {250, 44}, {-40, 0}, UIStyle::kSmallSize, FontStyle::Regular, UIStyle::kText,
                 TextAnchor::MiddleLeft);
  UIStyle::Label(r, "Text_score", "", {180, 44}, {190, 0}, UIStyle::kSmallSize, FontStyle::Bold, UIStyle::kCyan,
                 TextAnchor::MiddleRight);
}

// The chest: a gold box with a lid and a lock; it bobs while it waits and
// jumps open when the bar fills.
GameObject* Chest(GameObject* parent, GameOverPanel* panel) {
  auto* box = UIStyle::Panel(parent, "videoChest", {128, 88}, {-52, -8}, UIStyle::kGold);
  box->SetRaycastTarget(false);
  GameObject* chest = box->gameObject();
  UIStyle::Panel(chest, "lid", {140, 30}, {0, 34}, {0.85f, 0.52f, 0.06f, 1.0f})->SetRaycastTarget(false);
  UIStyle::Panel(chest, "lock", {26, 30}, {0, 10}, {0.45f, 0.24f, 0.05f, 1.0f})->SetRaycastTarget(false);
  auto* anim = chest->AddComponent<engine::UIAnimator>();
  auto ref = chest->SelfRef();
  anim->AddState(GameOverPanel::kChestIdle, 1.2f, [ref] {
    if (GameObject* c = ref.Get()) {
      c->transform().SetLocalScale(glm::vec3(1.0f));
      engine::Tweens::Scale(c->transform(), 1.06f, 0.6f).SetLoops(2, engine::LoopType::Yoyo);
    }
  });
  anim->OnStateEnd(GameOverPanel::kChestIdle, [ref] {
    if (GameObject* c = ref.Get())
      if (auto* a = c->GetComponent<engine::UIAnimator>()) a->Play(GameOverPanel::kChestIdle);
  });
  anim->AddState(GameOverPanel::kChestOpen, 0.8f, [ref] {
    if (GameObject* c = ref.Get()) {
      engine::Tweens::Kill(&c->transform());
      c->transform().SetLocalScale(glm::vec3(1.0f));
      engine::Tweens::Scale(c->transform(), 1.3f, 0.4f)
          .SetEase(engine::Ease::OutBack)
          .SetLoops(2, engine::LoopType::Yoyo);
    }
  });
  auto self = panel->SelfRef<GameOverPanel>();
  anim->OnStateEnd(GameOverPanel::kChestOpen, [self] {
    // The chest rewards screen calls the bottom bar in when it closes; without one it comes now.
    if (!UIManager::Instance()->ShowPanel(UIType::CHESTREWARDS, true))
      if (GameOverPanel* p = self.Get()) p->showBottom();
  });
  return chest;
}
}  // namespace

void GameOverPanel::RegisterTemplate() {
  RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<GameOverPanel>();
    auto ref = panel->SelfRef<GameOverPanel>();
    panel->imModeSp = {kModeStar, kModeCrown};
    panel->imRankSp = {std::string(kMedal) + "1", std::string(kMedal) + "2", std::string(kMedal) + "3"};
    panel->starsSp = {UIStyle::kStarDimSprite, kCrownDim, UIStyle::kStarSprite, kCrown};
    panel->deAvatar = kDefaultAvatar;
    UIStyle::Dim(&root, "Dim", {0.0f, 0.0f, 0.03f, 0.72f});
    GameObject* b = UIStyle::Dialog(&root, "bg", {660, 1260})->gameObject();

    // Top: home and the player's coins.
    auto* home = UIStyle::MakeButton(b, "closeBtn", "Home", Kind::Secondary, {150, 64}, {-225, 570});
    UIStyle::Wire(home, ref, &GameOverPanel::CloseClick);
    panel->closeBtn = home->gameObject()->SelfRef();
    auto* coins = UIStyle::Panel(b, "coinObj", {200, 60}, {215, 555}, UIStyle::kPanelInner);
    coins->SetSprite(UIStyle::kPillSprite);
    UIStyle::Picture(coins->gameObject(), "icon", UIStyle::kCircleSprite, {36, 36}, {-68, 0}, UIStyle::kGold);
    panel->coinObj = coins->gameObject()->SelfRef();
    panel->coinText = UIStyle::Label(coins->gameObject(), "coinText", "0", {130, 50}, {18, 0}, UIStyle::kSmallSize,
                                     FontStyle::Bold, UIStyle::kGold)
                          ->SelfRef<engine::Text>();

    panel->songNameText = UIStyle::Heading(b, "songNameText", "", {580, 70}, {0, 480})->SelfRef<engine::Text>();

    // The three stars; the middle one is larger and a little higher.
    const glm::vec3 slots[3] = {{-150, 352, 112}, {0, 368, 140}, {150, 352, 112}};
    for (size_t i = 0; i < 3; ++i) {
      auto* star = UIStyle::Picture(b, "star" + std::to_string(i + 1), UIStyle::kStarDimSprite,
                                    {slots[i].z, slots[i].z}, {slots[i].x, slots[i].y},
                                    {UIStyle::kTextMuted.r, UIStyle::kTextMuted.g, UIStyle::kTextMuted.b, 0.7f});
      auto* lit = UIStyle::Picture(star->gameObject(), kStarChild, UIStyle::kStarSprite, {slots[i].z, slots[i].z},
                                   {0, 0}, UIStyle::kGold);
      lit->gameObject()->SetActive(false);
      panel->starObjs[i] = star->gameObject()->SelfRef();
    }
    panel->imMode =
        UIStyle::Picture(b, "imMode", kModeStar, {56, 56}, {-270, 478}, UIStyle::kGold)->SelfRef<engine::Image>();

    // Score, best and the car's bonus.
    UIStyle::Label(b, "scoreLabel", "SCORE", {300, 36}, {0, 276}, UIStyle::kSmallSize, FontStyle::Bold,
                   UIStyle::kTextMuted);
    auto* score = UIStyle::Label(b, "scoreText", "0", {420, 90}, {0, 208}, 76, FontStyle::Bold, UIStyle::kText);
    panel->scoreText = score->SelfRef<engine::Text>();
    panel->extraScoreText = UIStyle::Label(b, "extraScoreText", "+10%", {100, 40}, {250, 208}, UIStyle::kBodySize,
                                           FontStyle::Bold, UIStyle::kTeal)
                                ->SelfRef<engine::Text>();
    // The badge and, over an earlier best, the margin beside it; or the quiet note that the best stands.
    auto* badge = UIStyle::Panel(b, "newScoreSp", {230, 46}, {0, 140}, UIStyle::kPink);
    badge->SetSprite(UIStyle::kPillSprite);
    UIStyle::Label(badge->gameObject(), "Text", "NEW BEST!", {210, 40}, {0, 0}, UIStyle::kSmallSize, FontStyle::Bold,
                   {0.05f, 0.07f, 0.14f, 1.0f});
    panel->newScoreSp = badge->gameObject()->SelfRef();
    panel->bestMarginText = UIStyle::Label(b, "bestMarginText", "", {190, 46}, {GameOverPanel::kMarginX + 95, 140},
                                           UIStyle::kBodySize, FontStyle::Bold, UIStyle::kTeal, TextAnchor::MiddleLeft)
                                ->SelfRef<engine::Text>();
    panel->bestMarginText->gameObject()->SetActive(false);
    panel->noNewBestText = UIStyle::Label(b, "noNewBestText", GameOverPanel::kNoNewBest, {300, 40}, {0, 140},
                                          UIStyle::kSmallSize, FontStyle::Bold, UIStyle::kTextMuted)
                               ->SelfRef<engine::Text>();
    panel->noNewBestText->gameObject()->SetActive(false);

    // The best on the left, the coins won in the run on the right.
    UIStyle::Label(b, "bestLabel", "BEST", {110, 40}, {-215, 92}, UIStyle::kSmallSize, FontStyle::Bold,
                   UIStyle::kTextMuted, TextAnchor::MiddleRight);
    panel->scoreBestText = UIStyle::Label(b, "scoreBestText", "0", {200, 40}, {-50, 92}, UIStyle::kBodySize,
                                          FontStyle::Bold, UIStyle::kTextMuted, TextAnchor::MiddleLeft)
                               ->SelfRef<engine::Text>();
    UIStyle::Picture(b, "coinIcon", UIStyle::kCircleSprite, {40, 40}, {90, 92}, UIStyle::kGold);
    panel->addCoinText = UIStyle::Label(b, "addCoinText", "+0", {120, 50}, {180, 92}, 38, FontStyle::Bold,
                                        UIStyle::kGold, TextAnchor::MiddleLeft)
                             ->SelfRef<engine::Text>();
    panel->extraCoinText = UIStyle::Label(b, "extraCoinText", "+10%", {80, 40}, {282, 92}, UIStyle::kSmallSize,
                                          FontStyle::Bold, UIStyle::kTeal)
                               ->SelfRef<engine::Text>();

    // The run's figures a rhythm player reads: misses, best combo, accuracy.
    const struct {
      const char* name;
      const char* label;
      engine::Ref<engine::Text> GameOverPanel::*value;
      float x;
    } figures[] = {{"misses", "MISSES", &GameOverPanel::missText, -200.0f},
                   {"combo", "BEST COMBO", &GameOverPanel::comboText, 0.0f},
                   {"accuracy", "ACCURACY", &GameOverPanel::accuracyText, 200.0f}};
    for (const auto& f : figures) {
      GameObject* cell = Node(b, f.name, {190, 64}, {f.x, 40});
      UIStyle::Label(cell, "label", f.label, {190, 26}, {0, 16}, kFigureLabelSize, FontStyle::Bold,
                     UIStyle::kTextMuted);
      panel->*f.value =
          UIStyle::Label(cell, "value", "0", {190, 36}, {0, -12}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kText)
              ->SelfRef<engine::Text>();
    }

    // The middle slot: the next song, or the chest and its bar.
    auto* next = UIStyle::Panel(b, "songItem", {600, 130}, {0, -55}, UIStyle::kPanelInner);
    next->SetRaycastTarget(false);
    UIStyle::Label(next->gameObject(), "Text_title", "NEXT SONG", {300, 34}, {-130, 34}, UIStyle::kSmallSize,
                   FontStyle::Bold, UIStyle::kTeal, TextAnchor::MiddleLeft);
    UIStyle::Label(next->gameObject(), "Text_name", "", {540, 44}, {0, -4}, UIStyle::kTitleSize, FontStyle::Bold,
                   UIStyle::kText, TextAnchor::MiddleLeft);
    UIStyle::Label(next->gameObject(), "Text_artist", "", {540, 32}, {0, -40}, UIStyle::kSmallSize, FontStyle::Regular,
                   UIStyle::kTextMuted, TextAnchor::MiddleLeft);
    panel->songItem = next->gameObject()->SelfRef();
    GameObject* chestRoot = Node(b, "chestRoot", {200, 120}, {52, -36});
    panel->videoChest = Chest(chestRoot, panel)->SelfRef();
    GameObject* bar = Node(b, "progress", {600, 50}, {0, -112});
    auto* track = UIStyle::Picture(bar, "bar", UIStyle::kPillSprite, {440, 26}, {-50, 0}, UIStyle::kPanelInner);
    auto* fill = UIStyle::Picture(track->gameObject(), "fill", UIStyle::kPillSprite, {440, 26}, {0, 0}, UIStyle::kGold);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    panel->progressFill = fill->SelfRef<engine::Image>();
    panel->fillPercent = UIStyle::Label(bar, "fillPercent", "0%", {110, 44}, {236, 0}, UIStyle::kBodySize,
                                        FontStyle::Bold, UIStyle::kGold)
                             ->SelfRef<engine::Text>();
    panel->progress = bar->SelfRef();

    // The song's leaderboard: the player's row first, then the top four.
    GameObject* board = Node(b, "ranking", {600, 330}, {0, -384});
    auto* title = UIStyle::MakeButton(board, "btnRank", "Leaderboard  \u203a", Kind::Link, {320, 50}, {0, 140});
    UIStyle::Wire(title, ref, &GameOverPanel::BtnRankClick);
    for (int i = 0; i < 5; ++i) RankRow(board, i, 84.0f - 50.0f * static_cast<float>(i));
    panel->ranking = board->SelfRef();

    // The promoted-app tile (shown only when the cross-promotion list has an app), in its own
    // slot between the next song or chest and the leaderboard.
    auto* ad = UIStyle::Panel(b, "adItem", {600, 90}, {0, -178}, UIStyle::kPanelInner);
    AdItem::Build(ad->gameObject(), 90, true);
    ad->gameObject()->SetActive(false);
    panel->adItem = ad->gameObject()->SelfRef();

    // The bottom bar: on to the next song (or the same one again).
    GameObject* bottom = Node(b, "bottom", {600, 96}, {-720, -576});
    auto* nextBtn = UIStyle::MakeButton(bottom, "nextPlay", "Next song", Kind::Primary, {420, kBottomButton}, {0, 0});
    UIStyle::Wire(nextBtn, ref, &GameOverPanel::GamePlayNext);
    UIShiny::AddTo(nextBtn->gameObject());  // the gleam points on to the next song
    panel->nextPlay = nextBtn->gameObject()->SelfRef();
    auto* again = UIStyle::MakeButton(bottom, "btnAgain", "Again", Kind::Secondary, {420, kBottomButton}, {0, 0});
    UIStyle::Wire(again, ref, &GameOverPanel::GameAgain);
    again->gameObject()->SetActive(false);
    panel->btnAgain = again->gameObject()->SelfRef();
    panel->bottom = bottom->SelfRef();

    // The car stage holds the driven car's model for a stage camera; the
    // interface draws no models, so it stays switched off.
    GameObject* stage = GameObject::Create("carNode", &root);
    stage->SetActive(false);
    panel->carNode = stage->SelfRef();

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
