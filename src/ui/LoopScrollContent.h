#pragma once
// A recycling vertical list: the behaviour on a scroll area's content object
// (its parent is the viewport, its grandparent the scroll area). It keeps only
// the rows that fit the visible area plus one, and as the content scrolls it
// moves the row that left one end to the other end and binds it to the entry
// that comes into view there, so a list of any length costs a handful of rows.
// Subclasses say what an entry is (SetItemData) and what fills the list
// (ReloadData); the song list, the task list and the leaderboard build on it.
//
// Entry k sits at y = -h/2 - h*k below the content's top (h = the row height);
// the live rows cover the entries topIndex - 1 to topIndex - 1 + itemShowMaxNum.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace tempodash {

class LoopScrollContent : public engine::Component {
 public:
  // The widgets a list lives in: the scroll area and the content the list's behaviour goes on.
  struct ScrollParts {
    engine::GameObject* area;
    engine::GameObject* content;
  };
  // Builds the scroll area `name` on `parent`, stretched over it less `sizeDelta` and moved by
  // `position`: a clear surface that takes drags between rows, a viewport over the whole area, and
  // an empty content hung from the viewport's top that InitView sizes to the entries.
  static ScrollParts BuildScrollArea(engine::GameObject* parent, const std::string& name, glm::vec2 sizeDelta,
                                     glm::vec2 position);

  std::string itemPrefab;  // template of one row
  engine::Ref<engine::GameObject> scrollView;  // the visible area (its height decides the live rows)
  int itemShowMaxNum = 0;  // rows that fit the visible area
  glm::vec2 itemSizeDelta{0.0f, 100.0f};  // row size; only the height is used
  int listCount = 0;  // entries
  std::vector<engine::Ref<engine::GameObject>> ListItmes;  // every row made so far
  int topIndex = 1;
  int bottomIndex = 0;
  glm::vec2 contentPos{0.0f};  // content position where scrolling starts
  glm::vec2 contenSizeDelta{0.0f};  // content size set by InitView

  // Follows the content after a move: re-binds the rows that left one end.
  virtual void OnDrag();
  virtual void SetItemData(engine::GameObject* obj, int index);
  virtual void ReloadData(int index);

  // Lays out the list for `listCount` entries from the top (see the .cpp).
  void InitView();
  // The rows now bound to entries, in the order they are shown.
  std::vector<engine::GameObject*> LiveRows() const;
  // The scroll area (the content's grandparent), or null.
  engine::ScrollRect* scrollRect() const;
  engine::RectTransform* content() const;

  void Awake() override;
  // A visible area that grew (a resized window) needs more rows: laid out again.
  void LateUpdate() override;

 private:
  int RowsThatFit() const;
  void Place(engine::GameObject* row, int index);
  float RowHeight() const { return itemSizeDelta.y > 0.0f ? itemSizeDelta.y : 1.0f; }
  int live_ = 0;  // the first live_ children of the content are the live rows
};

}  // namespace tempodash
