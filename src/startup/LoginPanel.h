#pragma once
// The splash of the start scene: the title, a cycling "Loading..." and,
// behind them, the background load of the main scene. A new player first
// accepts the terms. Once the main scene is ready the panel gives the
// primary ad network a few seconds to have an interstitial at hand, then
// enters the main scene with the main view or, on the very first run, with
// the loading screen of the first song, so that a new player plays at once.
//
// Entry also waits for the start-up controller's gate (the minimum splash and
// the version check, see LoadScene), so a quick interstitial never cuts the
// splash short or drops the version answer.
//
// Not one of the panel manager's panels: the start scene places it on the
// persistent panel canvas and the start-up controller destroys it once the
// main scene has loaded.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Text;
}  // namespace engine

namespace tempodash {

class LoadScene;

class LoginPanel : public UIBase {
 public:
  static constexpr float CheckTime = 1.0f;
  static constexpr int CheckTotalCount = 6;
  static constexpr const char* kMainScene = "MainScene";
  // The splash's night sky, which the window also clears to before it can draw anything else.
  static constexpr glm::vec4 kBackdrop{0.03f, 0.035f, 0.09f, 1.0f};
  // Builds the panel's widgets under `parent` and returns the panel.
  static LoginPanel* Create(engine::GameObject* parent);

  engine::Ref<engine::GameObject> title;
  engine::Ref<engine::GameObject> startBtn;
  engine::Ref<engine::GameObject> facebookBtn;
  engine::Ref<engine::GameObject> appleBtn;
  std::shared_ptr<engine::AsyncOperation> asyScene;
  // The start scene's controller, whose gate entry waits for; none: no gate.
  engine::Ref<LoadScene> startUp;
  engine::Ref<engine::Text> loadingText;
  float textTime = 0.0f;
  float checkAdTime = 0.0f;
  bool isSceneLoaded = false;
  int checkCount = 0;
  // The title's current animation: "animation" (the entrance), then "animation2" (looping).
  std::string titleAnimation;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartBtnClick();
  void EnterGame();
  void CheckLoadInterstitial();
  void GameStart();
  void TittleAction();

 private:
  void PlayTitle();
  // The title's entrance has played: what waited for it (the terms, the loading screen) comes up over it.
  void TitleShown();
  void ShowTerms();
  void ShowLoadingScreen();
  bool titleShown_ = false;
  bool loadingScreenDue_ = false;
  bool routineStarted_ = false;
  bool entering_ = false;
  bool enterWhenReady_ = false;  // entry was asked for while the controller's gate was shut
};

}  // namespace tempodash
