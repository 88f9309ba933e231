/*
 * Decides whether a control reacts and which tint it shows; a press is recorded only if the
 * control is interactable when the pointer goes down.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Interactable(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* g) { target_ = g ? g->SelfRef<Graphic>() : Ref<Graphic>(); }

glm::vec4 Selectable::CurrentTint() const {
  // Tested first, so a control disabled while held shows disabledColor.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine
