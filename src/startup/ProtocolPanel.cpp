/*
 * Registers a builder for the terms dialog and handles its buttons. The builder wires each button
 * to a method through a reference to the panel, and keeps the decline button's object so that
 * Start can hide it for a while. Accepting stores the answer, closes the dialog and then calls the
 * action its opener set; the links join a fixed path to the configured host.
 */
#include "startup/ProtocolPanel.h"

#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using Kind = UIStyle::ButtonKind;

void ProtocolPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<ProtocolPanel>();
    auto ref = panel->SelfRef<ProtocolPanel>();
    UIStyle::Dim(&root, "Dim");
    auto* body = UIStyle::Dialog(&root, "bg", {640, 900});
    GameObject* b = body->gameObject();
    UIStyle::Heading(b, "Title", "Before you ride", {560, 70}, {0, 340});
    auto* text =
        UIStyle::Label(b, "Body",
                       "Welcome to TempoDash! Please read our Terms of Service and our Privacy Policy. "
                       "By tapping Accept you agree to both.",
                       {540, 240}, {0, 150}, UIStyle::kBodySize, engine::FontStyle::Regular, UIStyle::kTextMuted);
    text->SetLineSpacing(1.15f);
    UIStyle::Wire(UIStyle::MakeButton(b, "TermsBtn", "Terms of Service", Kind::Link, {440, 70}, {0, -20}), ref,
                  &ProtocolPanel::TermsTouch);
    UIStyle::Wire(UIStyle::MakeButton(b, "PolicyBtn", "Privacy Policy", Kind::Link, {440, 70}, {0, -100}), ref,
                  &ProtocolPanel::PolicyTouch);
    UIStyle::Wire(
        UIStyle::MakeButton(b, "AcceptBtn", "Accept", Kind::Primary, {440, UIStyle::kButtonHeight}, {0, -240}), ref,
        &ProtocolPanel::AcceptTouch);
    auto* decline = UIStyle::MakeButton(b, "CloseBtn", "Decline", Kind::Secondary, {300, 76}, {0, -360});
    UIStyle::Wire(decline, ref, &ProtocolPanel::CloseClick);
    // Start and CloseBtn reach the decline button through this reference, so it must be set while
    // the template is built; when it is empty, Start returns early and hides nothing.
    panel->closeBtn_ = decline->gameObject()->SelfRef();
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

void ProtocolPanel::Start() {
  GameObject* close = CloseBtn();
  if (!close) return;
  close->SetActive(false);
  // The decline button's appearance rides on a scale tween, so it follows the UI clock.
  auto ref = closeBtn_;
  // The tween serves as a timer: the hidden button comes back when it completes, after
  // kDeclineDelay (3 seconds) of unscaled time, so a changed time scale does not stretch the wait.
  // The callback holds a reference and not a pointer because the panel may be gone by then.
  engine::Tweens::Scale(close->transform(), 1.0f, kDeclineDelay).SetUnscaledTime().OnComplete([ref] {
    if (GameObject* c = ref.Get()) c->SetActive(true);
  });
}

void ProtocolPanel::AcceptTouch() {
  // An owner's own store replaces the player record rather than adding to it, so only one of the
  // two is written.
  if (storeAcceptance) storeAcceptance(1);
  else PlayerLocalData::SetAcceptProctol(1);
  gameObject()->SetActive(false);
  // Runs last, once the acceptance is stored and the dialog is out of the way, since the action
  // may open another panel, as the start panel's does with its loading screen. Unset, accepting
  // only closes the dialog.
  if (actoin) actoin();
}

void ProtocolPanel::CloseClick() { engine::Application::Quit(); }

// Both paths begin with a slash, so all trailing slashes are dropped from the host first: one
// ending in "//" still gives a single slash before "protocol/tos.txt".
std::string ProtocolPanel::LegalUrl(const char* path) {
  std::string host = Settings::Get().legalHost;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

void ProtocolPanel::TermsTouch() { UrlOpener::Open(LegalUrl(kTermsPath)); }

void ProtocolPanel::PolicyTouch() { UrlOpener::Open(LegalUrl(kPrivacyPath)); }

}  // namespace tempodash
