#pragma once
// The game's composition root: the one place that knows which scenes and
// screens the game has. RegisterGame registers every scene builder and every
// panel template, and hands the lower layers the few things they ask of the
// screens and services above them. The window, the headless runner, the tools
// and the test hosts call it before the first frame; the panel shell, the run
// and the services never name a screen themselves.
//
// Calling it again is harmless: panel templates are registered afresh (a new
// host starts from the game's own panels), while a scene already registered
// is kept (a test may stand in for one).
namespace tempodash {

class GameComposition {
 public:
  static void RegisterGame();
  static void RegisterScenes();
  static void RegisterPanelTemplates();
};

}  // namespace tempodash
