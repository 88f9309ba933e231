// The matching screen's template: a heading with the seconds spent matching,
// the player's seat against the three opponents (avatar, name, status, car),
// and the drawn song's banner.
#include "battle/MatchPanel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/BattleArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;

namespace {
// One seat card: avatar, name, status and, beside it, the car display.
void Seat(MatchPanel& panel, GameObject* body, int k, glm::vec2 pos) {
  // MatchPanel.cpp finds "Text_name", "Text" and "MatchPanelCar/carNode" by these names and skips
  // what it does not find, so renaming a node here leaves that part of the seat unfilled with no
  // error.
  auto* card = UIStyle::Panel(body, "person" + std::to_string(k), {300, 330}, pos, UIStyle::kPanelInner);
  card->SetRaycastTarget(false);
  GameObject* c = card->gameObject();
  BattleArt::Avatar(c, 110, {0, 92});
  UIStyle::Label(c, "Text_name", "", {280, 44}, {0, 4}, UIStyle::kBodySize, FontStyle::Bold,
                 k == 0 ? UIStyle::kGold : UIStyle::kTeal);
  UIStyle::Label(c, "Text", "Waiting...", {280, 36}, {0, -32}, UIStyle::kSmallSize, FontStyle::Regular,
                 UIStyle::kTextMuted);
  // The nodes have separate jobs: the outer one is switched on when the seat is revealed, while
  // ChangeCar empties and refills carNode alone.
  GameObject* car = BattleArt::Node(c, "car" + std::to_string(k), {280, 120}, {0, -110});
  GameObject* holder = BattleArt::Node(car, "MatchPanelCar", {280, 120}, {0, 0});
  BattleArt::Node(holder, "carNode", {200, 110}, {0, 0});
  car->SetActive(false);
  // Position in these lists is the seat number: persons[k], cars[k] and the user at index k belong
  // together, so seats must be added in order from 0.
  panel.persons.push_back(c->SelfRef());
  panel.cars.push_back(car->SelfRef());
}
}  // namespace

void MatchPanel::RegisterTemplate() {
  BattleArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<MatchPanel>();
    UIStyle::Dim(&root, "Dim", {0.02f, 0.02f, 0.08f, 0.92f});
    auto* body = UIStyle::Dialog(&root, "bg", {680, 1080});
    GameObject* b = body->gameObject();
    UIStyle::Heading(b, "Title", "Battle", {520, 70}, {0, 470});

    // Matching: a pulsing ring with the seconds inside.
    GameObject* matching = BattleArt::Node(b, "matchSkeleton", {560, 120}, {0, 370});
    UIStyle::Label(matching, "Text", "Matching opponents", {560, 40}, {0, 10}, UIStyle::kBodySize, FontStyle::Regular,
                   UIStyle::kTextMuted);
    panel->matchSkeleton = matching->SelfRef();
    panel->timeText =
        UIStyle::Label(b, "timeText", "0", {200, 56}, {0, 320}, UIStyle::kTitleSize, FontStyle::Bold, UIStyle::kYellow)
            ->SelfRef<engine::Text>();
    // The song draw, then the drawn song's banner.
    GameObject* draw = BattleArt::Node(b, "songSkeleton", {560, 120}, {0, 350});
    UIStyle::Label(draw, "Text", "Drawing the song...", {560, 44}, {0, 0}, UIStyle::kBodySize, FontStyle::Bold,
                   UIStyle::kPink);
    panel->songSkeleton = draw->SelfRef();
    // The banner sits where songSkeleton does, so the two must not be active together: DrawSong
    // shows the skeleton first, and its delayed step swaps in the banner.
    auto* banner = UIStyle::Panel(b, "songNameBg", {560, 84}, {0, 350}, UIStyle::kPink);
    banner->SetSprite(UIStyle::kPillSprite);
    banner->SetRaycastTarget(false);
    panel->songNameBg = banner->gameObject()->SelfRef();
    // A sibling of the banner, not its child, so hiding songNameBg leaves the text on; MatchPanel
    // has to switch both.
    panel->songText = UIStyle::Label(b, "songText", "", {540, 60}, {0, 350}, UIStyle::kTitleSize, FontStyle::Bold)
                          ->SelfRef<engine::Text>();

    // Two columns 320 apart and two rows 350 apart leave a gap of 20 each way between cards of 300
    // by 330. The "VS" node at y -85 is midway between the rows, (90 - 260) / 2, so moving a row
    // means moving it too.
    Seat(*panel, b, 0, {-160, 90});
    Seat(*panel, b, 1, {160, 90});
    Seat(*panel, b, 2, {-160, -260});
    Seat(*panel, b, 3, {160, -260});
    GameObject* vs = BattleArt::Node(b, "vsSkeleton", {120, 120}, {0, -85});
    BattleArt::Picture(vs, "disc", UIStyle::kCircleSprite, {110, 110}, {0, 0}, UIStyle::kDanger);
    UIStyle::Label(vs, "Text", "VS", {110, 60}, {0, 0}, UIStyle::kTitleSize, FontStyle::Bold);
    panel->vsSkeleton = vs->SelfRef();
    // RefreshUI puts this picture on the rows before the reveal, and RevealSeat passes it on to
    // AvatarOf.
    panel->deAvatar = BattleArt::kDefaultAvatar;
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
