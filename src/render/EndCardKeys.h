#pragma once
// What the player asks for on the window's end card, the card drawn over the
// frozen road once a run is over: while the run waits for a revive answer, R
// revives and Enter gives up; after that Enter or a click plays the song
// again and Escape (or M) leaves: back to the main view from a song picked
// there, out of the game for a song given at launch. Keys the player bound to
// confirm or back act as Enter and Escape; on a game controller A is Enter, B
// is Escape and Y revives. Any other event is not the card's.
#include <SDL2/SDL.h>

namespace render {

class EndCardKeys {
 public:
  enum class Choice { None, Revive, GiveUp, Again, Leave };

  static Choice Read(const SDL_Event& event, bool awaitingRevive);
};

}  // namespace render
