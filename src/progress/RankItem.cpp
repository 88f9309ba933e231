/*
 * Builds the leaderboard row template and fills a row from one board entry. The template creates
 * the background, medal, place number, avatar, name and score, and leaves references to them in
 * the component together with the sprite names. InitData then writes through those references and
 * sets both the player's look and the ordinary one, so a row can be filled again with a different
 * entry. The entry itself may change, as a missing avatar is chosen and stored in it.
 */
#include "progress/RankItem.h"

#include "core/GameConfig.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/ListArt.h"
#include "ui/NumberFormat.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
// Fixed size, centred `pos` right of the row's left edge.
RectTransform* FromLeft(GameObject* o, glm::vec2 size, float x, float y = 0.0f) {
  // Both anchors sit on the middle of the left edge, so x is measured from there to the element's
  // centre and does not depend on the row's width. The avatar, 76 wide at x 160, spans 122 to 198.
  auto* rt = RectTransform::Of(o);
  rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({x, y});
  return rt;
}
}  // namespace

void RankItem::RegisterTemplate() {
  // A second call does nothing, so the sprites and the template are registered once.
  if (engine::Templates::Exists(kTemplate)) return;
  ListArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    // Only the height is fixed here. Children anchored to the left, the right or both edges adapt
    // to the width the row is given.
    rt->SetSizeDelta({0, kRowHeight});
    auto* item = root.AddComponent<RankItem>();
    item->imRankSp = {ListArt::kMedals[0], ListArt::kMedals[1], ListArt::kMedals[2]};
    item->imRankBg = {UIStyle::kPanelSprite, UIStyle::kPanelSprite};
    item->deAvatar = ListArt::kDefaultAvatar;

    auto* bg = UIStyle::Panel(&root, "imbg", {0, 0}, {0, 0}, UIStyle::kPanelInner);
    RectTransform::Of(bg->gameObject())->Stretch(6);
    bg->SetRaycastTarget(false);
    item->imbg = bg->SelfRef<engine::Image>();

    auto* medal = GameObject::Create("imRank", &root);
    medal->AddComponent<RectTransform>();
    FromLeft(medal, {60, 60}, 62);
    auto* medalImage = medal->AddComponent<engine::Image>();
    medalImage->SetSprite(ListArt::kMedals[0]);
    medalImage->SetRaycastTarget(false);
    item->imRank = medalImage->SelfRef<engine::Image>();
    auto* place = UIStyle::Label(&root, "textRank", "", {90, 60}, {0, 0}, UIStyle::kTitleSize, engine::FontStyle::Bold,
                                 UIStyle::kTextMuted);
    // Centred on the same x as the medal, because InitData shows one or the other.
    FromLeft(place->gameObject(), {90, 60}, 62);
    item->textRank = place->SelfRef<engine::Text>();

    auto* face = GameObject::Create("avatar", &root);
    face->AddComponent<RectTransform>();
    FromLeft(face, {76, 76}, 160);
    auto* faceImage = face->AddComponent<engine::Image>();
    faceImage->SetSprite(ListArt::kDefaultAvatar);
    faceImage->SetRaycastTarget(false);
    item->avatar = faceImage->SelfRef<engine::Image>();

    auto* name = UIStyle::Label(&root, "textName", "", {100, 50}, {0, 0}, UIStyle::kBodySize, engine::FontStyle::Bold,
                                kNameColor, engine::TextAnchor::MiddleLeft);
    auto* nameRect = RectTransform::Of(name->gameObject());
    nameRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // With anchors on both edges, the size is relative to the row: it leaves 218 units free on the
    // left and 230 on the right. With a centred pivot the middle moves by (218 - 230) / 2 = -6. In
    // a row 700 wide the name is 252 wide and runs from 218 to 470.
    nameRect->SetSizeDelta({-(218.0f + 230.0f), 50});
    nameRect->SetAnchoredPosition({(218.0f - 230.0f) * 0.5f, 0});
    name->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
    item->textName = name->SelfRef<engine::Text>();

    auto* score = UIStyle::Label(&root, "textScore", "", {210, 50}, {0, 0}, UIStyle::kBodySize, engine::FontStyle::Bold,
                                 UIStyle::kText, engine::TextAnchor::MiddleRight);
    auto* scoreRect = RectTransform::Of(score->gameObject());
    scoreRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    // The pivot is on the right edge, so the score ends 30 units inside the row and its box
    // extends to the left from there.
    scoreRect->SetPivot({1.0f, 0.5f});
    scoreRect->SetAnchoredPosition({-30, 0});
    item->textScore = score->SelfRef<engine::Text>();
  });
}

// Fills the row for a 0-based index: 0 to 2 show a medal, and index 3 shows the number 4. Each
// part is skipped when its reference is empty.
void RankItem::InitData(RankData& data, int index) {
  index_ = index;
  const bool medal = index >= 0 && index < 3;
  if (engine::Image* im = imRank.Get()) {
    // Switched both ways on every fill, since a row that last held a medal may now hold a lower
    // place.
    im->gameObject()->SetActive(medal);
    if (medal) {
      im->SetSprite(imRankSp[static_cast<size_t>(index)]);
      // The medal takes its sprite's own size here, in place of the 60 x 60 set in the template.
      im->SetNativeSize();
    }
  }
  if (engine::Text* place = textRank.Get()) {
    place->gameObject()->SetActive(!medal);
    place->SetText(std::to_string(index + 1));
  }
  if (engine::Text* score = textScore.Get()) {
    score->SetText(NumberFormat::Thousands(data.Score()) + " pts");
    score->SetColor(UIStyle::kText);
  }

  const bool mine = data.Person().UserId() == GameConfig::myLocalId;
  if (engine::Image* bg = imbg.Get()) {
    bg->SetSprite(imRankBg[mine ? 1 : 0]);
    // The template gives both backgrounds the same sprite, so this colour is what sets the
    // player's row apart.
    bg->SetColor(mine ? glm::vec4(0.30f, 0.22f, 0.20f, 1.0f) : UIStyle::kPanelInner);
  }
  engine::Text* name = textName.Get();
  // The default face stays for the player and for entries whose avatar is the default one. Only
  // another name replaces it.
  std::string face = deAvatar;
  if (mine) {
    if (name) {
      name->SetText("You");
      name->SetColor(kMyNameColor);
    }
  } else {
    if (name) {
      name->SetText(data.Person().Name());
      name->SetColor(kNameColor);
    }
    // Chosen once per row, so scrolling back and opening the board again show the same face.
    if (data.Person().Avatar().empty()) data.Person().SetAvatar(RankManager::RandomAvatarName());
    // Read after the choice above, so it is the stored name and not the empty one.
    const std::string& chosen = data.Person().Avatar();
    const std::string path = std::string(RankManager::kAvatarFolder) + chosen;
    if (chosen != RankManager::kDefaultAvatar) face = ListArt::AvatarSprite(path, face);
  }
  // Avatars are shared built-in sprites: a row holds no picture of its own to free.
  if (engine::Image* im = avatar.Get()) im->SetSprite(face);
  if (name) FitName(name);
}

void RankItem::FitName(engine::Text* name) {
  // A long name is set a little smaller, then cut with an ellipsis, so it stays on its line and readable.
  name->SetFontSize(UIStyle::kBodySize);
  name->SetMinFontSize(kNameMinSize);
  name->SetEllipsis(true);
}

}  // namespace tempodash
