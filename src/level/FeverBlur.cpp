/*
 * Keeps the fever state last reported by the event and moves the blur level towards 1 or 0 on each
 * Update; the level lives in ScreenEffects, so a fade that turns round midway carries on from
 * where it stands.
 */
#include "level/FeverBlur.h"

#include <algorithm>

#include "core/DisplayOptions.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/graphics/ScreenEffects.h"
#include "engine/time/Time.h"

namespace tempodash {

void FeverBlur::Start() {
  EventManager<GameSceneEvent, bool>::AddListener(GameSceneEvent::Fever, this,
                                                  [this](engine::Component*, const bool& on) { fever_ = on; });
}

void FeverBlur::Update() {
  const float now = engine::ScreenEffects::radialBlur();
  // With a fade of 0.25 s, a frame of 0.05 s moves the level by 0.2.
  const float step = engine::Time::deltaTime / fadeTime;
  const bool blur = fever_ && !DisplayOptions::ReduceMotion();
  engine::ScreenEffects::SetRadialBlur(blur ? std::min(1.0f, now + step) : std::max(0.0f, now - step));
}

// The blur never outlives the run's scene.
void FeverBlur::OnDisable() { engine::ScreenEffects::SetRadialBlur(0.0f); }

}  // namespace tempodash
