#pragma once
// A promoted-app card: a tile (AppIcon) beside the app's name and one line
// about it, and a "Get" button that opens the app's store page. The song
// list shows one in its cross-promotion rows; the results panel shows one as
// a banner card (the app's banner behind the texts).
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class AppIcon;

class AdItem : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> descripText;
  engine::Ref<AppIcon> appIcon;

  void RereshData();
  void LinkToAppStore();

  // Builds a card into `card` (a stretched node, `height` tall): tile, texts
  // "title" and "Info", the "Get" button and, for a banner, the "touchArea"
  // over the whole card whose image then carries the banner.
  static AdItem* Build(engine::GameObject* card, float height, bool banner);
};

}  // namespace tempodash
