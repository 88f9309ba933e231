/*
 * Maps one SDL event to a choice on the end card, keeping no state between events: the caller says
 * through `awaitingRevive` which set of answers applies.
 */
#include "render/EndCardKeys.h"

#include <algorithm>
#include <string>

#include "engine/ui/KeyBindings.h"

namespace render {

namespace {
// A key the player bound to `action` in place of its defaults (the defaults
// keep the card's own keys: Enter, Escape and M).
bool Rebound(engine::InputAction action, SDL_Keycode code) {
  // SDL may reuse the returned buffer on its next call, so the name is copied into a string.
  const std::string name = SDL_GetKeyName(code);
  const auto keys = engine::KeyBindings::Keys(action);
  const auto defaults = engine::KeyBindings::Defaults(action);
  return std::find(keys.begin(), keys.end(), name) != keys.end() &&
         std::find(defaults.begin(), defaults.end(), name) == defaults.end();
}
}  // namespace

EndCardKeys::Choice EndCardKeys::Read(const SDL_Event& event, bool awaitingRevive) {
  const bool key = event.type == SDL_KEYDOWN;
  // Other events get SDLK_UNKNOWN, so the key tests below fail without reading the key part of the
  // event union.
  const SDL_Keycode code = key ? event.key.keysym.sym : SDLK_UNKNOWN;
  const bool pad = event.type == SDL_CONTROLLERBUTTONDOWN;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER ||
                     (key && Rebound(engine::InputAction::Confirm, code)) ||
                     (pad && event.cbutton.button == SDL_CONTROLLER_BUTTON_A);
  const bool leave = code == SDLK_ESCAPE || code == SDLK_m || (key && Rebound(engine::InputAction::Back, code)) ||
                     (pad && event.cbutton.button == SDL_CONTROLLER_BUTTON_B);
  if (awaitingRevive) {
    // Tested before `enter`, so R still revives when bound to confirm. Clicks and leave keys yield
    // None here.
    if (code == SDLK_r || (pad && event.cbutton.button == SDL_CONTROLLER_BUTTON_Y)) return Choice::Revive;
    return enter ? Choice::GiveUp : Choice::None;
  }
  // A key that counts as both confirm and back plays again, because this comes first.
  if (enter || event.type == SDL_MOUSEBUTTONDOWN) return Choice::Again;
  if (leave) return Choice::Leave;
  return Choice::None;
}

}  // namespace render
