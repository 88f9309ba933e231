#pragma once
// A control that runs onClick when it is tapped while interactable.
#include "engine/ui/Selectable.h"
#include "engine/util/Signal.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;
  void OnPointerClick(PointerEventData&) override {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Emit();
  }
};

}  // namespace engine
