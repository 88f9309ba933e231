/*
 * Lets a drag start or resume a run and steer the car. OnBeginDrag stores the pointer's world x in
 * touchPointX; a steering OnDrag gives the car the travel since that point and then moves the
 * point on. OnEndDrag ends the car's turn and clears the point.
 */
#include "level/TouchLogic.h"

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"
#include "level/CarControler.h"
#include "level/GameManager.h"

namespace tempodash {

float TouchLogic::WorldX(const glm::vec2& screen) const {
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  const float halfHeight = uiCamera ? uiCamera->orthographicSize() : 5.0f;
  const float origin = uiCamera ? uiCamera->transform().position().x : 0.0f;
  // Divides by the height for the sideways axis too, because the orthographic size is half the
  // view's height. On a 600 by 1000 screen with half height 5, screen x 400 is 100 pixels right of
  // centre, which gives 1 unit.
  return origin + (screen.x - w * 0.5f) / h * 2.0f * halfHeight;
}

void TouchLogic::OnBeginDrag(engine::PointerEventData& e) { touchPointX = WorldX(e.position); }

void TouchLogic::OnDrag(engine::PointerEventData& e) {
  GameManager* game = GameManager::Instance();
  if (!game) return;
  using State = GameManager::GameState;
  // The drag that starts or resumes the run does not steer yet.
  const State before = game->gameState;
  if (before == State::Pause) game->BeginResumeCountdown();
  else if (game->gameState == State::Stop && !game->IsOnlineMode)
    EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::GameStart, this);
  if (before != State::Play || game->gameState != State::Play) return;
  const float x = WorldX(e.position);
  const float d = x - touchPointX;
  if (CarControler* car = game->carControler) {
    car->Move(d);
    car->Rotate(d);
  }
  touchPointX = x;
}

void TouchLogic::OnEndDrag(engine::PointerEventData&) {
  GameManager* game = GameManager::Instance();
  if (game && game->carControler) game->carControler->RotateEnd();
  touchPointX = 0.0f;
}

}  // namespace tempodash
