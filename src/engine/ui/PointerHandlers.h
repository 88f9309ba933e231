#pragma once
// Pointer callbacks wired in code: a panel connects to the signals it needs
// (a touch area's begin-drag and drag, a tap on a picture). Only connected
// signals count, so a tap handler inside a scroll area leaves dragging to the
// scroll area.
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/util/Signal.h"

namespace engine {

class PointerHandlers : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  Signal<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag, onEndDrag;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Emit(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Emit(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Emit(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Emit(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Emit(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Emit(e); }

  // Whether the signal behind handler interface I has a listener.
  template <typename I>
  bool Handles() const;
};

template <>
inline bool PointerHandlers::Handles<IPointerDownHandler>() const {
  return onPointerDown.Count() > 0;
}
template <>
inline bool PointerHandlers::Handles<IPointerUpHandler>() const {
  return onPointerUp.Count() > 0;
}
template <>
inline bool PointerHandlers::Handles<IPointerClickHandler>() const {
  return onPointerClick.Count() > 0;
}
template <>
inline bool PointerHandlers::Handles<IBeginDragHandler>() const {
  return onBeginDrag.Count() > 0;
}
template <>
inline bool PointerHandlers::Handles<IDragHandler>() const {
  return onDrag.Count() > 0 || onBeginDrag.Count() > 0;
}
template <>
inline bool PointerHandlers::Handles<IEndDragHandler>() const {
  return onEndDrag.Count() > 0;
}
// Wheel turns go to scroll areas only.
template <>
inline bool PointerHandlers::Handles<IScrollHandler>() const {
  return false;
}

}  // namespace engine
