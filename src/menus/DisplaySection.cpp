/*
 * Builds a page of option rows and shows the values held by DisplayOptions, keeping none of its
 * own. A click goes through Step, which writes the next value to DisplayOptions and redraws all
 * rows. Refresh also notes the options' generation number, and Update compares it with the current
 * one to catch changes made outside the page.
 */
#include "menus/DisplaySection.h"

#include <algorithm>

#include "core/DisplayOptions.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using engine::TextAnchor;
using Kind = UIStyle::ButtonKind;

namespace {
// `name` is the stem of the row's object names, such as "frameCapBtn"; `label` is the text the
// player reads.
struct RowInfo {
  const char* name;
  const char* label;
};
// The order must match the Row enum: Build and Refresh cast the index straight to a Row, so a
// swapped entry would put a label beside another option's value. A new option needs an entry here,
// a Row, a higher kRowCount and a case in both ValueText and Step.
constexpr std::array<RowInfo, DisplaySection::kRowCount> kRows{{{"fullscreen", "Full screen"},
                                                                {"windowSize", "Window size"},
                                                                {"frameCap", "Frame cap"},
                                                                {"reduceMotion", "Reduce motion"},
                                                                {"highContrast", "High-contrast road"},
                                                                {"largerText", "Larger text"}}};

// Returns the entry after `current` and wraps at the end. With {30, 60, 0}, 60 gives 0 and 0 gives
// 30; a value not in the list, such as 45, also gives 30, so a click always lands on a listed
// value. The array must not be empty.
template <typename T, size_t N>
T After(const std::array<T, N>& values, const T& current) {
  auto it = std::find(values.begin(), values.end(), current);
  return it == values.end() || it + 1 == values.end() ? values[0] : *(it + 1);
}
}  // namespace

DisplaySection* DisplaySection::Build(GameObject& root, GameObject* dialog) {
  auto* section = root.AddComponent<DisplaySection>();
  auto ref = section->SelfRef<DisplaySection>();
  GameObject* p = UIStyle::Dialog(dialog, "display", {640, 960})->gameObject();
  UIStyle::Heading(p, "Title", "Display", {460, 70}, {0, 420});
  for (int i = 0; i < kRowCount; ++i) {
    const float y = 300.0f - 90.0f * static_cast<float>(i);
    const std::string name = kRows[i].name;
    UIStyle::Label(p, name + "Label", kRows[i].label, {280, 60}, {-140, y}, UIStyle::kBodySize, FontStyle::Bold,
                   UIStyle::kText, TextAnchor::MiddleLeft);
    auto* button = UIStyle::MakeButton(p, name + "Btn", "", Kind::Secondary, {240, 70}, {150, y});
    const Row row = static_cast<Row>(i);
    button->onClick.Connect([ref, row] {
      if (DisplaySection* s = ref.Get()) s->Step(row);
    });
    // The button is made with an empty text; Refresh fills it through this Ref. The lookup is
    // unchecked, so it relies on MakeButton giving the button a "Text" child.
    section->valueTexts[i] =
        button->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SelfRef<engine::Text>();
  }
  UIStyle::Wire(UIStyle::MakeButton(p, "backBtn", "Back", Kind::Secondary, {260, 80}, {0, -420}), ref,
                &DisplaySection::Close);
  p->SetActive(false);
  section->page = p->SelfRef();
  return section;
}

std::string DisplaySection::ValueText(Row row) {
  auto onOff = [](bool on) { return std::string(on ? "On" : "Off"); };
  switch (row) {
    case Row::Fullscreen: return onOff(DisplayOptions::Fullscreen());
    case Row::WindowSize: return DisplayOptions::SizeText(DisplayOptions::WindowSize());
    // A cap of 0 stands for no limit and reads "None"; 60 reads "60 fps".
    case Row::FrameCap: {
      const int cap = DisplayOptions::FrameCap();
      return cap == 0 ? "None" : std::to_string(cap) + " fps";
    }
    case Row::ReduceMotion: return onOff(DisplayOptions::ReduceMotion());
    case Row::HighContrastRoad: return onOff(DisplayOptions::HighContrastRoad());
    case Row::LargerText: return onOff(DisplayOptions::LargerText());
  }
  // Reached only by a Row value outside the enum.
  return "";
}

void DisplaySection::Open() {
  // Update skips a hidden page, so the texts may be out of date until this redraw.
  Refresh();
  if (GameObject* o = page.Get()) o->SetActive(true);
}

void DisplaySection::Close() {
  if (GameObject* o = page.Get()) o->SetActive(false);
}

void DisplaySection::Step(Row row) {
  switch (row) {
    case Row::Fullscreen: DisplayOptions::SetFullscreen(!DisplayOptions::Fullscreen()); break;
    case Row::WindowSize:
      DisplayOptions::SetWindowSize(After(DisplayOptions::kWindowSizes, DisplayOptions::WindowSize()));
      break;
    case Row::FrameCap:
      DisplayOptions::SetFrameCap(After(DisplayOptions::kFrameCaps, DisplayOptions::FrameCap()));
      break;
    case Row::ReduceMotion: DisplayOptions::SetReduceMotion(!DisplayOptions::ReduceMotion()); break;
    case Row::HighContrastRoad: DisplayOptions::SetHighContrastRoad(!DisplayOptions::HighContrastRoad()); break;
    case Row::LargerText: DisplayOptions::SetLargerText(!DisplayOptions::LargerText()); break;
  }
  // Redraws at once and records the new generation, so Update need not draw the same change again.
  Refresh();
}

void DisplaySection::Update() {
  if (shown_ != DisplayOptions::Generation() && page.Get() && page.Get()->activeSelf()) Refresh();
}

void DisplaySection::Refresh() {
  shown_ = DisplayOptions::Generation();
  for (int i = 0; i < kRowCount; ++i)
    if (engine::Text* t = valueTexts[i].Get()) t->SetText(ValueText(static_cast<Row>(i)));
}

}  // namespace tempodash
