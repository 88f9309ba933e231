/*
 * Builds the practice dialog on the UI canvas and keeps the player's choice in one plan. Open
 * fills the plan, the sections and the start callback before Build lays out the chips from them. A
 * chip click writes its value into the plan, and Highlight then finds the chosen chips by
 * comparing values. START arms the plan, closes the dialog and runs the callback, while a
 * file-local reference to the open dialog keeps it to one at a time.
 */
#include "menus/PracticePanel.h"

#include <cmath>

#include "core/MusicName.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

namespace {

using engine::GameObject;

constexpr int kPerRow = 4;
constexpr glm::vec2 kChip{120, 64};

engine::Ref<PracticePanel>& Open_() {
  static engine::Ref<PracticePanel> open;
  return open;
}

void Tint(GameObject* button, bool selected) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>())
    image->SetColor(UIStyle::ButtonColor(selected ? UIStyle::ButtonKind::Gold : UIStyle::ButtonKind::Secondary));
}

}  // namespace

PracticePanel* PracticePanel::Current() { return Open_().Get(); }

PracticePanel* PracticePanel::Open(const std::string& song, int endMs, std::function<void()> start) {
  // The old dialog goes first, so it is closed even when there is no canvas and null is returned.
  if (PracticePanel* old = Current()) old->Close();
  engine::Canvas* canvas = UIManager::Instance()->canvas();
  if (!canvas) return nullptr;
  GameObject* root = GameObject::Create(kName, canvas->gameObject());
  UIStyle::PanelRoot(*root);
  auto* panel = root->AddComponent<PracticePanel>();
  // Starts from 0.0 at full speed, so the first Highlight already marks the chips with these
  // values.
  panel->plan_ = {true, 0.0, 1.0f, song};
  panel->sections_ = Practice::SectionsOfSong(song, endMs);
  panel->start_ = std::move(start);
  panel->Build();
  Open_() = panel->SelfRef<PracticePanel>();
  return panel;
}

void PracticePanel::Build() {
  GameObject* root = gameObject();
  UIStyle::Dim(root, "dim");
  // Division rounded up: 5 sections give (5 + 3) / 4 = 2 rows and a height of 530, none give 0
  // rows.
  const int rows = static_cast<int>((sections_.size() + kPerRow - 1) / kPerRow);
  const float height = 370.0f + 80.0f * static_cast<float>(rows);
  GameObject* body = UIStyle::Dialog(root, "body", {620, height})->gameObject();
  const auto self = SelfRef<PracticePanel>();
  UIStyle::Wire(UIStyle::CloseButton(body, "btnClose", {280, height / 2 - 40}), self, &PracticePanel::Close);
  float y = height / 2 - 60;
  UIStyle::Heading(body, "title", kTitle, {500, 60}, {0, y});
  y -= 56;
  UIStyle::Label(body, "song", plan_.song, {560, 40}, {0, y});
  y -= 64;
  for (size_t i = 0; i < sections_.size(); ++i) {
    // Centres four columns 136 apart, at -204, -68, 68 and 204; a short last row fills from the
    // left.
    const float x = (static_cast<float>(i % kPerRow) - (kPerRow - 1) / 2.0f) * (kChip.x + 16);
    const float row = y - 80.0f * static_cast<float>(i / kPerRow);
    auto* b = UIStyle::MakeButton(body, "section" + std::to_string(i), sections_[i].name,
                                  UIStyle::ButtonKind::Secondary, kChip, {x, row});
    UIStyle::Wire(b, self, [i](PracticePanel& p) { p.SelectSection(i); });
    sectionButtons_.push_back(b->gameObject()->SelfRef());
  }
  y -= 80.0f * static_cast<float>(rows) + 16;
  for (size_t i = 0; i < std::size(Practice::kRates); ++i) {
    // Rounded, not cut off, so a float product just under a whole percent does not lose one.
    const int percent = static_cast<int>(std::lround(Practice::kRates[i] * 100.0f));
    auto* b = UIStyle::MakeButton(body, "rate" + std::to_string(percent), std::to_string(percent) + " %",
                                  UIStyle::ButtonKind::Secondary, {160, 64}, {(static_cast<float>(i) - 1.0f) * 180, y});
    UIStyle::Wire(b, self, [i](PracticePanel& p) { p.SelectRate(i); });
    rateButtons_.push_back(b->gameObject()->SelfRef());
  }
  y -= 100;
  UIStyle::Wire(UIStyle::MakeButton(body, "btnStart", "START", UIStyle::ButtonKind::Primary, {300, 84}, {0, y}), self,
                &PracticePanel::StartClick);
  Highlight();
}

// Exact comparison works because the plan's values are copied from these same lists; sections with
// equal starts would light up together.
void PracticePanel::Highlight() {
  for (size_t i = 0; i < sectionButtons_.size(); ++i)
    Tint(sectionButtons_[i].Get(), i < sections_.size() && sections_[i].start == plan_.from);
  for (size_t i = 0; i < rateButtons_.size(); ++i) Tint(rateButtons_[i].Get(), Practice::kRates[i] == plan_.rate);
}

void PracticePanel::SelectSection(size_t index) {
  if (index >= sections_.size()) return;
  PlayClick();
  plan_.from = sections_[index].start;
  Highlight();
}

void PracticePanel::SelectRate(size_t index) {
  if (index >= std::size(Practice::kRates)) return;
  PlayClick();
  plan_.rate = Practice::kRates[index];
  Highlight();
}

void PracticePanel::StartClick() {
  // Armed before the callback runs, so the plan is in place when the run begins.
  Practice::Arm(plan_);
  // Moved into a local because Close destroys this object, and the callback must outlive it.
  std::function<void()> start = std::move(start_);
  Close();
  if (start) start();
}

bool PracticePanel::TakeBackKey() {
  PracticePanel* open = Current();
  if (!open) return false;
  open->Close();
  return true;
}

void PracticePanel::Close() {
  // Cleared only if it still points here, so closing an older dialog cannot forget a newer one.
  if (Open_().Get() == this) Open_() = {};
  GameObject::Destroy(gameObject());
}

}  // namespace tempodash
