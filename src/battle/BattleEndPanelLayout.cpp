// The battle results' template: a dialog with the song, four places (avatar,
// name, settled score, car bonuses, coins won, a rematch bubble) and the ways
// on: rematch, a new match, home.
#include "battle/BattleEndPanel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/BattleArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::TextAnchor;
using Kind = UIStyle::ButtonKind;

namespace {
// Builds one row. BattleEndPanel finds the children by these names and silently skips a missing
// one, so a rename has to be made in both places. k counts from zero: row 0 is "person0", shows
// "1" and is the only one with a gold place number.
GameObject* Place(GameObject* body, int k, float y) {
  auto* row = UIStyle::Panel(body, "person" + std::to_string(k), {600, 124}, {0, y}, UIStyle::kPanelInner);
  row->SetRaycastTarget(false);
  GameObject* r = row->gameObject();
  UIStyle::Label(r, "Text_place", std::to_string(k + 1), {50, 60}, {-262, 0}, UIStyle::kTitleSize, FontStyle::Bold,
                 k == 0 ? UIStyle::kGold : UIStyle::kTextMuted);
  BattleArt::Avatar(r, 80, {-186, 0});
  UIStyle::Label(r, "Text_name", "", {230, 44}, {-20, 24}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kText,
                 TextAnchor::MiddleLeft);
  // Text and colour are starting values; SetPersonData writes the score and picks the colour by
  // whether the seat is the player's own.
  UIStyle::Label(r, "Text_score", "0", {170, 40}, {-50, -26}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kTeal,
                 TextAnchor::MiddleLeft);
  UIStyle::Label(r, "Text_score_add", "", {80, 32}, {78, -26}, UIStyle::kSmallSize, FontStyle::Regular, UIStyle::kPink,
                 TextAnchor::MiddleLeft);
  // The icon is active as built; SetPersonData hides it and GameSettlement shows it again for a
  // seat with a prize.
  BattleArt::Picture(r, "coin_icon", UIStyle::kCircleSprite, {30, 30}, {150, 24}, UIStyle::kGold);
  UIStyle::Label(r, "Text_coin", "", {100, 40}, {222, 24}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kGold,
                 TextAnchor::MiddleLeft);
  UIStyle::Label(r, "Text_coin_add", "", {100, 32}, {222, -26}, UIStyle::kSmallSize, FontStyle::Regular, UIStyle::kPink,
                 TextAnchor::MiddleLeft);
  // The y of 62 is half the row's height of 124, which sets the bubble on the row's edge and clear
  // of the coin texts. It stays inactive until ShowChat finds that the seat agreed to a rematch.
  auto* bubble = UIStyle::Panel(r, "Image_again", {110, 40}, {150, 62}, UIStyle::kPink);
  bubble->SetSprite(UIStyle::kPillSprite);
  bubble->SetRaycastTarget(false);
  UIStyle::Label(bubble->gameObject(), "Text", "Again!", {110, 36}, {0, 0}, UIStyle::kSmallSize, FontStyle::Bold);
  bubble->gameObject()->SetActive(false);
  return r;
}
}  // namespace

// Registers the builder that turns an empty root into the panel. It captures nothing, so all the
// panel needs later is stored in its own fields as Refs.
void BattleEndPanel::RegisterTemplate() {
  BattleArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<BattleEndPanel>();
    // The buttons get this Ref instead of a bare pointer, so they do not rely on the panel
    // outliving them.
    auto ref = panel->SelfRef<BattleEndPanel>();
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Dialog(&root, "bg", {660, 1040});
    GameObject* b = body->gameObject();
    auto* close = UIStyle::CloseButton(b, "closeBtn", {286, 476});
    UIStyle::Wire(close, ref, &BattleEndPanel::CloseClick);

    UIStyle::Heading(b, "Title", "Battle Results", {520, 70}, {0, 440});
    panel->songText = UIStyle::Label(b, "songText", "", {560, 44}, {0, 376}, UIStyle::kBodySize, FontStyle::Regular,
                                     UIStyle::kTextMuted)
                          ->SelfRef<engine::Text>();
    panel->updateText = UIStyle::Label(b, "updateText", "Updating", {300, 40}, {0, 330}, UIStyle::kSmallSize,
                                       FontStyle::Regular, UIStyle::kTextMuted)
                            ->SelfRef<engine::Text>();
    // The rows sit at y 250, 110, -30 and -170, which leaves 16 between rows 124 high. They are
    // pushed from first place to last, because persons[k] is filled from userList[k].
    for (int k = 0; k < 4; ++k)
      panel->persons.push_back(Place(b, k, 250.0f - 140.0f * static_cast<float>(k))->SelfRef());

    panel->againTipText = UIStyle::Label(b, "againTipText", "", {560, 44}, {0, -258}, UIStyle::kBodySize,
                                         FontStyle::Bold, UIStyle::kYellow)
                              ->SelfRef<engine::Text>();
    // One node holds the three buttons, so RefreshUI can hide them and GameSettlement show them
    // together through the single settlementObjs entry.
    GameObject* buttons = BattleArt::Node(b, "settlement", {600, 240}, {0, -380});
    auto* again =
        UIStyle::MakeButton(buttons, "againBtn", "Rematch", Kind::Gold, {280, UIStyle::kButtonHeight}, {-150, 50});
    UIStyle::Wire(again, ref, &BattleEndPanel::AgainClick);
    // Kept because SetAgainColor tints this button later; the other two need no reference.
    panel->againBtn = again->SelfRef<engine::Button>();
    UIStyle::Wire(
        UIStyle::MakeButton(buttons, "matchBtn", "New Match", Kind::Primary, {280, UIStyle::kButtonHeight}, {150, 50}),
        ref, &BattleEndPanel::MatchClick);
    // Home and the close button in the corner share CloseClick, whose leaving_ flag keeps a click
    // on both from loading the main scene twice.
    UIStyle::Wire(UIStyle::MakeButton(buttons, "homeBtn", "Home", Kind::Secondary, {300, 76}, {0, -64}), ref,
                  &BattleEndPanel::CloseClick);
    panel->settlementObjs.push_back(buttons->SelfRef());
    // Passed to BattleArt::AvatarOf with each user when the rows are filled.
    panel->deSp = BattleArt::kDefaultAvatar;
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
