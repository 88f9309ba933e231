// The leaderboard's template: a dialog as tall as the screen allows, the
// heading and song on top, the recycling rows in the middle, the bottom bar.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progress/RankItem.h"
#include "progress/RankListView.h"
#include "progress/RankPanel.h"
#include "progress/WorldBoardTab.h"
#include "ui/ListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
constexpr float kWidth = 672.0f;
constexpr float kHeaderHeight = 190.0f;
// Shared by the bottom bar, the lower edge of both lists and the hidden nodes resting on the bar,
// so a change here moves them together.
constexpr float kBarHeight = 130.0f;

// A scroll area `name` between the header and the bottom bar, with a list of
// leaderboard rows of kind `List` on its content.
template <typename List>
List* BuildRows(GameObject* body, const char* name) {
  // The size is relative to the body: 40 narrower and 190 + 130 = 320 shorter. Shrinking about the
  // centre alone would take 160 from each end, so the offset (130 - 190) / 2 = -30 moves the area
  // down and leaves 190 free above and 130 below.
  auto [scrollObject, contentObject] = LoopScrollContent::BuildScrollArea(
      body, name, {-40, -(kHeaderHeight + kBarHeight)}, {0, (kBarHeight - kHeaderHeight) * 0.5f});
  auto* list = contentObject->AddComponent<List>();
  list->itemPrefab = RankItem::kTemplate;
  // Callers read this reference back from the list to reach the scroll area they show or hide.
  list->scrollView = scrollObject->SelfRef();
  list->itemSizeDelta = {0, RankItem::kRowHeight};
  return list;
}

RankListView* BuildList(GameObject* body, RankPanel* panel) {
  auto* list = BuildRows<RankListView>(body, "scrollView");
  // BuildWorldTab takes this as the rivals' view, so the list has to be built before the tab.
  panel->scrollView = list->scrollView;
  return list;
}

// The player's own bar and the sign-in prompt: kept in the template, hidden
// whenever the panel is filled.
void BuildHiddenNodes(GameObject* body, RankPanel* panel) {
  auto* mine = GameObject::Create("myRankNode", body);
  // 55 is half of the height 110, so about its centre the node spans 130 to 240 above the body's
  // lower edge, resting on the bottom bar.
  UIStyle::At(mine, {0.5f, 0.0f}, {kWidth - 40, 110}, {0, kBarHeight + 55});
  auto* mineBg = UIStyle::Panel(mine, "bg", {0, 0}, {0, 0}, UIStyle::kPanelInner);
  RectTransform::Of(mineBg->gameObject())->Stretch();
  auto* rank = UIStyle::Panel(mine, "myImageRank", {60, 60}, {-260, 0}, {1, 1, 1, 1});
  rank->SetSprite(ListArt::kMedals[0]);
  panel->myImageRank = rank->SelfRef<engine::Image>();
  auto* face = UIStyle::Panel(mine, "myImageAvatar", {76, 76}, {-170, 0}, {1, 1, 1, 1});
  face->SetSprite(ListArt::kDefaultAvatar);
  panel->myImageAvatar = face->SelfRef<engine::Image>();
  // The place number shares the medal's position at -260, so one spot in the row serves both.
  panel->myRankText = UIStyle::Label(mine, "myRankText", "", {90, 60}, {-260, 0})->SelfRef<engine::Text>();
  panel->myNameText = UIStyle::Label(mine, "myNameText", "You", {220, 50}, {-10, 0}, UIStyle::kBodySize,
                                     engine::FontStyle::Bold, RankItem::kMyNameColor)
                          ->SelfRef<engine::Text>();
  panel->myScoreText = UIStyle::Label(mine, "myScoreText", "", {200, 50}, {200, 0})->SelfRef<engine::Text>();
  // Inactive in the template as well, so the node does not show before InitData has run.
  mine->SetActive(false);
  panel->myRankNode = mine->SelfRef();

  auto* facebook = GameObject::Create("facebookNode", body);
  UIStyle::At(facebook, {0.5f, 0.0f}, {kWidth - 40, 110}, {0, kBarHeight + 55});
  facebook->SetActive(false);
  panel->facebookNode = facebook->SelfRef();
  // An empty node of zero size at the centre; nothing is built under it here.
  auto* people = GameObject::Create("personItems", body);
  UIStyle::At(people, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel->personItems = people->SelfRef();
}

// The "World" tab: a second list over the same area for the user server's
// board, its status line, and the header's button that switches the two.
void BuildWorldTab(GameObject& root, GameObject* body, RankPanel* panel) {
  // The tab sits on the root beside RankPanel, because InitData looks it up with GetComponent on
  // the panel's own object.
  auto* tab = root.AddComponent<WorldBoardTab>();
  auto* world = BuildRows<WorldListView>(body, "worldView");
  tab->worldView = world->scrollView;
  // Both lists cover the same area, so the world list starts inactive and the rivals' rows are the
  // ones in view until the tab is switched.
  if (GameObject* area = world->scrollView.Get()) area->SetActive(false);
  tab->worldList = world->SelfRef<WorldListView>();
  tab->rivalsView = panel->scrollView;
  auto* status = UIStyle::Label(body, "worldStatus", "", {kWidth - 80, 120}, {0, 40}, UIStyle::kBodySize,
                                engine::FontStyle::Regular, UIStyle::kTextMuted);
  status->gameObject()->SetActive(false);
  tab->status = status->SelfRef<engine::Text>();
  auto* toggle = UIStyle::MakeButton(body, "worldTab", "World", UIStyle::ButtonKind::Secondary, {150, 56}, {0, 0});
  // Anchored to the top edge on the song name's line. The name ends at -52 + 170 = 118 and the
  // button starts at 226 - 75 = 151, so the two do not touch.
  UIStyle::At(toggle->gameObject(), {0.5f, 1.0f}, {150, 56}, {226, -144});
  tab->worldTab = toggle->gameObject()->SelfRef();
  // The handler keeps a reference and looks the tab up on each click; once the tab is gone, a
  // click does nothing.
  auto ref = tab->SelfRef<WorldBoardTab>();
  toggle->onClick.Connect([ref] {
    WorldBoardTab* t = ref.Get();
    if (!t) return;
    // The tab's own state decides the direction, so the button keeps no flag that could fall out
    // of step with it.
    if (t->showingWorld()) t->ShowRivals();
    else t->ShowWorld();
  });
}

}  // namespace

void RankPanel::RegisterTemplate() {
  // Both lists create their rows from RankItem::kTemplate, so the row template is registered along
  // with the panel.
  RankItem::RegisterTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // Added before the child objects are built, because the build functions write their references
    // into it.
    auto* panel = root.AddComponent<RankPanel>();
    auto ref = panel->SelfRef<RankPanel>();
    panel->imRankSp = {ListArt::kMedals[0], ListArt::kMedals[1], ListArt::kMedals[2]};
    panel->deAvatar = ListArt::kDefaultAvatar;
    panel->modeSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};
    UIStyle::Dim(&root, "Dim");

    // As tall as the screen allows, at the layout's width.
    GameObject* body = UIStyle::TallDialog(&root, "bg", kWidth)->gameObject();

    auto* title = UIStyle::Heading(body, "Title", "Leaderboard", {480, 70});
    // Like the icon, song name and close button, the title is anchored to the top edge, so the
    // header keeps its shape at any dialog height.
    UIStyle::At(title->gameObject(), {0.5f, 1.0f}, {480, 70}, {0, -74});
    auto* icon = UIStyle::Panel(body, "musicIcon", {44, 44}, {0, 0}, {1, 1, 1, 1});
    icon->SetSprite(ListArt::kTaskIcons[0]);
    icon->SetRaycastTarget(false);
    UIStyle::At(icon->gameObject(), {0.5f, 1.0f}, {44, 44}, {-250, -144});
    panel->musicIcon = icon->SelfRef<engine::Image>();
    auto* song = UIStyle::Label(body, "songNameText", "", {340, 50}, {0, 0}, UIStyle::kBodySize,
                                engine::FontStyle::Regular, UIStyle::kTextMuted, engine::TextAnchor::MiddleLeft);
    // The left edge is at -52 - 170 = -222, just right of the icon, which ends at -250 + 22 =
    // -228.
    UIStyle::At(song->gameObject(), {0.5f, 1.0f}, {340, 50}, {-52, -144});
    panel->songNameText = song->SelfRef<engine::Text>();
    auto* close = UIStyle::CloseButton(body, "CloseBtn", {0, 0});
    UIStyle::At(close->gameObject(), {1.0f, 1.0f}, {76, 76}, {-58, -62});
    close->onClick.Connect([ref] {
      if (RankPanel* p = ref.Get()) p->CloseClick();
    });

    panel->rankListView = BuildList(body, panel)->SelfRef<RankListView>();
    BuildHiddenNodes(body, panel);
    BuildWorldTab(root, body, panel);

    // The bottom bar: the mode the board is for and the way back.
    auto* bar = GameObject::Create("buttom", body);
    auto* barRect = bar->AddComponent<RectTransform>();
    // Anchored across the whole lower edge with its pivot at the bottom, so a size delta of 0 by
    // 130 means as wide as the body, 130 tall and flush with the edge.
    barRect->SetAnchors({0, 0}, {1, 0});
    barRect->SetPivot({0.5f, 0.0f});
    barRect->SetSizeDelta({0, kBarHeight});
    barRect->SetAnchoredPosition({0, 0});
    panel->buttom = bar->SelfRef();
    auto* mode = UIStyle::Panel(bar, "imageMode", {200, 56}, {-150, 0}, UIStyle::kPanelInner);
    mode->SetSprite(UIStyle::kPillSprite);
    mode->SetRaycastTarget(false);
    // A fixed label that matches SongDifficulty::Endless, the board InitData opens.
    UIStyle::Label(mode->gameObject(), "Text", "Endless", {180, 50}, {0, 0}, UIStyle::kSmallSize,
                   engine::FontStyle::Bold, UIStyle::kCyan);
    panel->imageMode = mode->SelfRef<engine::Image>();
    auto* ok = UIStyle::MakeButton(bar, "OkBtn", "OK", UIStyle::ButtonKind::Primary, {240, 84}, {130, 0});
    ok->onClick.Connect([ref] {
      if (RankPanel* p = ref.Get()) p->CloseClick();
    });
    // No other difficulties to page through: the arrows stay hidden.
    for (const char* name : {"btnLeft", "btnRight"}) {
      // The arrows are bare nodes without a button; they exist so that btnLeft and btnRight refer
      // to real objects.
      auto* arrow = GameObject::Create(name, bar);
      UIStyle::At(arrow, {0.5f, 0.5f}, {60, 60}, {0, 0});
      arrow->SetActive(false);
      (std::string(name) == "btnLeft" ? panel->btnLeft : panel->btnRight) = arrow->SelfRef();
    }

    // The body is the dialog alone, while the group sits on the root and so covers the dim layer
    // too.
    panel->SetBgform(body);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
