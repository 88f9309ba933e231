#pragma once
// The no-network notice. The watchers of the main view and of the ad
// mediation open it after repeated failed probes and close it at the first
// successful one; it has no close action of its own and is not on the back
// stack. OK only turns the button into a spinner while the player waits.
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
  static void RegisterTemplate();

  engine::GameObject* loadingIcon() const { return loadingIcon_.Get(); }
  engine::GameObject* btnOk() const { return btnOk_.Get(); }

  void RefreshUI() override;
  void ClickOk();

 private:
  engine::Ref<engine::GameObject> loadingIcon_;
  engine::Ref<engine::GameObject> btnOk_;
};

}  // namespace tempodash
