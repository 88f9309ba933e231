/*
 * Turns pointer, wheel and keyboard input into calls on the handler interfaces of UI objects. A
 * press raycasts the canvases, walks up from the topmost graphic to the objects that handle it,
 * and stores them in pointers_; moves and the release work from that entry until PointerUp erases
 * it. Keyboard drags and focus activation take the same path under pointer ids of their own.
 * Objects are remembered as Refs and looked up again after handlers run, because a handler may
 * destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FileDrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

template <typename I>
I* HandlerOn(GameObject* object) {
  for (auto& c : object->components()) {
    if (!c->isActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<I*>(c.get());
    if (!handler) continue;
    if (auto* ph = dynamic_cast<PointerHandlers*>(c.get()); ph && !ph->Handles<I>()) continue;
    return handler;
  }
  return nullptr;
}

// Runs every handler of interface I on `object` itself; false when it has none.
// Inside a non-interactable canvas group the event is taken but not delivered.
template <typename I, typename Fn>
bool Execute(GameObject* object, Fn&& fn) {
  if (!object || !object->activeInHierarchy() || !CanvasGroup::Interactable(object)) return false;
  // The targets are gathered before any handler runs, so a handler that adds or removes components
  // cannot disturb the walk over the list.
  std::vector<Ref<Component>> targets;
  for (auto& c : object->components())
    if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get()))
      if (auto* ph = dynamic_cast<PointerHandlers*>(c.get()); !ph || ph->Handles<I>())
        targets.push_back(MakeRef(c.get()));
  // A handler may destroy or disable the ones after it.
  for (auto& t : targets)
    if (Component* c = t.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<I*>(c));
  return !targets.empty();
}

void CollectCanvases(GameObject* object, std::vector<Canvas*>& out) {
  if (!object->activeSelf() || object->destroyed()) return;
  if (auto* c = object->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
    out.push_back(c);
    return;  // nested canvases draw with their root
  }
  // Also reached when the canvas on this object is disabled, so an enabled canvas further down
  // still counts as a root.
  for (size_t i = 0; i < object->childCount(); ++i) CollectCanvases(object->GetChild(i), out);
}

bool Contains(RectTransform* rt, const glm::vec2& canvasPoint) {
  glm::mat4 m = rt->LocalToCanvas();
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
  // The point is brought into the rectangle's own space, so rotation and scale need no special
  // case: at scale 2, a point 10 units from the origin is tested at 5.
  glm::vec2 local(glm::inverse(m) * glm::vec4(canvasPoint, 0.0f, 1.0f));
  return rt->rect().Contains(local);
}

// Adds parents before children and earlier siblings before later ones, that is from back to front;
// RaycastAll relies on this order.
void CollectGraphics(GameObject* object, const glm::vec2& canvasPoint, std::vector<Graphic*>& out) {
  if (!object->activeSelf() || object->destroyed()) return;
  // What a mask or a scroll area's viewport clips away cannot be touched either:
  // a list row scrolled out of sight must not take a tap meant for what is there.
  if (object->GetComponent<RectMask2D>() || ScrollRect::IsViewport(object))
    if (auto* clip = RectTransform::Of(object); clip && !Contains(clip, canvasPoint)) return;
  for (auto* g : object->GetComponents<Graphic>()) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    auto* rt = g->rectTransform();
    if (!rt) continue;
    // A group that lets events through drops only this graphic; the walk goes on, since a group
    // further down may ignore its parents.
    if (Contains(rt, canvasPoint) && CanvasGroup::BlocksRaycasts(object)) out.push_back(g);
  }
  for (size_t i = 0; i < object->childCount(); ++i) CollectGraphics(object->GetChild(i), canvasPoint, out);
}

}  // namespace

// Returns the nearest object, from `object` upwards, that handles I, or null. Canvas groups are
// not asked here: a control in a non-interactable group is still found, and Execute then delivers
// nothing, instead of the event passing to a parent.
template <typename I>
GameObject* EventSystem::FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (o->activeInHierarchy() && HandlerOn<I>(o)) return o;
  return nullptr;
}
// The template's body is only in this file, so callers elsewhere can link only to the interfaces
// listed here; a new one needs its own line.
template GameObject* EventSystem::FindHandler<IPointerDownHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerUpHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IPointerClickHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IBeginDragHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IDragHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IEndDragHandler>(GameObject*);
template GameObject* EventSystem::FindHandler<IScrollHandler>(GameObject*);

EventSystem::EventSystem() {
  Input::Reset();
  FileDrop::Reset();
}
EventSystem::~EventSystem() {
  Input::Reset();
  FileDrop::Reset();
}

EventSystem& EventSystem::Get() { return Engine::Instance()->System<EventSystem>(); }

void EventSystem::LateFrame() { Input::EndFrame(); }

std::vector<Canvas*> EventSystem::Canvases() {
  std::vector<Canvas*> out;
  Engine* engine = Engine::Instance();
  if (!engine) return out;
  for (Scene* scene : {&engine->Scenes().ActiveScene(), &engine->Scenes().PersistentScene()})
    for (auto& root : scene->roots()) CollectCanvases(root.get(), out);
  // The sort is stable, so canvases of equal order stay as collected and those of the persistent
  // scene end up above those of the active one.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(const glm::vec2& screen) {
  std::vector<Graphic*> hits;
  for (Canvas* canvas : Canvases()) {
    canvas->UpdateLayout();
    CollectGraphics(canvas->gameObject(), canvas->ScreenToCanvas(screen), hits);
  }
  // Callers take hits.front() as the topmost graphic.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

void EventSystem::PointerDown(const glm::vec2& screen, int pointerId) {
  if (pointerId >= 0) focus_ = {};
  // A second press without a release first finishes the old one, so the control held until now
  // still gets its OnPointerUp.
  if (pointers_.count(pointerId)) PointerUp(screen, pointerId);
  auto hits = RaycastAll(screen);
  Press(screen, pointerId, hits.empty() ? nullptr : hits.front()->gameObject());
}

bool EventSystem::Scroll(const glm::vec2& screen, const glm::vec2& steps) {
  auto hits = RaycastAll(screen);
  GameObject* target = FindHandler<IScrollHandler>(hits.empty() ? nullptr : hits.front()->gameObject());
  // A target implies a hit, because FindHandler returns null for null; hits.front() below depends
  // on that.
  if (!target) return false;
  PointerEventData e;
  e.position = e.pressPosition = screen;
  e.pointerCurrentRaycast = MakeRef(hits.front()->gameObject());
  e.scrollDelta = steps;
  return Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::SetKeyboardDragTarget(GameObject* target) { keyboardTarget_ = MakeRef(target); }
GameObject* EventSystem::keyboardDragTarget() const { return keyboardTarget_.Get(); }

// The first call presses the target at its centre without a raycast, and each call moves that
// pointer by dx. Small steps add up: with a threshold of 10 and a dx of 4, the drag begins on the
// third call, at 12.
void EventSystem::KeyboardDrag(float dx) {
  GameObject* target = keyboardTarget_.Get();
  if (!target || !target->activeInHierarchy()) {
    // Ends a drag already under way, so its entry does not stay behind when the target has gone or
    // is inactive.
    EndKeyboardDrag();
    return;
  }
  auto it = pointers_.find(kKeyboardPointer);
  if (it == pointers_.end()) {
    auto* rt = RectTransform::Of(target);
    Press(rt ? rt->ScreenRect().center() : glm::vec2(0.0f), kKeyboardPointer, target);
    it = pointers_.find(kKeyboardPointer);
  }
  PointerMove(it->second.position + glm::vec2(dx, 0.0f), kKeyboardPointer);
}

void EventSystem::EndKeyboardDrag() {
  auto it = pointers_.find(kKeyboardPointer);
  if (it == pointers_.end()) return;
  const glm::vec2 at = it->second.position;  // a copy: PointerUp erases the entry
  PointerUp(at, kKeyboardPointer);
}

std::vector<GameObject*> EventSystem::Focusables() {
  std::vector<std::pair<glm::vec2, GameObject*>> found;
  for (Canvas* canvas : Canvases()) {
    canvas->UpdateLayout();
    for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>()) {
      GameObject* object = button->gameObject();
      auto* rt = RectTransform::Of(object);
      if (!rt || !button->isActiveAndEnabled() || !button->IsInteractable()) continue;
      const glm::vec2 centre = rt->ScreenRect().center();
      auto hits = RaycastAll(centre);
      // A button counts only if a tap on its centre would reach it, which leaves out buttons that
      // are covered or scrolled out of view. This costs a full raycast per button.
      if (hits.empty() || FindHandler<IPointerClickHandler>(hits.front()->gameObject()) != object) continue;
      found.emplace_back(centre, object);
    }
  }
  // Rows a few pixels apart still read as one row.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (std::abs(a.first.y - b.first.y) > 4.0f) return a.first.y > b.first.y;
    return a.first.x < b.first.x;
  });
  std::vector<GameObject*> out;
  for (auto& [centre, object] : found) out.push_back(object);
  return out;
}

// Returns null while the focused control cannot be reached, but keeps focus_, so the focus comes
// back once whatever covers the control is gone.
GameObject* EventSystem::focused() {
  GameObject* f = focus_.Get();
  if (!f) return nullptr;
  auto all = Focusables();
  if (std::find(all.begin(), all.end(), f) == all.end()) return nullptr;
  return f;
}

bool EventSystem::MoveFocus(const glm::vec2& direction) {
  auto all = Focusables();
  if (all.empty()) return false;
  GameObject* from = focus_.Get();
  // Without a usable focus the direction is ignored and the first control is taken.
  if (!from || std::find(all.begin(), all.end(), from) == all.end()) {
    focus_ = MakeRef(all.front());
    return true;
  }
  // `direction` must not be zero, as a zero vector has no unit vector.
  const glm::vec2 dir = glm::normalize(direction);
  const Rect fromRect = RectTransform::Of(from)->ScreenRect();
  const glm::vec2 at = fromRect.center();
  const bool horizontal = std::abs(dir.x) >= std::abs(dir.y);
  GameObject* best = nullptr;
  bool bestInLine = false;
  float bestScore = 0.0f;
  for (GameObject* o : all) {
    if (o == from) continue;
    const Rect r = RectTransform::Of(o)->ScreenRect();
    const glm::vec2 d = r.center() - at;
    const float along = glm::dot(d, dir);
    // Leaves out controls behind the current one or level with it; a candidate must lie more than
    // one pixel ahead.
    if (along <= 1.0f) continue;
    // A control in line (its rectangle across the same band) comes first,
    // then the nearest, sideways distance counting double.
    const bool inLine = horizontal ? r.y < fromRect.y + fromRect.height && fromRect.y < r.y + r.height
                                   : r.x < fromRect.x + fromRect.width && fromRect.x < r.x + r.width;
    // The cross product is the sideways distance. Moving right, a control 100 ahead and 30 aside
    // scores 100 + 60 = 160 and loses to one straight ahead at 140.
    const float score = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
    // Being in line outranks the score: an aligned control at 300 beats one out of line at 160.
    if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
      best = o;
      bestInLine = inLine;
      bestScore = score;
    }
  }
  if (!best) return false;
  focus_ = MakeRef(best);
  return true;
}

bool EventSystem::FocusNext(bool backwards) {
  auto all = Focusables();
  if (all.empty()) return false;
  auto it = std::find(all.begin(), all.end(), focus_.Get());
  size_t index;
  // Going back adds size - 1 before the modulo, so the unsigned index never drops below zero: of 3
  // controls, index 0 goes to (0 + 2) % 3 = 2.
  if (it == all.end()) index = backwards ? all.size() - 1 : 0;
  else index = (static_cast<size_t>(it - all.begin()) + (backwards ? all.size() - 1 : 1)) % all.size();
  focus_ = MakeRef(all[index]);
  return true;
}

// Sends a real press and release, so the control's down and up handlers run as for a tap. The
// click still depends on the raycast in PointerUp finding this control, which focused() has just
// checked.
bool EventSystem::ActivateFocus() {
  GameObject* f = focused();
  if (!f) return false;
  const glm::vec2 centre = RectTransform::Of(f)->ScreenRect().center();
  Press(centre, kFocusPointer, f);
  PointerUp(centre, kFocusPointer);
  return true;
}

void EventSystem::Press(const glm::vec2& screen, int pointerId, GameObject* over) {
  PointerEventData& e = pointers_[pointerId];
  e = PointerEventData{};
  e.pointerId = pointerId;
  e.position = e.pressPosition = screen;
  e.pointerCurrentRaycast = MakeRef(over);
  e.eligibleForClick = true;

  // The press belongs to the nearest down handler, and only without one to the nearest click
  // handler. PointerUp clicks only if the click handler it finds is this same object.
  GameObject* press = FindHandler<IPointerDownHandler>(over);
  if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  else press = FindHandler<IPointerClickHandler>(over);
  e.pointerPress = MakeRef(press);
  // Looked up separately from the press, so a button inside a scrolling list can hold the press
  // while the list waits for a drag.
  e.pointerDrag = MakeRef(FindHandler<IDragHandler>(over));
}

void EventSystem::PointerMove(const glm::vec2& screen, int pointerId) {
  auto it = pointers_.find(pointerId);
  // Moves of a pointer that is not pressed are ignored.
  if (it == pointers_.end()) return;
  PointerEventData& e = it->second;
  e.delta = screen - e.position;
  e.position = screen;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  // Measured from where the press began, not from the last move, so a slow drag gets there too.
  // Once set, `dragging` stays set until the release.
  if (!e.dragging && glm::length(screen - e.pressPosition) >= dragThreshold) {
    e.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    // The drag takes the pointer over from the pressed control: that one gets its OnPointerUp now
    // and is forgotten, so the release does not send it a second one.
    if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
      e.pointerPress = {};
    }
    // Needed when one object takes both press and drag: it keeps pointerPress, but must not be
    // clicked at the end of a drag.
    e.eligibleForClick = false;
  }
  // Looked up again, because OnBeginDrag may have destroyed the object.
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(const glm::vec2& screen, int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // A release away from the last position counts as a move first, so a quick swipe with no moves
  // in between still begins its drag before it ends.
  if (screen != it->second.position) PointerMove(screen, pointerId);
  // The entry is copied and erased before the handlers below run, so a handler that presses the
  // same pointer id again starts with a new entry.
  PointerEventData e = it->second;
  pointers_.erase(it);
  e.position = screen;
  if (GameObject* press = e.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Raycast after OnPointerUp has run, so the click is judged by what lies under the pointer at
    // that moment.
    auto hits = RaycastAll(screen);
    GameObject* over = hits.empty() ? nullptr : hits.front()->gameObject();
    if (e.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (e.dragging)
    if (GameObject* d = e.pointerDrag.Get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine
