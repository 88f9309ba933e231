// The promoted-app tile's template: a rounded plate, the app's animated GIF
// under its static icon, the "AD" mark, the "NEW" badge and the app's name
// below the square.
#include "ads/AppIcon.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/GifImage.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

namespace {
engine::Image* Picture(GameObject* parent, const std::string& name) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch(8);
  auto* image = o->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  image->SetEnabled(false);  // nothing to show until a picture arrives
  return image;
}

GameObject* Tag(GameObject* parent, const std::string& name, const std::string& text, const glm::vec4& color,
                glm::vec2 size, glm::vec2 anchor, glm::vec2 pos) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place(anchor, size, pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(UIStyle::kPillSprite);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  auto* label = UIStyle::Label(o, "Text", text, size, {0, 1}, 18, engine::FontStyle::Bold);
  label->SetRaycastTarget(false);
  return o;
}
}  // namespace

void AppIcon::RegisterTemplate() {
  if (engine::Templates::Exists(kTemplate)) return;
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    auto* rt = root.GetComponent<RectTransform>();
    if (!rt) rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta({kSize, kSize});
    root.AddComponent<engine::CanvasGroup>();
    auto* plate = root.AddComponent<engine::Image>();
    plate->SetSprite(UIStyle::kPanelSprite);
    plate->SetColor(UIStyle::kPanelInner);
    root.AddComponent<engine::Button>();
    auto* tile = root.AddComponent<AppIcon>();

    engine::Image* gifPicture = Picture(&root, "gif");
    auto* gif = gifPicture->gameObject()->AddComponent<GifImage>();
    gif->m_rawImage = gifPicture->SelfRef<engine::Image>();
    tile->gifImage = gif->SelfRef<GifImage>();
    tile->iconImage = Picture(&root, "icon")->SelfRef<engine::Image>();
    UIStyle::Edge(&root);

    tile->adImage = Tag(&root, "adImage", "AD", UIStyle::kSecondary, {46, 26}, {0, 1}, {30, -20})->SelfRef();
    tile->newIconImage = Tag(&root, "newIconImage", "NEW", UIStyle::kDanger, {62, 28}, {1, 1}, {-30, -4})->SelfRef();
    tile->newIconImage.Get()->SetActive(false);

    // One line under the tile, narrower than a grid column: a long name ends in an ellipsis
    // instead of reaching the picture or the next row's tile.
    auto* name =
        UIStyle::Label(&root, "nameText", "", {186, 32}, {0, 0}, UIStyle::kSmallSize - 2, engine::FontStyle::Bold);
    RectTransform::Of(name->gameObject())->Place({0.5f, 0.0f}, {186, 32}, {0, -38});
    name->SetEllipsis(true);
    name->SetRaycastTarget(false);
    tile->nameText = name->SelfRef<engine::Text>();
  });
}

}  // namespace tempodash
