/*
 * Locks a button for a fixed time after the shared click event. Lock stores a deadline on the
 * engine clock, and both Update and OnEnable compare against it before resetInteractable frees the
 * button.
 */
#include "ads/RewardAdBtn.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace tempodash {

void RewardAdBtn::Start() {
  rewardBtn_ = engine::MakeRef(gameObject()->GetComponent<engine::Button>());
  EventManager<MainSceneEvent>::AddListener(MainSceneEvent::RewardAdBtnClick, this,
                                            [this](engine::Component*) { Lock(); });
}

void RewardAdBtn::Lock() {
  if (auto* button = rewardBtn()) button->SetInteractable(false);
  locked_ = true;
  // Another click event moves the deadline: clicks at 10.0 and 11.0 unlock at 13.0.
  unlockAt_ = engine::Time::time + kLockSeconds;
}

void RewardAdBtn::OnEnable() {
  if (locked_ && engine::Time::time >= unlockAt_) resetInteractable();
}

void RewardAdBtn::Update() {
  if (locked_ && engine::Time::time >= unlockAt_) resetInteractable();
}

void RewardAdBtn::resetInteractable() {
  locked_ = false;
  if (auto* button = rewardBtn()) button->SetInteractable(true);
}

}  // namespace tempodash
