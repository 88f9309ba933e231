#include "render/EndCardKeys.h"

namespace render {

EndCardKeys::Choice EndCardKeys::Read(const SDL_Event& event, bool awaitingRevive) {
  const bool key = event.type == SDL_KEYDOWN;
  const SDL_Keycode code = key ? event.key.keysym.sym : SDLK_UNKNOWN;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  if (awaitingRevive) {
    if (code == SDLK_r) return Choice::Revive;
    return enter ? Choice::GiveUp : Choice::None;
  }
  if (enter || event.type == SDL_MOUSEBUTTONDOWN) return Choice::Again;
  if (code == SDLK_ESCAPE || code == SDLK_m) return Choice::Leave;
  return Choice::None;
}

}  // namespace render
