#pragma once
// The more-games screen, opened from the main view: every promoted app as a
// tile in a three-column grid, the tiles placed one after another (one each
// 0.2 s) so the grid fills in with a ripple. Closing it (also the back key)
// raises TaskRedRefresh, so the main view's badge counts the apps still new.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ads/AppData.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace tempodash {

class MoreGamePanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/MoreGamePanel";
  static constexpr float kPlaceEvery = 0.2f;
  static constexpr float kColumnStep = 233.0f;
  static constexpr float kTileScale = 1.2f;
  static void RegisterTemplate();

  std::vector<AppData> appList;
  std::string iconPrefab;
  engine::Ref<engine::RectTransform> content;
  float iconHeight = 200.0f;
  int index = 0;
  int col = 3;
  float delayTime = 0.0f;
  int page = 1;
  engine::Ref<engine::GameObject> emptyText;

  void Start() override;
  void Update() override;
  void OnHide(bool animation) override;
  void AndroidKeyBack() override { CloseClick(); }
  void CloseClick();

  // Where tile i stands in the content (top centre as origin).
  glm::vec2 TilePosition(int i) const;

 private:
  void PlaceTile(int i);
};

}  // namespace tempodash
