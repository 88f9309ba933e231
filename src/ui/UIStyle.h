#pragma once
// The look every panel shares: dark rounded panels over a dimmed scene, one
// bold heading font and one body font, big rounded buttons, and the colours
// the game gives names to. Panels build their widget trees with these builders
// so that screens made at different times still belong together.
//
// Sizes are canvas units of the 720 x 1280 reference layout.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace tempodash {

class UIStyle {
 public:
  static constexpr glm::vec2 kReferenceResolution{720.0f, 1280.0f};

  // Colours (RGBA 0..1).
  static constexpr glm::vec4 kPanel{0.075f, 0.085f, 0.16f, 1.0f};
  static constexpr glm::vec4 kPanelInner{0.13f, 0.15f, 0.26f, 1.0f};
  static constexpr glm::vec4 kDim{0.0f, 0.0f, 0.03f, 0.6f};
  static constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kTextMuted{0.72f, 0.76f, 0.88f, 1.0f};
  static constexpr glm::vec4 kGold{1.0f, 215.0f / 255.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kTeal{47.0f / 255.0f, 230.0f / 255.0f, 202.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 kYellow{243.0f / 255.0f, 253.0f / 255.0f, 0.0f, 1.0f};
  static constexpr glm::vec4 kCyan{57.0f / 255.0f, 250.0f / 255.0f, 253.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 kPink{1.0f, 0.33f, 0.62f, 1.0f};
  static constexpr glm::vec4 kSecondary{0.27f, 0.30f, 0.45f, 1.0f};
  static constexpr glm::vec4 kDanger{0.92f, 0.29f, 0.36f, 1.0f};

  // Type sizes.
  static constexpr int kHeadingSize = 48;
  static constexpr int kTitleSize = 38;
  static constexpr int kBodySize = 30;
  static constexpr int kSmallSize = 24;
  static constexpr int kButtonTextSize = 34;

  // Spacing.
  static constexpr float kPadding = 40.0f;
  static constexpr float kSpacing = 24.0f;
  static constexpr float kButtonHeight = 96.0f;
  static constexpr float kCornerRadius = 28.0f;

  // Sprites every panel can use (registered by RegisterSprites).
  static constexpr const char* kPanelSprite = "UI/panel";  // rounded rectangle, 9-sliced
  static constexpr const char* kPillSprite = "UI/pill";  // fully rounded ends, for buttons
  static constexpr const char* kCircleSprite = "UI/circle";
  static constexpr const char* kWhiteSprite = "UI/white";  // plain rectangle, for dims and bars
  static constexpr const char* kEdgeSprite = "UI/panelEdge";  // the rounded panel's outline only
  static constexpr const char* kStarDimSprite = "UI/starDim";  // a star not yet won: outline
  static constexpr const char* kStarSprite = "UI/starBright";  // a won star: filled

  enum class ButtonKind { Primary, Secondary, Danger, Gold, Link };

  static void RegisterSprites();

  // The root of a panel template: fills the canvas.
  static engine::RectTransform* PanelRoot(engine::GameObject& root);
  // `o` given a rectangle of `size`, its centre hung at `pos` from the point of its parent given as a
  // fraction of the parent's rectangle (a rectangle is added when it has none).
  static engine::RectTransform* At(engine::GameObject* o, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos);
  // A full-screen dark layer that also takes the touches meant for what lies below.
  static engine::Image* Dim(engine::GameObject* parent, const std::string& name, const glm::vec4& color = kDim);
  // A rounded dialog body of `size`, centred at `pos`.
  static engine::Image* Panel(engine::GameObject* parent, const std::string& name, const glm::vec2& size,
                              const glm::vec2& pos = {0, 0}, const glm::vec4& color = kPanel);
  // A dialog body: a rounded panel with a faint teal edge and a small accent bar on top.
  static engine::Image* Dialog(engine::GameObject* parent, const std::string& name, const glm::vec2& size,
                               const glm::vec2& pos = {0, 0});
  // A dialog body `width` wide and as tall as its parent less 40 above and below, with the faint teal
  // edge and the accent bar hung from its top (for lists that use the screen's whole height).
  static engine::Image* TallDialog(engine::GameObject* parent, const std::string& name, float width);
  // A picture of `size` centred at `pos` that lets touches through to what lies below.
  static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                const glm::vec2& size, const glm::vec2& pos, const glm::vec4& color = glm::vec4(1.0f));
  // A faint teal outline over a rounded body (what sets dialogs off the dimmed scene).
  static engine::Image* Edge(engine::GameObject* body);
  // A round close button ("×") for a dialog's top-right corner.
  static engine::Button* CloseButton(engine::GameObject* parent, const std::string& name, const glm::vec2& pos);
  // A small red dot that marks something new (hidden by default).
  static engine::Image* RedDot(engine::GameObject* parent, const std::string& name, const glm::vec2& pos);
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                             const glm::vec2& size, const glm::vec2& pos = {0, 0}, int fontSize = kBodySize,
                             engine::FontStyle style = engine::FontStyle::Regular, const glm::vec4& color = kText,
                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
  static engine::Text* Heading(engine::GameObject* parent, const std::string& name, const std::string& text,
                               const glm::vec2& size, const glm::vec2& pos = {0, 0});
  // A button with a rounded body and a centred label child named "Text".
  static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                    ButtonKind kind, const glm::vec2& size, const glm::vec2& pos = {0, 0});
  static glm::vec4 ButtonColor(ButtonKind kind);
  // A tap on `button` calls `fn` (a member function, or a callable taking the target) on `target`
  // while it lives; a tap after the target is gone does nothing.
  template <typename T, typename Fn>
  static engine::Button* Wire(engine::Button* button, engine::Ref<T> target, Fn fn) {
    button->onClick.Connect([target, fn] {
      if (T* t = target.Get()) std::invoke(fn, *t);
    });
    return button;
  }
};

}  // namespace tempodash
