#pragma once
// The start scene ("StartScene"): the start-up controller (LoadScene) and the
// start panel (LoginPanel). Both want "MainScene" loaded in the background and
// share that one load; the start panel decides when it activates, because it
// knows whether the terms still wait and whether this is the first run, and
// it waits for the controller's gate (the minimum splash, the version check).
namespace tempodash {

class StartScene {
 public:
  static constexpr const char* kName = "StartScene";
  static constexpr const char* kControllerName = "LoadScene";
  static void Build();
};

}  // namespace tempodash
