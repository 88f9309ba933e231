#pragma once
// The panel manager: a behaviour on the persistent UI canvas that creates every
// screen from its "UIPanel/" template on first show, keeps it for the process,
// shows and hides it by id, keeps the back stack of the panels that the back
// key closes, routes the back key (Escape, and B on a keyboard) to the panel on
// top, opens the leave-the-game prompt on the bare main view, and shows short
// messages through the tip panel.
//
// The canvas uses a 720 x 1280 reference layout and matches the screen's
// width on screens taller than that and its height on wider ones, so every
// panel fits both a landscape window and a tall phone.
//
// The manager knows the panels' ids and template names only; the game's
// composition root registers the templates behind them.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/UIType.h"

namespace engine {
class Canvas;
}

namespace tempodash {

class UIBase;

// A panel that can turn into the leave-the-game prompt (the rate prompt).
class IExitPrompt {
 public:
  virtual ~IExitPrompt() = default;
  virtual void SetIsExit(bool isExit) = 0;
};

class UIManager : public engine::Component {
 public:
  using UIType = tempodash::UIType;

  // The manager; creates the persistent "UIManager" canvas object when none exists.
  static UIManager* Instance();
  static UIManager* _instance;

  int AdsCalculateForPannel = 0;
  static constexpr const char* uiPath = "UIPanel/";
  static const std::array<const char*, 26> UInames;
  std::map<UIType, engine::Ref<UIBase>> panelDict;
  std::vector<engine::Ref<UIBase>> panelStack;  // back() is the top

  UIBase* ShowPanel(UIType type, bool aimation);
  // ShowPanel, then the panel as its own class (null when it is not a T).
  template <typename T>
  T* ShowPanel(UIType type, bool aimation) {
    return dynamic_cast<T*>(ShowPanel(type, aimation));
  }
  void HidePanel(UIType type, bool aimation);
  void HideAllPanel(bool aimation);
  UIBase* GetPanel(UIType type) const;
  template <typename T>
  T* GetPanel(UIType type) const {
    return dynamic_cast<T*>(GetPanel(type));
  }
  bool IsActive(UIType panel) const;
  static bool IsCloseByBack(UIType panel);
  static bool IsAlwaysPanel(UIType) { return false; }
  void PausePanel(UIType panel);
  void ResumePanel(UIType panel);
  void ShowTip(const std::string& str, float time, bool showTouch);

  // Whether something above the panels that the manager does not own (a
  // full-screen house ad, the practice dialog) has the back key this frame;
  // the panels then do not get it. The game's composition root sets it once.
  static void SetBackKeyOverlay(std::function<bool()> holdsBackKey) { backKeyOverlay_ = std::move(holdsBackKey); }

  engine::Canvas* canvas() const;

  ~UIManager() override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // What Awake does; Instance() runs it early when the engine defers Awake.
  void Init();
  void FitScreen();
  void OnBackKey();
  std::vector<UIType> createdOrder_;
  bool initialised_ = false;
  static inline std::function<bool()> backKeyOverlay_;
};

}  // namespace tempodash
