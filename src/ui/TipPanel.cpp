/*
 * Builds the short message dialog, sizes it to its text and counts it down to hiding. A show
 * through UIManager runs RefreshUI, which clears the last message's state; ShowTip then sets the
 * time, text and touch background. Update runs the countdown and ends in Hide, which hands the
 * panel back to UIManager.
 */
#include "ui/TipPanel.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using engine::RectTransform;

void TipPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* tip = root.AddComponent<TipPanel>();
    auto* touch = UIStyle::Dim(&root, "touchbg", {0.0f, 0.0f, 0.03f, 0.35f});
    touch->gameObject()->SetActive(false);
    // A light scrim under the message sets it apart from the screen's own texts; touches pass through it.
    UIStyle::Dim(&root, "scrim", {0.0f, 0.0f, 0.03f, 0.55f})->SetRaycastTarget(false);
    // The resting size fits a message up to the minimum width: text area plus the margins.
    auto* body = UIStyle::Panel(&root, "bg", {250, 110}, {0, 0}, UIStyle::kPanel);
    UIStyle::Edge(body->gameObject());
    auto* text = UIStyle::Label(body->gameObject(), "Text", "", {200, 50});
    tip->tipText_ = text->SelfRef<engine::Text>();
    tip->canvas_ = group->SelfRef<engine::CanvasGroup>();
    tip->touchbg_ = touch->gameObject()->SelfRef();
    tip->SetBgform(body->gameObject());
    tip->SetCanvasGroup(group);
  });
}

// Undoes what a previous showTouchBg or Hide left on the reused panel, so showTouchBg has to
// follow the show to have effect.
void TipPanel::RefreshUI() {
  isHide = false;
  if (auto* c = canvas()) c->SetBlocksRaycasts(false);
  if (auto* t = touchbg()) t->SetActive(false);
}

void TipPanel::Update() {
  // Once Hide has run, the countdown stays stopped, so HidePanel is not requested again each frame
  // during the fade.
  if (isHide) return;
  timeHide -= engine::Time::deltaTime;
  if (timeHide <= 0.0f) Hide();
}

void TipPanel::SetText(const std::string& contentStr, float time) {
  timeHide = time;
  SetTextSize(tipText(), contentStr);
}

void TipPanel::SetTextSize(engine::Text* targetText, const std::string& contentStr) {
  if (!targetText || !bgform()) return;
  targetText->SetText(contentStr);
  auto* textRect = targetText->rectTransform();
  float p = targetText->preferredWidth();
  if (p <= static_cast<float>(textSizeMinWidth)) return;  // short texts keep the size the last one gave
  if (p <= static_cast<float>(textSizeMaxWidth)) {
    textRect->SetSizeWithCurrentAnchors(0, p);
  } else {
    textRect->SetSizeWithCurrentAnchors(0, static_cast<float>(textSizeMaxWidth));
    // The width is set first because the preferred height depends on where the text wraps: a
    // preferred width of 800 is held to 500 and the extra lines add height.
    textRect->SetSizeWithCurrentAnchors(1, std::ceil(targetText->preferredHeight()));
  }
  if (auto* bodyRect = RectTransform::Of(bgform()->gameObject())) {
    // The same margins as in the template: 200 x 50 of text gives 250 x 110, and a text 300 wide
    // gives a body 350 wide.
    glm::vec2 size = textRect->size() + glm::vec2(50.0f, 60.0f);
    bodyRect->SetSizeWithCurrentAnchors(0, size.x);
    bodyRect->SetSizeWithCurrentAnchors(1, size.y);
  }
}

void TipPanel::showTouchBg() {
  if (auto* c = canvas()) c->SetBlocksRaycasts(true);
  if (auto* t = touchbg()) t->SetActive(true);
}

void TipPanel::Hide() {
  isHide = true;
  UIManager::Instance()->HidePanel(UIType::TIP, true);
}

engine::Routine TipPanel::DelayHide(float time) {
  co_await engine::WaitForSeconds(time);
  Hide();
}

}  // namespace tempodash
