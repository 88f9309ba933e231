/*
 * Registers a builder that makes the widget tree of a list row and hands its parts to the SongItem
 * on the root. Register fills in the component's sprite tables first, then builds two sibling
 * nodes, one for a song and one for a promotion, of which InitData shows one at a time. The
 * builders store references in the component's fields and wire the buttons to its methods, so the
 * component must exist before they run. Some children are later found by name from SongItem, which
 * makes those names part of the contract.
 */
#include "menus/SongItemTemplate.h"

#include "ads/AdItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/SongItem.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {

// Spans the row's width less `left` and `right`, centred `y` above the middle.
void Across(GameObject* o, float left, float right, float y, float height) {
  auto* rt = RectTransform::Of(o);
  rt->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // With anchors at both edges the size delta is relative to the parent's width. For left 186 and
  // right 232 in a row 700 wide, the width is 700 - 418 = 282 and the centre moves by -23 to 327,
  // so the box spans 186 to 468, which is 232 short of the right edge.
  rt->SetSizeDelta({-(left + right), height});
  rt->SetAnchoredPosition({(left - right) * 0.5f, y});
}

engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                       glm::vec2 size, glm::vec2 pos) {
  auto* o = GameObject::Create(name, parent);
  UIStyle::At(o, anchor, size, pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  // Pictures take no pointer hits, so a press on an icon reaches the button it lies on.
  image->SetRaycastTarget(false);
  return image;
}

// A corner badge ("NEW", "HOT").
GameObject* Badge(GameObject* parent, const std::string& name, const std::string& label, const glm::vec4& color,
                  glm::vec2 pos) {
  auto* body = UIStyle::Panel(parent, name, {74, 32}, {0, 0}, color);
  body->SetSprite(UIStyle::kPillSprite);
  body->SetRaycastTarget(false);
  UIStyle::At(body->gameObject(), {0.0f, 0.5f}, {74, 32}, pos);
  auto* text = UIStyle::Label(body->gameObject(), "Text", label, {74, 32}, {0, 0}, 20, engine::FontStyle::Bold,
                              {0.05f, 0.07f, 0.14f, 1.0f});
  text->SetRaycastTarget(false);
  // Badges start hidden; InitData turns on the one that applies.
  body->gameObject()->SetActive(false);
  return body->gameObject();
}

void BuildSongNode(GameObject* node, SongItem* item) {
  auto ref = item->SelfRef<SongItem>();
  const float cover = SongItemTemplate::kCoverSize;
  const float coverX = 26.0f + cover * 0.5f;  // from the card's left edge
  // With a cover of 136, coverX is 26 + 68 = 94 and the text starts at 94 + 68 + 24 = 186.
  const float textLeft = coverX + cover * 0.5f + 24.0f;
  // The leaderboard button is centred 192 from the right edge and is 64 wide, so it reaches 224;
  // the text ends 8 before it.
  const float buttonsRight = 232.0f;

  auto* card = UIStyle::Panel(node, "bg", {0, 0}, {0, 0}, UIStyle::kPanelInner);
  RectTransform::Of(card->gameObject())->Stretch(6);
  card->SetRaycastTarget(false);

  auto* pic = Picture(node, "songPic", SongListArt::kDefaultCover, {0.0f, 0.5f}, {cover, cover}, {coverX, 0});
  // The cover is a sibling of the preview button, not its parent, because SongItem::Update turns
  // it and the listen icon must stay upright.
  item->songPic = pic->gameObject()->SelfRef();
  // The preview button lies over the cover: a disc that darkens while the preview plays.
  auto* listenObject = GameObject::Create("btnListenPlay", node);
  UIStyle::At(listenObject, {0.0f, 0.5f}, {cover, cover}, {coverX, 0});
  auto* listenImage = listenObject->AddComponent<engine::Image>();
  listenImage->SetSprite(UIStyle::kCircleSprite);
  // Fully transparent when idle, the same colour StopMusic restores; PlayMusic raises the alpha to
  // 130/255.
  listenImage->SetColor({0, 0, 0, 0});
  auto* listen = listenObject->AddComponent<engine::Button>();
  listen->SetTargetGraphic(listenImage);
  UIStyle::Wire(listen, ref, &SongItem::PlayMusic);
  item->btnListenPlay = listenObject->SelfRef();
  auto* iconBack = Picture(listenObject, "iconBg", UIStyle::kCircleSprite, {0.5f, 0.5f}, {64, 64}, {0, 0});
  iconBack->SetColor({0.03f, 0.04f, 0.1f, 0.55f});
  auto* pause = Picture(listenObject, "pauseIcon", SongListArt::kListen, {0.5f, 0.5f}, {40, 40}, {0, 0});
  item->pauseIcon = pause->gameObject()->SelfRef();

  // Both badges share one position, which works because InitData shows at most one of them.
  item->jiaoBiaoNew = Badge(node, "jiaoBiaoNew", "NEW", UIStyle::kTeal, {48, 56})->SelfRef();
  item->jiaoBiaoHot = Badge(node, "jiaoBiaoHot", "HOT", UIStyle::kPink, {48, 56})->SelfRef();

  auto* name = UIStyle::Label(node, "songName", "", {100, 50}, {0, 0}, SongItem::kNameSize, engine::FontStyle::Bold,
                              UIStyle::kText, engine::TextAnchor::MiddleLeft);
  // Replaces the placeholder width of 100 given to the label, so the name grows and shrinks with
  // the row.
  Across(name->gameObject(), textLeft, buttonsRight, 26, 50);
  name->SetRaycastTarget(false);
  item->songNameText = name->SelfRef<engine::Text>();
  auto* singer = UIStyle::Label(node, "textSinger", "", {100, 36}, {0, 0}, UIStyle::kSmallSize,
                                engine::FontStyle::Regular, UIStyle::kTextMuted, engine::TextAnchor::MiddleLeft);
  Across(singer->gameObject(), textLeft, buttonsRight, -12, 36);
  // Stays hidden: PlayBtnRefresh turns it off again on each refresh.
  singer->gameObject()->SetActive(false);
  item->textSinger = singer->gameObject()->SelfRef();

  for (size_t k = 0; k < 3; ++k) {
    // The centres lie at 206, 252 and 298 from the left, so 40 wide stars have gaps of 6. The size
    // holds until PlayBtnRefresh switches the star to its sprite's native size.
    auto* star = Picture(node, "grade" + std::to_string(k), SongListArt::kStarEmpty, {0.0f, 0.5f}, {40, 40},
                         {textLeft + 20.0f + 46.0f * static_cast<float>(k), -34});
    item->gradeObj[k] = star->gameObject()->SelfRef();
  }
  // What a locked song would show in place of the grade (every song is unlocked).
  auto* unlock = Picture(node, "starUnlock", SongListArt::kStar, {0.0f, 0.5f}, {34, 34}, {textLeft + 17.0f, -34});
  unlock->gameObject()->SetActive(false);
  item->starUnlock = unlock->gameObject()->SelfRef();

  // Right side: leaderboard and favourite stacked, the play button at the edge.
  auto round = [&](const std::string& n, const std::string& icon, glm::vec2 pos, auto fn) {
    auto* b = UIStyle::MakeButton(node, n, "", UIStyle::ButtonKind::Secondary, {64, 64});
    UIStyle::At(b->gameObject(), {1.0f, 0.5f}, {64, 64}, pos);
    b->gameObject()->GetComponent<engine::Image>()->SetSprite(UIStyle::kCircleSprite);
    Picture(b->gameObject(), "Icon", icon, {0.5f, 0.5f}, {36, 36}, {0, 0});
    UIStyle::Wire(b, ref, fn);
    return b->gameObject();
  };
  item->rankBtn = round("rankBtn", SongListArt::kRank, {-192, -36}, &SongItem::BtnRankClick)->SelfRef();
  // The favourite button's own image is the heart.
  auto* fav = UIStyle::MakeButton(node, "favBtn", "", UIStyle::ButtonKind::Link, {64, 64});
  // The heart at 38 is 56 high and the leaderboard button at -36 is 64 high: their centres are 74
  // apart and their halves take 28 + 32 = 60, which leaves 14 between them.
  UIStyle::At(fav->gameObject(), {1.0f, 0.5f}, {56, 56}, {-192, 38});
  auto* favImage = fav->gameObject()->GetComponent<engine::Image>();
  favImage->SetSprite(SongListArt::kHeartOff);
  // White leaves the sprite's own colours as they are.
  favImage->SetColor({1, 1, 1, 1});
  UIStyle::Wire(fav, ref, &SongItem::BtnFavClick);
  item->favBtn = fav->gameObject()->SelfRef();

  auto* play = UIStyle::MakeButton(node, "btnPlay", "", UIStyle::ButtonKind::Primary, {116, 84});
  UIStyle::At(play->gameObject(), {1.0f, 0.5f}, {116, 84}, {-88, 0});
  // PlayBtnRefresh finds this child and "Text_value" by name; renaming either one here would
  // silently stop its update. The offset of 7 is repeated there too.
  Picture(play->gameObject(), "Image", SongListArt::kPlay, {0.5f, 0.5f}, {34, 34}, {7, 0});
  auto* value = UIStyle::Label(play->gameObject(), "Text_value", "", {80, 40}, {0, -24}, UIStyle::kSmallSize,
                               engine::FontStyle::Bold, {0.05f, 0.07f, 0.14f, 1.0f});
  value->gameObject()->SetActive(false);
  UIStyle::Wire(play, ref, &SongItem::BtnPlayClick);
  item->btnPlay = play->gameObject()->SelfRef();
  // Practice: a slim chip under the play button.
  auto* practice = UIStyle::MakeButton(node, "practiceBtn", "PRACTICE", UIStyle::ButtonKind::Secondary, {132, 30});
  // The play button ends 42 below the middle. This chip spans 46 to 76, so it clears the button by
  // 4 and stays inside the row's half height of 85. The difficulty chip mirrors it above.
  UIStyle::At(practice->gameObject(), {1.0f, 0.5f}, {132, 30}, {-88, -61});
  if (auto* label = practice->gameObject()->GetComponentInChildren<engine::Text>()) label->SetFontSize(20);
  UIStyle::Wire(practice, ref, &SongItem::BtnPracticeClick);
  item->practiceBtn = practice->gameObject()->SelfRef();
  // Difficulty: the same slim chip above the play button.
  auto* difficulty = UIStyle::MakeButton(node, "difficultyBtn", "NORMAL", UIStyle::ButtonKind::Secondary, {132, 30});
  UIStyle::At(difficulty->gameObject(), {1.0f, 0.5f}, {132, 30}, {-88, 61});
  if (auto* label = difficulty->gameObject()->GetComponentInChildren<engine::Text>()) label->SetFontSize(20);
  UIStyle::Wire(difficulty, ref, &SongItem::BtnDifficultyClick);
  item->difficultyBtn = difficulty->gameObject()->SelfRef();
}

void BuildAdNode(GameObject* node) {
  auto* card = UIStyle::Panel(node, "bg", {0, 0}, {0, 0}, UIStyle::kPanelInner);
  RectTransform::Of(card->gameObject())->Stretch(6);
  UIStyle::Edge(card->gameObject());
  // The promoted-app card: the app's tile, name and line, and its "Get" button.
  auto* tile = GameObject::Create("AdItem", node);
  tile->AddComponent<RectTransform>()->Stretch(6);
  AdItem::Build(tile, 158, false);
}

}  // namespace

void SongItemTemplate::Register() {
  // A second call leaves the registered builder as it is.
  if (engine::Templates::Exists(SongItem::kTemplate)) return;
  SongListArt::RegisterSprites();
  engine::Templates::Register(SongItem::kTemplate, [](GameObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    // The root may come with a RectTransform already; one is added only if it is missing.
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({0, 170});
    // Added before the nodes are built, since BuildSongNode writes into its fields and wires the
    // buttons to its SelfRef.
    auto* item = root.AddComponent<SongItem>();
    item->audioSoure = root.AddComponent<engine::AudioSource>()->SelfRef<engine::AudioSource>();
    // The order is what PlayBtnRefresh indexes: 0 and 1 are used for grades up to 3, while 2 and 3
    // are used from 4 up.
    item->gradeSp = {SongListArt::kStarEmpty, SongListArt::kStar, SongListArt::kStarFull, SongListArt::kStarSecond};
    // Indexed by the favourite state: 0 for off, 1 for on.
    item->favSp = {SongListArt::kHeartOff, SongListArt::kHeartOn};
    // Entries 0 to 2 are the looks of a song still locked by stars, coins or a
    // video; every song is unlocked, so only entry 3 shows.
    item->unlockTypeSp = {SongListArt::kStar, SongListArt::kCoin, SongListArt::kPlay, SongListArt::kPlay};
    item->btnTypeSp = {UIStyle::kPillSprite, UIStyle::kPillSprite, UIStyle::kPillSprite, UIStyle::kPillSprite};
    // Entry 0 is the idle icon, entry 1 the one shown while the preview plays.
    item->listenBtnSp = {SongListArt::kListen, SongListArt::kPause};
    item->deSongPic = SongListArt::kDefaultCover;

    auto* songNode = GameObject::Create("songItemNode", &root);
    songNode->AddComponent<RectTransform>()->Stretch();
    BuildSongNode(songNode, item);
    item->songItemNode = songNode->SelfRef();
    auto* adNode = GameObject::Create("adItemNode", &root);
    adNode->AddComponent<RectTransform>()->Stretch();
    BuildAdNode(adNode);
    // A new row starts as a song row; InitData switches the two nodes when it binds a promotion.
    adNode->SetActive(false);
    item->adItemNode = adNode->SelfRef();
  });
}

}  // namespace tempodash
