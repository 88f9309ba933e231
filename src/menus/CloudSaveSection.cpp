/*
 * Adds a page to a dialog that shows the account's link code and takes another device's code
 * through on-screen keys. Build makes the widgets and ties the buttons to the component through a
 * Ref. Key and Erase edit entry_, and Refresh redraws both codes after each change. LinkClick
 * hands the entry to CloudAccount, and linking_ holds back further requests until the callback has
 * reported the result.
 */
#include "menus/CloudSaveSection.h"

#include "data/CloudAccount.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {
// "ABCDEFGH..." shown in the groups of four the code is given in.
std::string Grouped(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    // The dash is added only when another character follows: "ABCD" stays as it is and "ABCDE"
    // becomes "ABCD-E", so a half-typed code reads well too.
    if (i > 0 && i % 4 == 0) out += '-';
    out += code[i];
  }
  return out;
}
}  // namespace

CloudSaveSection* CloudSaveSection::Build(GameObject& root, GameObject* dialog, GameObject* buttonParent) {
  // The component sits on the root and not on the page, so hiding the page doesn't deactivate it.
  auto* section = root.AddComponent<CloudSaveSection>();
  auto ref = section->SelfRef<CloudSaveSection>();
  UIStyle::Wire(UIStyle::MakeButton(buttonParent, "cloudBtn", "Cloud save", Kind::Link, {190, 50}, {-200, -48}), ref,
                &CloudSaveSection::Open);

  auto* pageBg = UIStyle::Dialog(dialog, "cloudSave", {640, 960});
  GameObject* p = pageBg->gameObject();
  UIStyle::Heading(p, "Title", "Cloud save", {460, 70}, {0, 420});
  UIStyle::Label(p, "codeLabel", "Your link code", {560, 40}, {0, 330}, UIStyle::kSmallSize, FontStyle::Regular,
                 UIStyle::kTextMuted);
  section->codeText =
      UIStyle::Label(p, "codeText", "", {560, 60}, {0, 280}, UIStyle::kBodySize, FontStyle::Bold, UIStyle::kGold)
          ->SelfRef<engine::Text>();
  UIStyle::Label(p, "entryLabel", "Use another device's code", {560, 40}, {0, 200}, UIStyle::kSmallSize,
                 FontStyle::Regular, UIStyle::kTextMuted);
  auto* entryBg = UIStyle::Panel(p, "entry", {520, 70}, {0, 145}, UIStyle::kPanelInner);
  section->entryText = UIStyle::Label(entryBg->gameObject(), "Text", "", {500, 60}, {0, 0}, UIStyle::kBodySize,
                                      FontStyle::Bold, UIStyle::kCyan)
                           ->SelfRef<engine::Text>();
  // The code's 32 letters and digits, eight to a row.
  const std::string keys = kKeys;
  for (size_t i = 0; i < keys.size(); ++i) {
    const float x = -245.0f + 70.0f * static_cast<float>(i % 8);
    // The integer division gives the row before the cast. Key 10 is in column 2 of row 1, which
    // puts it at x -105 and y -14.
    const float y = 60.0f - 74.0f * static_cast<float>(i / 8);
    const char c = keys[i];
    auto* key = UIStyle::MakeButton(p, std::string("key") + c, std::string(1, c), Kind::Secondary, {64, 66}, {x, y});
    // The character is captured by value, so each key keeps its own after the loop moves on.
    key->onClick.Connect([ref, c] {
      if (CloudSaveSection* s = ref.Get()) s->Key(c);
    });
  }
  UIStyle::Wire(UIStyle::MakeButton(p, "eraseBtn", "Erase", Kind::Secondary, {180, 80}, {-190, -280}), ref,
                &CloudSaveSection::Erase);
  UIStyle::Wire(UIStyle::MakeButton(p, "linkBtn", "Link", Kind::Primary, {260, 80}, {110, -280}), ref,
                &CloudSaveSection::LinkClick);
  section->statusText =
      UIStyle::Label(p, "statusText", "", {560, 50}, {0, -350}, UIStyle::kSmallSize, FontStyle::Regular, UIStyle::kText)
          ->SelfRef<engine::Text>();
  UIStyle::Wire(UIStyle::MakeButton(p, "backBtn", "Back", Kind::Secondary, {260, 80}, {0, -420}), ref,
                &CloudSaveSection::Close);
  // Built hidden; Open shows the page.
  p->SetActive(false);
  section->page = p->SelfRef();
  return section;
}

// Each visit starts with an empty entry and status. linking_ is not reset, so a request still
// running from an earlier visit goes on blocking the Link button.
void CloudSaveSection::Open() {
  entry_.clear();
  if (engine::Text* status = statusText.Get()) status->SetText("");
  Refresh();
  if (GameObject* o = page.Get()) o->SetActive(true);
}

void CloudSaveSection::Close() {
  if (GameObject* o = page.Get()) o->SetActive(false);
}

void CloudSaveSection::Key(char c) {
  // entry_ holds the bare characters without dashes, and keys pressed beyond the full length are
  // ignored.
  if (entry_.size() >= kCodeLength) return;
  entry_ += c;
  Refresh();
}

void CloudSaveSection::Erase() {
  if (!entry_.empty()) entry_.pop_back();
  Refresh();
}

void CloudSaveSection::LinkClick() {
  if (linking_ || entry_.size() != kCodeLength) return;
  // Set before the call to Link, so that the callback's reset holds even if it runs before Link
  // returns.
  linking_ = true;
  if (engine::Text* status = statusText.Get()) status->SetText(kLinking);
  // The answer may come after the section is gone, so the callback holds a Ref and not a bare
  // pointer. A refused code stays in the entry to be corrected, while an accepted one is cleared.
  CloudAccount::Instance()->Link(Grouped(entry_), [ref = SelfRef<CloudSaveSection>()](bool ok) {
    CloudSaveSection* self = ref.Get();
    if (!self) return;
    self->linking_ = false;
    if (ok) self->entry_.clear();
    if (engine::Text* status = self->statusText.Get()) status->SetText(ok ? kLinked : kRefused);
    self->Refresh();
  });
}

void CloudSaveSection::Refresh() {
  // There may be no account yet; that case and an empty code both show kNoCode.
  CloudAccount* account = CloudAccount::Existing();
  const std::string code = account ? account->LinkCode() : std::string();
  if (engine::Text* t = codeText.Get()) t->SetText(code.empty() ? kNoCode : code);
  if (engine::Text* t = entryText.Get()) t->SetText(Grouped(entry_));
}

}  // namespace tempodash
