/*
 * Registers a builder for the no-connection notice and decides whether a request to show it goes
 * through. Pressing OK marks the panel instance as dismissed before hiding it, and ShowNotice
 * reads that mark from the instance the panel manager holds. The mark is never reset here, so it
 * lasts as long as that instance does.
 */
#include "ui/CheckNetPanel.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

void CheckNetPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<CheckNetPanel>();
    auto ref = panel->SelfRef<CheckNetPanel>();
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Dialog(&root, "bg", {600, 520});
    GameObject* b = body->gameObject();
    UIStyle::Heading(b, "Title", "No connection", {520, 70}, {0, 170});
    UIStyle::Label(b, "Body", "Please check your network!", {520, 80}, {0, 70}, UIStyle::kBodySize,
                   engine::FontStyle::Regular, UIStyle::kTextMuted);
    UIStyle::Label(b, "Note", kBuiltInNote, {520, 80}, {0, -10}, UIStyle::kBodySize, engine::FontStyle::Regular,
                   UIStyle::kTextMuted);
    auto* ok =
        UIStyle::MakeButton(b, "btnOk", "OK", UIStyle::ButtonKind::Primary, {360, UIStyle::kButtonHeight}, {0, -140});
    // The handler looks the panel up at each press, so a press after the panel is gone does
    // nothing.
    ok->onClick.Connect([ref] {
      if (CheckNetPanel* p = ref.Get()) p->ClickOk();
    });
    GameObject* spinner = GameObject::Create("loadingIcon", b);
    auto* rect = spinner->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({72, 72});
    // Same spot as the OK button, so only one of the two should be active at a time: the spinner
    // starts hidden, and RefreshUI restores that state.
    rect->SetAnchoredPosition({0, -140});
    auto* image = spinner->AddComponent<engine::Image>();
    image->SetSprite(UIStyle::kCircleSprite);
    image->SetColor(UIStyle::kTeal);
    panel->btnOk_ = ok->gameObject()->SelfRef();
    panel->loadingIcon_ = spinner->SelfRef();
    spinner->SetActive(false);
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

void CheckNetPanel::RefreshUI() {
  if (GameObject* ok = btnOk()) ok->SetActive(true);
  if (GameObject* icon = loadingIcon()) icon->SetActive(false);
}

void CheckNetPanel::ShowNotice() {
  UIManager* ui = UIManager::Instance();
  // Before the first showing there is no panel to ask, so the null check lets the request through.
  // ShowPanel called directly would bypass this test, which is why watchers should come through
  // here.
  if (auto* shown = ui->GetPanel<CheckNetPanel>(UIType::CHECKNET); shown && shown->dismissed()) return;
  ui->ShowPanel(UIType::CHECKNET, false);
}

void CheckNetPanel::ClickOk() {
  // Hiding alone would not be enough: without this mark the next failed probe would open the
  // notice again.
  dismissed_ = true;
  UIManager::Instance()->HidePanel(UIType::CHECKNET, false);
}

}  // namespace tempodash
