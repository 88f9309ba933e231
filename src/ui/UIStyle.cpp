/*
 * Builds the shared widgets as object trees in code. The widget builders create a child object,
 * give it a rectangle, add an image or text, and return that component so the caller can go on
 * adjusting it. Larger pieces are stacked from smaller ones: dialogs start as a Panel and gain an
 * Edge and an accent bar, buttons get their caption from Label, and the close button is a restyled
 * MakeButton. Sprites are referred to by name, and RegisterSprites supplies the shapes behind
 * those names. Nothing is remembered between calls.
 */
#include "ui/UIStyle.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

void UIStyle::RegisterSprites() {
  using engine::Sprite;
  using engine::SpriteShape;
  float r = kCornerRadius;
  // Borders of 28 on a 128 sprite leave a 72 by 72 middle to stretch, so the corners keep their
  // radius at any panel size.
  engine::Sprites::Register({kPanelSprite, {128, 128}, {r, r, r, r}, SpriteShape::RoundedRect, r});
  // The two 48 borders use up the whole 96, so the sprite is all corner with no middle of its own.
  engine::Sprites::Register({kPillSprite, {96, 96}, {48, 48, 48, 48}, SpriteShape::RoundedRect, 48});
  engine::Sprites::Register({kCircleSprite, {64, 64}, {0, 0, 0, 0}, SpriteShape::Circle, 32});
  engine::Sprites::Register({kWhiteSprite, {8, 8}, {0, 0, 0, 0}, SpriteShape::Rect, 0});
  // Size, borders and radius match the panel sprite, so the outline follows the body's corners
  // exactly when both are stretched alike.
  engine::Sprites::Register({kEdgeSprite, {128, 128}, {r, r, r, r}, SpriteShape::RoundedRect, r, 3.0f});
  // The run's three star slots: an outline until the star is won, then filled.
  engine::Sprites::Register({kStarDimSprite, {64, 64}, {0, 0, 0, 0}, SpriteShape::Star, 0, 3.0f});
  engine::Sprites::Register({kStarSprite, {64, 64}, {0, 0, 0, 0}, SpriteShape::Star, 0});
}

RectTransform* UIStyle::PanelRoot(GameObject& root) {
  auto* rt = root.GetComponent<RectTransform>();
  // A template root may already have a rectangle; it is reused, and only its layout is
  // overwritten.
  if (!rt) rt = root.AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

RectTransform* UIStyle::At(GameObject* o, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
  auto* rt = RectTransform::Of(o);
  if (!rt) rt = o->AddComponent<RectTransform>();
  // With both anchors on one point the size delta is the real size, whatever the parent measures.
  // Anchor {0.5, 1} with pos {0, -14} puts the centre 14 below the parent's top edge.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

namespace {
// For objects just created: it adds a rectangle without looking for one, where At reuses what it
// finds.
RectTransform* Placed(GameObject* o, const glm::vec2& size, const glm::vec2& pos) {
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, size, pos);
  return rt;
}
}  // namespace

engine::Image* UIStyle::Dim(GameObject* parent, const std::string& name, const glm::vec4& color) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  // The raycast target is left alone here, unlike in Picture, because this layer has to catch
  // touches.
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(kWhiteSprite);
  image->SetColor(color);
  return image;
}

engine::Image* UIStyle::Panel(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                              const glm::vec4& color) {
  auto* o = GameObject::Create(name, parent);
  Placed(o, size, pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(kPanelSprite);
  image->SetColor(color);
  return image;
}

engine::Image* UIStyle::Dialog(GameObject* parent, const std::string& name, const glm::vec2& size,
                               const glm::vec2& pos) {
  engine::Image* body = Panel(parent, name, size, pos, kPanel);
  Edge(body->gameObject());
  // Half the height less 14 puts the bar's centre 14 below the top edge: a 600 high dialog gives
  // 300 - 14 = 286.
  engine::Image* accent = Panel(body->gameObject(), "Accent", {160, 8}, {0, size.y * 0.5f - 14.0f}, kTeal);
  accent->SetSprite(kPillSprite);
  accent->SetRaycastTarget(false);
  return body;
}

engine::Image* UIStyle::TallDialog(GameObject* parent, const std::string& name, float width) {
  // Size and position are placeholders; the rectangle is laid out again just below.
  engine::Image* body = Panel(parent, name, {0, 0}, {0, 0}, kPanel);
  auto* bodyRect = RectTransform::Of(body->gameObject());
  bodyRect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  // The anchors span the parent's height, so the y delta is added to that height: a 1280 high
  // parent gives 1200, with 40 free at each end.
  bodyRect->SetSizeDelta({width, -80});
  bodyRect->SetAnchoredPosition({0, 0});
  Edge(body->gameObject());
  engine::Image* accent = Panel(body->gameObject(), "Accent", {160, 8}, {0, 0}, kTeal);
  accent->SetSprite(kPillSprite);
  accent->SetRaycastTarget(false);
  // The body's height depends on its parent, so the bar is anchored to the top edge instead of
  // offset from the centre as in Dialog.
  At(accent->gameObject(), {0.5f, 1.0f}, {160, 8}, {0, -14});
  return body;
}

engine::Image* UIStyle::Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                                const glm::vec2& size, const glm::vec2& pos, const glm::vec4& color) {
  auto* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  auto* image = o->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Image* UIStyle::Edge(GameObject* body) {
  auto* edge = GameObject::Create("Edge", body);
  edge->AddComponent<RectTransform>()->Stretch();
  auto* line = edge->AddComponent<engine::Image>();
  line->SetSprite(kEdgeSprite);
  line->SetColor({kTeal.r, kTeal.g, kTeal.b, 0.45f});
  // The outline covers the whole body, so it must let touches through.
  line->SetRaycastTarget(false);
  return line;
}

engine::Button* UIStyle::CloseButton(GameObject* parent, const std::string& name, const glm::vec2& pos) {
  engine::Button* button = MakeButton(parent, name, "\u00d7", ButtonKind::Secondary, {76, 76}, pos);
  // The equal sides of 76 keep the circle round.
  if (auto* body = button->gameObject()->GetComponent<engine::Image>()) body->SetSprite(kCircleSprite);
  // "Text" is the child name MakeButton gives its label; if the two differ, the size silently
  // stays at kButtonTextSize.
  if (auto* label = button->gameObject()->FindChild("Text")) label->GetComponent<engine::Text>()->SetFontSize(44);
  return button;
}

engine::Image* UIStyle::RedDot(GameObject* parent, const std::string& name, const glm::vec2& pos) {
  auto* o = GameObject::Create(name, parent);
  Placed(o, {26, 26}, pos);
  auto* dot = o->AddComponent<engine::Image>();
  dot->SetSprite(kCircleSprite);
  dot->SetColor(kDanger);
  dot->SetRaycastTarget(false);
  // The caller shows the dot by activating its object, not the returned image.
  o->SetActive(false);
  return dot;
}

engine::Text* UIStyle::Label(GameObject* parent, const std::string& name, const std::string& text,
                             const glm::vec2& size, const glm::vec2& pos, int fontSize, engine::FontStyle style,
                             const glm::vec4& color, engine::TextAnchor align) {
  auto* o = GameObject::Create(name, parent);
  Placed(o, size, pos);
  auto* t = o->AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(fontSize);
  t->SetFontStyle(style);
  t->SetColor(color);
  t->SetAlignment(align);
  return t;
}

engine::Text* UIStyle::Heading(GameObject* parent, const std::string& name, const std::string& text,
                               const glm::vec2& size, const glm::vec2& pos) {
  return Label(parent, name, text, size, pos, kHeadingSize, engine::FontStyle::Bold, kText);
}

glm::vec4 UIStyle::ButtonColor(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary: return kTeal;
    case ButtonKind::Secondary: return kSecondary;
    case ButtonKind::Danger: return kDanger;
    case ButtonKind::Gold: return kGold;
    // Fully transparent, yet the image still exists, so a link has a target graphic like other
    // buttons.
    case ButtonKind::Link: return {0.0f, 0.0f, 0.0f, 0.0f};
  }
  // Reached only by a value outside the enum.
  return kTeal;
}

engine::Button* UIStyle::MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                                    ButtonKind kind, const glm::vec2& size, const glm::vec2& pos) {
  auto* o = GameObject::Create(name, parent);
  Placed(o, size, pos);
  auto* body = o->AddComponent<engine::Image>();
  body->SetSprite(kPillSprite);
  body->SetColor(ButtonColor(kind));
  auto* button = o->AddComponent<engine::Button>();
  button->SetTargetGraphic(body);
  // Light bodies carry dark labels; dark ones and links carry light ones.
  bool lightBody = kind == ButtonKind::Primary || kind == ButtonKind::Gold;
  glm::vec4 textColor = lightBody ? glm::vec4(0.05f, 0.07f, 0.14f, 1.0f) : (kind == ButtonKind::Link ? kCyan : kText);
  // The label box is inset by 12 at each side and 4 above and below: a 300 by 96 button leaves 276
  // by 88.
  auto* text =
      Label(o, "Text", label, size - glm::vec2(24, 8), {0, 0}, kind == ButtonKind::Link ? kBodySize : kButtonTextSize,
            kind == ButtonKind::Link ? engine::FontStyle::Regular : engine::FontStyle::Bold, textColor);
  // A caption wider than its box runs past it on one line instead of wrapping.
  text->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
  return button;
}

}  // namespace tempodash
