#pragma once
// Changes to a panel's parts through their weak handles: a part that is gone
// (a template built without it, a scene being torn down) is left alone, so a
// panel never has to ask first.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tempodash {

inline void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}
inline void SetActive(const engine::Ref<engine::Text>& t, bool on) {
  if (engine::Text* text = t.Get()) text->gameObject()->SetActive(on);
}
inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->SetText(s);
}
inline engine::Image* ImageOf(const engine::Ref<engine::GameObject>& o) {
  return o.Get() ? o.Get()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace tempodash
