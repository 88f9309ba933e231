/*
 * Serves a run's requests for panels. Show records the id, opens the panel if screens are on and
 * its template exists, then tells the listener. The typed requests build on it and hand a returned
 * panel to the screens' side, so that set-up comes after the listener has run. The state is static
 * and carries over between runs until Reset.
 */
#include "level/RunPanels.h"

#include <algorithm>

#include "engine/object/Templates.h"
#include "level/RunScreens.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace tempodash {

UIBase* RunPanels::Show(UIType type, bool animation) {
  requested_.push_back(type);
  const char* name = UIManager::UInames.at(static_cast<size_t>(type));
  UIBase* panel = nullptr;
  if (screens_ && name && *name && engine::Templates::Exists(std::string(UIManager::uiPath) + name))
    panel = UIManager::Instance()->ShowPanel(type, animation);
  // The listener can run any code, even close the panel, so the result is read from this Ref
  // afterwards.
  auto ref = panel ? panel->SelfRef<UIBase>() : engine::Ref<UIBase>();
  if (listener_) {
    auto listener = listener_;  // the listener may replace itself
    listener(type);
  }
  return ref.Get();
}

void RunPanels::ShowDownload(const SongData& song, const std::string& mode) {
  if (UIBase* panel = Show(UIType::DOWNLOAD, true))
    if (screenSide_) screenSide_->PrepareDownload(*panel, song, mode);
}

void RunPanels::ShowRunSettings() {
  if (UIBase* panel = Show(UIType::SETTING, true))
    if (screenSide_) screenSide_->PrepareRunSettings(*panel);
}

void RunPanels::ReturnHome(const std::string& tip, float seconds) {
  if (screens_ && screenSide_) screenSide_->ReturnHome(tip, seconds);
}

void RunPanels::HideAll(bool animation) {
  // Looks at the existing manager only, so without one this does nothing.
  if (UIManager::_instance) UIManager::_instance->HideAllPanel(animation);
}

bool RunPanels::WasRequested(UIType type) {
  return std::find(requested_.begin(), requested_.end(), type) != requested_.end();
}

void RunPanels::Reset() {
  requested_.clear();
  listener_ = nullptr;
  screens_ = true;
}

}  // namespace tempodash
