#pragma once
// Two dialogs in one panel. As the rate prompt (opened by the results panel
// when the player record allows it) it asks for one to five stars: five open
// the game's store page, fewer thank the player, and either way the player
// counts as rated and is never asked again; declining holds the next prompt
// back for 48 hours. As the exit dialog (the back key on the bare main view)
// it offers to quit and, to a player who has not rated yet, the stars again.
//
// The decline control, and with it the back key, comes only after three
// seconds of the rate prompt, so a reflex tap does not dismiss it unseen.
#include <array>
#include <string>

#include "engine/object/Ref.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class RatePanel : public UIBase, public IExitPrompt {
 public:
  static constexpr const char* kTemplate = "UIPanel/RatePanel";
  static constexpr float kDeclineDelay = 3.0f;
  static constexpr float kThanksTime = 1.5f;
  static void RegisterTemplate();

  // Scene objects of the template.
  std::array<std::string, 2> starsSp;  // star off, star on
  std::array<engine::Ref<engine::Image>, 5> starsBtn;
  engine::Ref<engine::GameObject> rateNode, adNode, adExitNode, closeBtn;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::GameObject> exitText, notText;
  int starNum = 1;
  bool isExit = false;
  bool isCanKeyBack = false;

  void SetIsExit(bool value) override;
  void StarTouch(int num);
  void RateUs();
  void NoNowClick();
  void CloseClick();
  void Exit();
  void AndroidKeyBack() override;
  void RefreshUI() override;

 private:
  // The five stars of a layout node ("Button1" ... "Button5").
  void UseStarsOf(engine::GameObject* node);
  void SetStar(int index, bool on);
  void StopWave();
  void Wave();
  // Counts openings, so a delayed step of an earlier opening does nothing.
  int opening_ = 0;
  bool answered_ = false;
};

}  // namespace tempodash
