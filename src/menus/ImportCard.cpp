/*
 * Builds the card's widgets once, hidden, and afterwards only rewrites their text, colour and
 * fill. ShowWorking and ShowDone are the two faces of the same card, and each sets again whatever
 * the other may have changed: the message colour, the track's visibility and the button's label.
 * Both pass through Show, so any update also brings a hidden card back; a caller that respects the
 * player's dismissal has to stop calling.
 */
#include "menus/ImportCard.h"

#include <cctype>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {
constexpr float kBarWidth = 420.0f;
}

ImportCard* ImportCard::Create(GameObject* canvas) {
  auto* body = UIStyle::Panel(canvas, kObjectName, kSize, {0, 0}, UIStyle::kPanel);
  GameObject* root = body->gameObject();
  engine::RectTransform::Of(root)->Place({0.5f, 0.0f}, kSize, {0, kSize.y * 0.5f + 8.0f});
  UIStyle::Edge(root);
  auto* card = root->AddComponent<ImportCard>();
  card->title_ =
      UIStyle::Label(root, "Title", "", {kSize.x - 48, 44}, {0, 44}, UIStyle::kBodySize, engine::FontStyle::Bold)
          ->SelfRef<engine::Text>();
  // A file name can be any length, so the title may shrink as far as the small size and may end in
  // an ellipsis.
  if (auto* t = card->title_.Get()) {
    t->SetEllipsis(true);
    t->SetMinFontSize(UIStyle::kSmallSize);
  }
  card->message_ = UIStyle::Label(root, "Message", "", {kSize.x - 48, 40}, {0, 6}, UIStyle::kSmallSize,
                                  engine::FontStyle::Regular, UIStyle::kTextMuted)
                       ->SelfRef<engine::Text>();
  auto* track = UIStyle::Panel(root, "Track", {kBarWidth, 16}, {-70, -44}, {1, 1, 1, 0.12f});
  track->SetSprite(UIStyle::kPillSprite);
  track->SetRaycastTarget(false);
  card->track_ = track->gameObject()->SelfRef();
  auto* bar = UIStyle::Panel(track->gameObject(), "Bar", {kBarWidth, 16}, {0, 0}, UIStyle::kTeal);
  bar->SetSprite(UIStyle::kWhiteSprite);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.0f);
  bar->SetRaycastTarget(false);
  card->bar_ = bar->SelfRef<engine::Image>();
  auto* button = UIStyle::MakeButton(root, "Button", "Hide", UIStyle::ButtonKind::Secondary, {130, 48}, {220, -44});
  card->button_ = button->SelfRef<engine::Button>();
  // If the button has no child named "Text", buttonText_ stays empty and the later label changes
  // are skipped.
  if (GameObject* label = button->gameObject()->FindChild("Text"))
    card->buttonText_ = label->GetComponent<engine::Text>()->SelfRef<engine::Text>();
  auto ref = card->SelfRef<ImportCard>();
  button->onClick.Connect([ref] {
    ImportCard* c = ref.Get();
    if (!c) return;
    // onDismiss runs only from this click, not from Hide itself, so code that hides the card is
    // not mistaken for the player putting it away.
    c->Hide();
    if (c->onDismiss) c->onDismiss();
  });
  root->SetActive(false);
  return card;
}

void ImportCard::Show() {
  gameObject()->SetActive(true);
  // Screens opened after the card would cover it otherwise.
  gameObject()->SetAsLastSibling();
}

void ImportCard::ShowWorking(const std::string& file, double share, const std::string& stage) {
  Show();
  if (auto* t = title_.Get()) t->SetText("Importing " + file);
  if (auto* m = message_.Get()) {
    std::string text = stage;
    // "starting" becomes "Starting". The cast to unsigned char matters for names outside ASCII,
    // since toupper is undefined for negative values.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    m->SetText(text);
    m->SetColor(UIStyle::kTextMuted);
  }
  // ShowDone switches the track off, so a following import has to switch it on again.
  if (GameObject* track = track_.Get()) track->SetActive(true);
  if (auto* b = bar_.Get()) b->SetFillAmount(static_cast<float>(share));
  if (auto* label = buttonText_.Get()) label->SetText("Hide");
}

void ImportCard::ShowDone(const std::string& title, const std::string& message, bool ok) {
  Show();
  if (auto* t = title_.Get()) t->SetText(title);
  if (auto* m = message_.Get()) {
    m->SetText(message);
    m->SetColor(ok ? UIStyle::kTeal : UIStyle::kDanger);
  }
  if (GameObject* track = track_.Get()) track->SetActive(false);
  if (auto* label = buttonText_.Get()) label->SetText("OK");
}

void ImportCard::Hide() { gameObject()->SetActive(false); }

bool ImportCard::shown() const { return gameObject()->activeSelf(); }

}  // namespace tempodash
