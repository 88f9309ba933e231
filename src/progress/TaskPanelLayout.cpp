// The task panel's template: a dialog as tall as the screen allows with the
// coin and energy counters, the two tabs and the recycling rows.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progress/TaskItem.h"
#include "progress/TaskListView.h"
#include "progress/TaskPanel.h"
#include "ui/ListArt.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
// Dialog width in layout units; the two tabs below reach 310 units either side of the centre,
// which leaves 26 free at each edge.
constexpr float kWidth = 672.0f;
constexpr float kHeaderHeight = 290.0f;  // heading, counters and tabs

// A counter pill: icon and number.
engine::Text* Counter(GameObject* body, const std::string& name, const std::string& sprite, float x) {
  // Size and position are passed as zero here because the At call below sets both, measured from
  // the dialog's top edge.
  auto* pill = UIStyle::Panel(body, name, {0, 0}, {0, 0}, UIStyle::kPanelInner);
  pill->SetSprite(UIStyle::kPillSprite);
  pill->SetRaycastTarget(false);
  UIStyle::At(pill->gameObject(), {0.5f, 1.0f}, {200, 56}, {x, -140});
  auto* icon = UIStyle::Panel(pill->gameObject(), "icon", {34, 34}, {-70, 0}, {1, 1, 1, 1});
  icon->SetSprite(sprite);
  icon->SetRaycastTarget(false);
  // The number starts empty. The caller keeps the returned text in a panel field, through which it
  // is filled later.
  auto* text = UIStyle::Label(pill->gameObject(), "Text", "", {130, 48}, {22, 0}, UIStyle::kBodySize,
                              engine::FontStyle::Bold, UIStyle::kText, engine::TextAnchor::MiddleLeft);
  text->SetRaycastTarget(false);
  return text;
}

// One tab of the bar: a pill whose body shows only while it is open, its icon and label, the red dot.
engine::Image* Tab(GameObject* body, const std::string& name, const std::string& label, const std::string& sprite,
                   float x, engine::Ref<engine::Image>& icon, engine::Ref<GameObject>& red) {
  // The tab hangs from the top edge, since the dialog's height follows the screen and an offset
  // from the centre would drift away from the header.
  auto* button = UIStyle::MakeButton(body, name, label, UIStyle::ButtonKind::Primary, {300, 76});
  UIStyle::At(button->gameObject(), {0.5f, 1.0f}, {300, 76}, {x, -232});
  // The label takes the room right of the icon.
  if (GameObject* text = button->gameObject()->FindChild("Text")) {
    RectTransform::Of(text)->SetSizeDelta({210, 60});
    RectTransform::Of(text)->SetAnchoredPosition({34, 0});
    text->GetComponent<engine::Text>()->SetFontSize(28);
  }
  auto* image = UIStyle::Panel(button->gameObject(), "icon", {36, 36}, {0, 0}, {1, 1, 1, 1});
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  // Pinned to the tab's left edge; this replaces the size and position given when the icon was
  // made.
  UIStyle::At(image->gameObject(), {0.0f, 0.5f}, {40, 40}, {42, 0});
  // The icon and the red dot go out through the reference parameters, straight into the panel's
  // fields, while the tab's own image is the return value.
  icon = image->SelfRef<engine::Image>();
  auto* dot = UIStyle::RedDot(button->gameObject(), "red", {0, 0});
  UIStyle::At(dot->gameObject(), {1.0f, 1.0f}, {26, 26}, {-14, -8});
  red = dot->gameObject()->SelfRef();
  // The panel stores its tabs as images, so the caller fetches the Button from the same object
  // when it connects the click.
  return button->gameObject()->GetComponent<engine::Image>();
}

TaskListView* BuildList(GameObject* body) {
  // The sizes are relative to the stretched body. Its height shrinks by 290 + 30 = 320 and its
  // centre moves down by (290 - 30) / 2 = 130, which leaves 290 free above for the header and 30
  // below. The 40 off the width is 20 at each side.
  auto [scrollObject, contentObject] = LoopScrollContent::BuildScrollArea(
      body, "scrollView", {-40, -(kHeaderHeight + 30)}, {0, (30 - kHeaderHeight) * 0.5f});
  auto* list = contentObject->AddComponent<TaskListView>();
  // Template name and row height both come from TaskItem, so a change there reaches the list
  // without an edit here.
  list->itemPrefab = TaskItem::kTemplate;
  list->scrollView = scrollObject->SelfRef();
  list->itemSizeDelta = {0, TaskItem::kRowHeight};
  return list;
}

}  // namespace

void TaskPanel::RegisterTemplate() {
  // The list names the row's template by string, so that template has to be registered before the
  // panel builds its rows.
  TaskItem::RegisterTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<TaskPanel>();
    // The click handlers hold this reference instead of the raw pointer and do nothing once the
    // panel is gone.
    auto ref = panel->SelfRef<TaskPanel>();
    panel->btnSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};
    // Indexed like ShowType: 0 is achievements, 1 is daily. The same two icons are handed to the
    // matching Tab calls below, so keep both places in step.
    panel->iconSp = {ListArt::kTaskIcons[5], ListArt::kTaskIcons[4]};
    UIStyle::Dim(&root, "Dim");

    GameObject* body = UIStyle::TallDialog(&root, "bg", kWidth)->gameObject();
    auto* title = UIStyle::Heading(body, "Title", "Tasks", {400, 70});
    UIStyle::At(title->gameObject(), {0.5f, 1.0f}, {400, 70}, {0, -68});
    auto* close = UIStyle::CloseButton(body, "CloseBtn", {0, 0});
    UIStyle::At(close->gameObject(), {1.0f, 1.0f}, {76, 76}, {-58, -62});
    close->onClick.Connect([ref] {
      if (TaskPanel* p = ref.Get()) p->CloseClick();
    });

    // Pills 200 wide at -110 and 110 leave a gap of 20 between them.
    panel->coinText = Counter(body, "coin", SongListArt::kCoin, -110)->SelfRef<engine::Text>();
    panel->lifeText = Counter(body, "life", ListArt::kEnergy, 110)->SelfRef<engine::Text>();
    auto* timer = UIStyle::Label(body, "timeText", "", {160, 36}, {0, 0}, UIStyle::kSmallSize);
    UIStyle::At(timer->gameObject(), {0.5f, 1.0f}, {160, 36}, {110, -184});
    // The timer starts hidden and stays reachable through timeText.
    timer->gameObject()->SetActive(false);
    panel->timeText = timer->SelfRef<engine::Text>();

    auto* daily = Tab(body, "dailyBtn", "Daily", ListArt::kTaskIcons[4], -160, panel->daIcon, panel->daRed);
    auto* achieve = Tab(body, "achiveBtn", "Achievements", ListArt::kTaskIcons[5], 160, panel->acIcon, panel->acRed);
    panel->dailyBtn = daily->SelfRef<engine::Image>();
    panel->achiveBtn = achieve->SelfRef<engine::Image>();
    // Daily is the left tab but type 1, so the tab order on screen is the reverse of the type
    // numbers.
    daily->gameObject()->GetComponent<engine::Button>()->onClick.Connect([ref] {
      if (TaskPanel* p = ref.Get()) p->ShowType(1);
    });
    achieve->gameObject()->GetComponent<engine::Button>()->onClick.Connect([ref] {
      if (TaskPanel* p = ref.Get()) p->ShowType(0);
    });

    panel->taskView = BuildList(body)->SelfRef<TaskListView>();
    // Hands the dialog body and the canvas group to the UIBase part of the panel.
    panel->SetBgform(body);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
