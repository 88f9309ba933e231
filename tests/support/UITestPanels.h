#pragma once
// Stand-in panels for the manager's tests: each has a dialog body "bg" with a
// "Close" button that hides its own panel, counts its hooks, and the rate
// stand-in records whether it was turned into the exit prompt.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {

class CountingPanel : public UIBase, public IExitPrompt {
 public:
  int refreshes = 0, pauses = 0, resumes = 0, backs = 0;
  bool isExit = false;
  void RefreshUI() override { ++refreshes; }
  void OnPause() override {
    ++pauses;
    UIBase::OnPause();
  }
  void OnResume() override {
    ++resumes;
    UIBase::OnResume();
  }
  void AndroidKeyBack() override {
    ++backs;
    Close();
  }
  void SetIsExit(bool e) override { isExit = e; }
  void Close() { UIManager::Instance()->HidePanel(PanelType, true); }
};

enum class PanelParts { BodyAndGroup, GroupOnly, Bare };

// Registers "UIPanel/<name>" as a counting panel with a full-screen dim, a body and a close button.
inline void RegisterCountingPanel(const std::string& name, PanelParts parts = PanelParts::BodyAndGroup) {
  engine::Templates::Register(std::string(UIManager::uiPath) + name, [parts](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* panel = root.AddComponent<CountingPanel>();
    if (parts != PanelParts::Bare) panel->SetCanvasGroup(root.AddComponent<engine::CanvasGroup>());
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Panel(&root, "bg", {600, 700});
    if (parts == PanelParts::BodyAndGroup) panel->SetBgform(body->gameObject());
    auto ref = panel->SelfRef<CountingPanel>();
    UIStyle::MakeButton(body->gameObject(), "Close", "Close", UIStyle::ButtonKind::Secondary, {300, 90}, {0, -250})
        ->onClick.Connect([ref] {
          if (auto* p = ref.Get()) p->Close();
        });
  });
}

}  // namespace tempodash::test
