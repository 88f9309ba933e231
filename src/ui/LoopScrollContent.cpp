/*
 * Keeps a long list on screen with a small set of rows. InitView makes or reuses the rows and
 * binds them from entry 0; the scroll area's change signal, connected in Awake, then drives
 * OnDrag, which moves rows from one end to the other and rebinds them through SetItemData. The
 * child order of the content is shared state: live rows come first, in display order, and hidden
 * spares follow. bottomIndex is the entry of the first live row and topIndex is one more, a pair
 * that InitView and OnDrag change together.
 */
#include "ui/LoopScrollContent.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Log.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

LoopScrollContent::ScrollParts LoopScrollContent::BuildScrollArea(GameObject* parent, const std::string& name,
                                                                  glm::vec2 sizeDelta, glm::vec2 position) {
  auto* area = GameObject::Create(name, parent);
  auto* areaRect = area->AddComponent<RectTransform>();
  areaRect->Stretch();
  areaRect->SetSizeDelta(sizeDelta);
  areaRect->SetAnchoredPosition(position);
  auto* touch = area->AddComponent<engine::Image>();  // takes drags and the wheel between rows
  touch->SetSprite(UIStyle::kWhiteSprite);
  touch->SetColor({0, 0, 0, 0});
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  auto* viewport = GameObject::Create("Viewport", area);
  viewport->AddComponent<RectTransform>()->Stretch();
  auto* contentObject = GameObject::Create("Content", viewport);
  auto* contentRect = contentObject->AddComponent<RectTransform>();
  // Anchored and pivoted at the top edge, the content grows downwards, and scrolling towards later
  // entries makes its y positive. OnDrag relies on that sign.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1.0f});
  contentRect->SetSizeDelta({0, 0});
  scroll->SetViewport(RectTransform::Of(viewport));
  scroll->SetContent(contentRect);
  return {area, contentObject};
}

void LoopScrollContent::Awake() {
  // The content must already hang below its scroll area here; without one nothing is connected and
  // rows are not recycled. The reference lets the handler do nothing once the list is gone.
  if (engine::ScrollRect* scroll = scrollRect()) {
    auto self = SelfRef<LoopScrollContent>();
    scroll->onValueChanged.Connect([self](const glm::vec2&) {
      if (LoopScrollContent* list = self.Get()) list->OnDrag();
    });
  }
}

void LoopScrollContent::SetItemData(GameObject*, int) {}
void LoopScrollContent::ReloadData(int) {}

RectTransform* LoopScrollContent::content() const { return RectTransform::Of(gameObject()); }

engine::ScrollRect* LoopScrollContent::scrollRect() const {
  GameObject* viewport = gameObject()->parent();
  GameObject* area = viewport ? viewport->parent() : nullptr;
  return area ? area->GetComponent<engine::ScrollRect>() : nullptr;
}

std::vector<GameObject*> LoopScrollContent::LiveRows() const {
  std::vector<GameObject*> rows;
  for (int i = 0; i < live_ && i < static_cast<int>(gameObject()->childCount()); ++i)
    rows.push_back(gameObject()->GetChild(static_cast<size_t>(i)));
  return rows;
}

void LoopScrollContent::Place(GameObject* row, int index) {
  const float h = RowHeight();
  auto* rt = RectTransform::Of(row);
  if (!rt) rt = row->AddComponent<RectTransform>();
  // Rows span the content's width, hang from its top, and keep their x (the slide-in moves it).
  rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({0.0f, h});
  // The pivot is the row's middle, hence the half height: with h = 100, entry 3 gets y = -350.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, -h * 0.5f - h * static_cast<float>(index)});
}

int LoopScrollContent::RowsThatFit() const {
  GameObject* view = scrollView.Get();
  if (!view && gameObject()->parent()) view = gameObject()->parent();
  float visible = 0.0f;
  if (auto* rt = RectTransform::Of(view)) visible = rt->size().y;
  // The extra one covers a row cut off by the edge: a height of 450 with rows of 100 gives 4 + 1 =
  // 5. Without a measurable area the result is 1.
  return static_cast<int>(visible / RowHeight()) + 1;
}

void LoopScrollContent::LateUpdate() {
  // Just growth triggers a new layout, which also scrolls back to the top; a smaller area keeps
  // its surplus rows.
  if (live_ > 0 && RowsThatFit() > itemShowMaxNum) InitView();
}

void LoopScrollContent::InitView() {
  const float h = RowHeight();
  itemShowMaxNum = RowsThatFit();
  contentPos = {0.0f, 0.0f};
  topIndex = 1;
  bottomIndex = 0;

  RectTransform* rt = content();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  rt->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rt->SetPivot({0.5f, 1.0f});
  // One row height more than the entries: the last one can be scrolled clear of the bottom edge.
  rt->SetSizeDelta({0.0f, h * static_cast<float>(listCount + 1)});
  contenSizeDelta = rt->sizeDelta();

  // Everything is hidden first, so that rows left from a longer list stay out of sight as spares.
  for (size_t i = 0; i < gameObject()->childCount(); ++i) gameObject()->GetChild(i)->SetActive(false);

  // One row beyond those that fit is the one OnDrag can move. With 5 fitting, 20 entries use 6
  // rows, while 5 or fewer entries get one row each and need no recycling.
  const int n = itemShowMaxNum < listCount ? itemShowMaxNum + 1 : listCount;
  live_ = 0;
  for (int index = 0; index < n; ++index) {
    GameObject* row = nullptr;
    if (static_cast<size_t>(index) < gameObject()->childCount()) {
      row = gameObject()->GetChild(static_cast<size_t>(index));
    } else {
      row = engine::Templates::Instantiate(itemPrefab, gameObject());
      if (!row) {
        engine::Log::Error("LoopScrollContent: no row template \"" + itemPrefab + "\"");
        // live_ then counts just the rows that were made; at zero, OnDrag and LateUpdate do
        // nothing.
        break;
      }
      ListItmes.push_back(row->SelfRef());
    }
    row->SetActive(true);
    ++live_;
    Place(row, index);
    SetItemData(row, index);
  }

  // Back to the top, standing still.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, contentPos.y});
  if (engine::ScrollRect* scroll = scrollRect()) scroll->StopMovement();
}

void LoopScrollContent::OnDrag() {
  RectTransform* rt = content();
  if (!rt || live_ == 0) return;
  const float h = RowHeight();
  // A fast fling or a wheel step can carry the content past more than one row
  // between two moves: keep re-binding until the live rows cover what shows.
  for (bool moved = true; moved;) {
    moved = false;
    float y = rt->anchoredPosition().y;
    // True once the first live row has left through the top. With h = 100, 5 rows fitting and y =
    // 130, entry 0 is out of sight, so its row is bound to entry 1 + 5 = 6 and the live rows cover
    // 1 to 6.
    if (y > contentPos.y + h * static_cast<float>(topIndex)) {
      int i = topIndex + itemShowMaxNum;
      if (i < listCount) {
        bottomIndex = topIndex;
        ++topIndex;
        GameObject* row = gameObject()->GetChild(0);
        // Moved to the end of the live rows, not of all children, because hidden spares may
        // follow.
        row->SetSiblingIndex(live_ - 1);
        Place(row, i);
        SetItemData(row, i);
        moved = true;
      }
    }
    y = rt->anchoredPosition().y;
    // The reverse case: with bottomIndex 1 and y = 80, entry 0 shows again and the last live row
    // is moved up for it. A row just moved down cannot bounce back, as y then lies above this
    // limit; at y = 100 exactly neither test holds.
    if (bottomIndex > 0 && y < contentPos.y + h * static_cast<float>(bottomIndex)) {
      topIndex = bottomIndex;
      --bottomIndex;
      if (itemShowMaxNum + bottomIndex < listCount) {
        GameObject* row = gameObject()->GetChild(static_cast<size_t>(live_ - 1));
        row->SetAsFirstSibling();
        Place(row, bottomIndex);
        SetItemData(row, bottomIndex);
        moved = true;
      }
    }
  }
}

}  // namespace tempodash
