#pragma once
// The no-network notice. The watchers of the main view and of the ad
// mediation open it after repeated failed probes and close it at the first
// successful one; it is not on the back stack. It only informs: built-in
// songs play without a connection, so OK closes it and it stays closed for
// the rest of the session (the panel manager's lifetime) instead of coming
// back at every failed probe and keeping the player from the menus.
// RegisterTemplate makes "UIPanel/CheckNetPanel" available to the panel
// manager; the game registers it once at start-up, before a watcher runs.
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
}

namespace tempodash {

class CheckNetPanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/CheckNetPanel";
  static constexpr const char* kBuiltInNote = "Built-in songs play without a connection.";
  static void RegisterTemplate();
  // What a watcher calls after its failed probes: shows the notice unless the
  // player has closed it this session.
  static void ShowNotice();

  engine::GameObject* loadingIcon() const { return loadingIcon_.Get(); }
  engine::GameObject* btnOk() const { return btnOk_.Get(); }

  void RefreshUI() override;
  void ClickOk();
  bool dismissed() const { return dismissed_; }

 private:
  bool dismissed_ = false;
  engine::Ref<engine::GameObject> loadingIcon_;
  engine::Ref<engine::GameObject> btnOk_;
};

}  // namespace tempodash
