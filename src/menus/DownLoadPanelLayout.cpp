// The loading screen's widget tree: a dialog with the cycling loading text,
// the song's name, the dial (ring, fill, needle, percentage), a gameplay tip,
// and the retry and close buttons, over a dark layer that keeps touches off
// the screen below.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/DownLoadPanel.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

void DownLoadPanel::RegisterTemplate() {
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    using Kind = UIStyle::ButtonKind;
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<DownLoadPanel>();
    auto ref = panel->SelfRef<DownLoadPanel>();
    UIStyle::Dim(&root, "Dim", {0.0f, 0.0f, 0.03f, 0.82f});
    GameObject* b = UIStyle::Dialog(&root, "bg", {620, 820})->gameObject();

    panel->loadingText_ = UIStyle::Heading(b, "loadingText", "Loading.", {520, 70}, {0, 330})->SelfRef<engine::Text>();
    panel->songNameText_ = UIStyle::Label(b, "songName", "", {540, 50}, {0, 262}, UIStyle::kTitleSize,
                                          engine::FontStyle::Bold, UIStyle::kGold)
                               ->SelfRef<engine::Text>();

    // The dial: a dark ring, the progress filling it clockwise from the top,
    // the needle turning from +100 degrees (empty) to -100 degrees (full).
    GameObject* dial = GameObject::Create("musicImRoot", b);
    dial->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {330, 330}, {0, 50});
    panel->musicImRoot_ = dial->SelfRef();
    auto* track = UIStyle::Panel(dial, "ring", {330, 330}, {0, 0}, UIStyle::kPanelInner);
    track->SetSprite(UIStyle::kCircleSprite);
    track->SetRaycastTarget(false);
    auto* fill = UIStyle::Panel(dial, "imProgress", {330, 330}, {0, 0}, UIStyle::kTeal);
    fill->SetSprite(UIStyle::kCircleSprite);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    panel->imProgress_ = fill->SelfRef<engine::Image>();
    auto* hole = UIStyle::Panel(dial, "hole", {270, 270}, {0, 0}, UIStyle::kPanel);
    hole->SetSprite(UIStyle::kCircleSprite);
    hole->SetRaycastTarget(false);
    // The needle turns about the dial's centre: its pivot sits at its foot.
    GameObject* needle = GameObject::Create("imPointer", dial);
    auto* needleRect = needle->AddComponent<engine::RectTransform>();
    needleRect->Place({0.5f, 0.5f}, {12, 112}, {0, 0});
    needleRect->SetPivot({0.5f, 0.0f});
    auto* needleImage = needle->AddComponent<engine::Image>();
    needleImage->SetSprite(UIStyle::kPillSprite);
    needleImage->SetColor(UIStyle::kGold);
    needleImage->SetRaycastTarget(false);
    panel->imPointer_ = needleImage->SelfRef<engine::Image>();
    auto* hub = UIStyle::Panel(dial, "hub", {40, 40}, {0, 0}, UIStyle::kGold);
    hub->SetSprite(UIStyle::kCircleSprite);
    hub->SetRaycastTarget(false);
    panel->progressText_ = UIStyle::Label(dial, "progressText", "0%", {200, 56}, {0, -70}, UIStyle::kTitleSize,
                                          engine::FontStyle::Bold, UIStyle::kText)
                               ->SelfRef<engine::Text>();

    // The player's car badge under the dial (decoration).
    auto* role = UIStyle::Panel(b, "mainRole", {90, 10}, {0, -150}, UIStyle::kTeal);
    role->SetSprite(UIStyle::kPillSprite);
    role->SetRaycastTarget(false);
    panel->mainRole_ = role->gameObject()->SelfRef();

    auto* tip = UIStyle::Label(b, "tipText", "", {540, 100}, {0, -205}, UIStyle::kBodySize, engine::FontStyle::Regular,
                               UIStyle::kTextMuted);
    tip->SetLineSpacing(1.1f);
    panel->tipText_ = tip->SelfRef<engine::Text>();

    engine::Button* retry =
        UIStyle::MakeButton(b, "btnDown", "Retry", Kind::Primary, {360, UIStyle::kButtonHeight}, {0, -320});
    retry->onClick.Connect([ref] {
      if (DownLoadPanel* p = ref.Get()) p->Redownload();
    });
    panel->btnDown_ = retry->gameObject()->SelfRef();
    engine::Button* close = UIStyle::CloseButton(b, "closeBtn", {262, 362});
    close->onClick.Connect([ref] {
      if (DownLoadPanel* p = ref.Get()) p->CloseClick();
    });
    panel->closeBtn_ = close->gameObject()->SelfRef();

    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
