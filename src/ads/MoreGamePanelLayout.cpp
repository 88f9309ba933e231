// The more-games screen's template: a tall dialog with its heading, a close
// control and the scrolling grid the tiles are placed in.
#include "ads/AppIcon.h"
#include "ads/MoreGamePanel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LoopScrollContent.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {
// Leaves room for three columns: the outer tiles stand 233 from the middle and are 160 * 1.2 = 192
// wide, so the grid spans 658.
constexpr float kWidth = 708.0f;
constexpr float kHeaderHeight = 170.0f;
}  // namespace

void MoreGamePanel::RegisterTemplate() {
  // The grid creates its tiles from this template by name, so it has to be registered as well.
  AppIcon::RegisterTemplate();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    UIStyle::Dim(&root, "Dim");
    auto* panel = root.AddComponent<MoreGamePanel>();
    auto ref = panel->SelfRef<MoreGamePanel>();
    panel->iconPrefab = AppIcon::kTemplate;

    GameObject* body = UIStyle::TallDialog(&root, "bg", kWidth)->gameObject();
    auto* title = UIStyle::Heading(body, "Title", "More Games", {420, 70});
    // Heading, hint and close button hang from the dialog's top edge, so they keep their place
    // whatever its height. The hint ends 122 + 18 = 140 below the edge, within the header's 170.
    UIStyle::At(title->gameObject(), {0.5f, 1.0f}, {420, 70}, {0, -68});
    auto* hint = UIStyle::Label(body, "hint", "More rides from our studio", {520, 36}, {0, 0}, UIStyle::kSmallSize,
                                engine::FontStyle::Regular, UIStyle::kTextMuted);
    UIStyle::At(hint->gameObject(), {0.5f, 1.0f}, {520, 36}, {0, -122});
    auto* close = UIStyle::CloseButton(body, "CloseBtn", {0, 0});
    UIStyle::At(close->gameObject(), {1.0f, 1.0f}, {76, 76}, {-58, -62});
    UIStyle::Wire(close, ref, &MoreGamePanel::CloseClick);

    // The sizes are relative to the dialog: 200 less in height and shifted down by 70, which
    // leaves 170 free above for the header and 30 below.
    auto parts = LoopScrollContent::BuildScrollArea(body, "scrollView", {-20, -(kHeaderHeight + 30)},
                                                    {0, (30 - kHeaderHeight) * 0.5f});
    panel->content = engine::RectTransform::Of(parts.content)->SelfRef<engine::RectTransform>();
    auto* empty = UIStyle::Label(body, "emptyText", "No other games to show right now.", {560, 40}, {0, 0},
                                 UIStyle::kBodySize, engine::FontStyle::Regular, UIStyle::kTextMuted);
    // Hidden until MoreGamePanel::Start has looked at the list.
    empty->gameObject()->SetActive(false);
    panel->emptyText = empty->gameObject()->SelfRef();

    // UIBase gets the dialog body without the dim behind it, while the group sits on the root and
    // so covers both.
    panel->SetBgform(body);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
