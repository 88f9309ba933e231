// The garage's template: a tall dialog with the coin and energy pills on top,
// the stage card of the car in focus, the Cars / Paints tabs and a page of
// tiles below them.
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/MainRoleTouch.h"
#include "progress/GarageCars.h"
#include "progress/GarageStage.h"
#include "progress/PaintItem.h"
#include "progress/ThemeItem.h"
#include "progress/ThemePanel.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::FontStyle;
using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {

// A square picture, with one size for both sides and a white tint unless the caller gives a
// colour.
engine::Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, float size,
                    const glm::vec2& pos, const glm::vec4& color = glm::vec4(1.0f)) {
  return UIStyle::Picture(parent, name, sprite, {size, size}, pos, color);
}

// The parts every tile shares: body, state edge, focus light, title.
template <typename Tile>
void TileFrame(GameObject* o, Tile* tile, const glm::vec2& size) {
  // Written as a template because car and paint tiles are separate types that use the same names
  // for these fields.
  tile->bgImage = UIStyle::Panel(o, "bg", size, {0, 0}, UIStyle::kPanelInner)->template SelfRef<engine::Image>();
  auto* state = UIStyle::Panel(o, "bg2", size, {0, 0}, glm::vec4(1.0f));
  state->SetSprite(UIStyle::kEdgeSprite);
  // The edge and the light take no pointer hits, so they do not get in the way of the tile's own
  // button.
  state->SetRaycastTarget(false);
  tile->bg2Image = state->template SelfRef<engine::Image>();
  // Both states use one sprite; ThemeItem::Setbg tells owned from locked by colour.
  tile->bgSp = {UIStyle::kEdgeSprite, UIStyle::kEdgeSprite};
  // Ten units larger than the tile, so five stick out on each side: a 204 by 138 tile gets a 214
  // by 148 light. It starts hidden until ShowLight turns it on.
  auto* light = UIStyle::Panel(o, "light", size + glm::vec2(10, 10), {0, 0}, UIStyle::kGold);
  light->SetSprite(UIStyle::kEdgeSprite);
  light->SetRaycastTarget(false);
  light->gameObject()->SetActive(false);
  tile->lightImage = light->template SelfRef<engine::Image>();
  tile->selectSp = {UIStyle::kCircleSprite, UIStyle::kCircleSprite};
}

// The "In use" mark and the "Use" button, which share the tile's control slot.
template <typename Tile>
void UseControls(GameObject* o, Tile* tile, const glm::vec2& control, const glm::vec2& at) {
  // Mark and button lie on the same spot, which works because the tile shows one or the other.
  auto* mark = UIStyle::Panel(o, "selectBtn", control, at, UIStyle::kPanel);
  mark->SetSprite(UIStyle::kPillSprite);
  mark->SetRaycastTarget(false);
  UIStyle::Label(mark->gameObject(), "Text", "In use", control, {0, 0}, 20, FontStyle::Bold, UIStyle::kTeal);
  tile->selectBtn = mark->gameObject()->SelfRef();
  // Replaces the circle pair set by TileFrame, so TileFrame has to run first.
  tile->selectSp = {UIStyle::kPillSprite, UIStyle::kPillSprite};
  auto* use = UIStyle::MakeButton(o, "UseBtn", "Use", Kind::Primary, control, at);
  // Counts on MakeButton naming its label child "Text", as do the other lookups of that name
  // below; the result is used without a null check.
  use->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(22);
  UIStyle::Wire(use, tile->template SelfRef<Tile>(), [](Tile& t) { t.Select(true); });
  tile->UseBtn = use->gameObject()->SelfRef();
}

ThemeItem* CarTile(GameObject* page, ThemePanel* panel, const GarageCar& car, const glm::vec2& pos) {
  const glm::vec2 size{204, 138};
  auto* o = GameObject::Create("item" + std::to_string(car.id), page);
  // Anchored to the page's centre, so the grid positions passed in count from there.
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  auto* tile = o->AddComponent<ThemeItem>();
  // The tile takes its own copy of the car's data. Its id is the key for its entries in the
  // player's record, so it must match the garage's car id.
  tile->id = car.id;
  tile->unlockType = car.unlockType;
  tile->unlockValue = car.unlockValue;
  tile->title = car.title;
  tile->tip = car.tip;
  // The way back to the panel, which the tile uses to take the focus and to deselect its
  // neighbours.
  tile->root = panel->SelfRef<ThemePanel>();
  TileFrame(o, tile, size);
  auto ref = tile->SelfRef<ThemeItem>();
  // The button sits on the tile itself and gives it the focus; buying and selecting have their own
  // buttons inside.
  auto* touch = o->AddComponent<engine::Button>();
  UIStyle::Wire(touch, ref, [](ThemeItem& t) { t.BtnCheck(); });

  // The plain circle is a start value that ShowSwatch replaces with the paint's swatch.
  tile->swatchImage = Icon(o, "swatch", UIStyle::kCircleSprite, 40, {-70, 34})->SelfRef<engine::Image>();
  tile->titleText = UIStyle::Label(o, "titleText", car.title, {130, 40}, {22, 34}, UIStyle::kSmallSize, FontStyle::Bold,
                                   UIStyle::kText, engine::TextAnchor::MiddleLeft)
                        ->SelfRef<engine::Text>();
  tile->tipLine = UIStyle::Label(o, "tipText", car.tip, {180, 30}, {0, -4}, 22, FontStyle::Regular, UIStyle::kTextMuted)
                      ->SelfRef<engine::Text>();

  // One slot for the mark, "Use", the price and the video count, with the star count at the same
  // height; UnlockUI leaves at most one of them visible. It spans -64 to -20, inside the tile's
  // lower edge at -69.
  const glm::vec2 control{168, 44}, at{0, -42};
  UseControls(o, tile, control, at);

  // The label is empty until UnlockUI writes the price, or "Soon" for a car that cannot be bought.
  auto* coin = UIStyle::MakeButton(o, "coinUnlcokBtn", "", Kind::Gold, control, at);
  UIStyle::Wire(coin, ref, [](ThemeItem& t) { t.UnlockBtnClick(0); });
  Icon(coin->gameObject(), "coin", SongListArt::kCoin, 26, {-50, 0}, glm::vec4(0.05f, 0.07f, 0.14f, 0.8f));
  auto* price = coin->gameObject()->FindChild("Text")->GetComponent<engine::Text>();
  price->SetFontSize(22);
  // Moved right to make room for the coin on the left.
  engine::RectTransform::Of(price->gameObject())->SetAnchoredPosition({14, 0});
  tile->coinNumText = price->SelfRef<engine::Text>();
  tile->coinUnlcokBtn = coin->gameObject()->SelfRef();

  auto* video = UIStyle::MakeButton(o, "videoUnlockBtn", "", Kind::Primary, control, at);
  UIStyle::Wire(video, ref, [](ThemeItem& t) { t.UnlockBtnClick(1); });
  Icon(video->gameObject(), "play", SongListArt::kPlay, 24, {-50, 0});
  auto* count = video->gameObject()->FindChild("Text")->GetComponent<engine::Text>();
  count->SetFontSize(22);
  engine::RectTransform::Of(count->gameObject())->SetAnchoredPosition({14, 0});
  // Shows progress such as "1/3", written by UnlockUI.
  tile->videoNumText = count->SelfRef<engine::Text>();
  tile->videoUnlockBtn = video->gameObject()->SelfRef();

  auto* stars = UIStyle::Label(o, "starValueText", "", {120, 40}, {16, -42}, 22, FontStyle::Bold, UIStyle::kGold);
  // The star is a child of the label, so switching the label off hides it as well.
  Icon(stars->gameObject(), "star", SongListArt::kStar, 28, {-62, 0});
  tile->starValueText = stars->SelfRef<engine::Text>();
  return tile;
}

// Builds an empty tile. The index just names the object; the paint comes later through init,
// called by the panel's RefreshPaintItems for the car in focus.
PaintItem* PaintTile(GameObject* page, ThemePanel* panel, int index, const glm::vec2& pos) {
  const glm::vec2 size{204, 240};
  auto* o = GameObject::Create("paint" + std::to_string(index), page);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, size, pos);
  auto* tile = o->AddComponent<PaintItem>();
  tile->root = panel->SelfRef<ThemePanel>();
  TileFrame(o, tile, size);
  auto ref = tile->SelfRef<PaintItem>();
  UIStyle::Wire(o->AddComponent<engine::Button>(), ref, [](PaintItem& t) { t.BtnCheck(); });
  tile->paintImage = Icon(o, "paintImage", UIStyle::kCircleSprite, 110, {0, 40})->SelfRef<engine::Image>();
  tile->titleText = UIStyle::Label(o, "titleText", "", {180, 36}, {0, -40}, UIStyle::kSmallSize, FontStyle::Bold)
                        ->SelfRef<engine::Text>();
  // The slot for the mark, "Use", the video button and the chest line, which all lie on the same
  // spot.
  const glm::vec2 control{168, 48}, at{0, -88};
  UseControls(o, tile, control, at);
  // Unlike on a car tile, the label is fixed text, because a paint takes a single video and has no
  // count to show.
  auto* video = UIStyle::MakeButton(o, "videoUnlockBtn", "Video", Kind::Primary, control, at);
  video->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(22);
  engine::RectTransform::Of(video->gameObject()->FindChild("Text"))->SetAnchoredPosition({14, 0});
  Icon(video->gameObject(), "play", SongListArt::kPlay, 24, {-50, 0});
  UIStyle::Wire(video, ref, [](PaintItem& t) { t.UnlockBtnClick(1); });
  tile->videoUnlockBtn = video->gameObject()->SelfRef();
  auto* chest = UIStyle::Label(o, "chestTip", "From chests", {180, 48}, at, 20, FontStyle::Bold, UIStyle::kTextMuted);
  tile->chestTip = chest->gameObject()->SelfRef();
  return tile;
}

// Returns the text and hands the button out through the last parameter, which is written
// unconditionally and so must not be null.
engine::Text* Pill(GameObject* parent, const std::string& name, const glm::vec2& size, const glm::vec2& pos,
                   const std::string& icon, const glm::vec4& iconColor, const glm::vec4& textColor,
                   engine::Button** button) {
  auto* pill = UIStyle::Panel(parent, name, size, pos, UIStyle::kPanelInner);
  pill->SetSprite(UIStyle::kPillSprite);
  *button = pill->gameObject()->AddComponent<engine::Button>();
  // Icon and text follow the pill's width. A pill 180 wide puts the icon at -60 with 120 left for
  // the text, one 130 wide puts it at -35 with 70.
  Icon(pill->gameObject(), "icon", icon, 32, {-size.x * 0.5f + 30, 0}, iconColor);
  return UIStyle::Label(pill->gameObject(), "Text", "", {size.x - 60, 44}, {18, 0}, UIStyle::kSmallSize,
                        FontStyle::Bold, textColor);
}

}  // namespace

void ThemePanel::RegisterTemplate() {
  // Registered ahead of the template, whose tiles and pills refer to the coin, play and star
  // sprites by name.
  SongListArt::RegisterSprites();
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* panel = root.AddComponent<ThemePanel>();
    // Given to the buttons in place of the raw panel pointer, so that a handler does not hold on
    // to a panel that is gone.
    auto ref = panel->SelfRef<ThemePanel>();
    UIStyle::Dim(&root, "Dim");
    // A fixed size, so all positions below count from the dialog's centre, with the top edge at
    // 620 and the bottom at -620.
    GameObject* b = UIStyle::Dialog(&root, "bg", {700, 1240})->gameObject();

    // Top bar: title, coins (opens the coin shop), energy (always full), close.
    UIStyle::Label(b, "Title", "Garage", {260, 70}, {-200, 560}, UIStyle::kHeadingSize, FontStyle::Bold, UIStyle::kText,
                   engine::TextAnchor::MiddleLeft);
    engine::Button* coinBtn = nullptr;
    panel->coinText =
        Pill(b, "coinObj", {180, 56}, {20, 560}, SongListArt::kCoin, glm::vec4(1.0f), UIStyle::kGold, &coinBtn)
            ->SelfRef<engine::Text>();
    UIStyle::Wire(coinBtn, ref, [](ThemePanel& p) { p.CoinBtnClick(); });
    engine::Button* lifeBtn = nullptr;
    panel->lifeText =
        Pill(b, "lifeObj", {130, 56}, {185, 560}, UIStyle::kCircleSprite, UIStyle::kPink, UIStyle::kText, &lifeBtn)
            ->SelfRef<engine::Text>();
    UIStyle::Wire(lifeBtn, ref, [](ThemePanel& p) { p.LifeBtnClick(); });
    // A child of the energy pill. ThemePanel::Update switches it off whenever it finds it active.
    auto* timer = UIStyle::Label(lifeBtn->gameObject(), "timeText", "", {120, 30}, {0, -40}, 18);
    panel->timeText = timer->SelfRef<engine::Text>();
    UIStyle::Wire(UIStyle::CloseButton(b, "closeBtn", {300, 560}), ref, [](ThemePanel& p) { p.CloseClick(); });

    // The stage: the car in focus with its paint, perk and what it takes.
    auto* stage = UIStyle::Panel(b, "stage", {640, 380}, {0, 320}, UIStyle::kPanelInner);
    GameObject* s = stage->gameObject();
    // Where no renderer draws the model, a flat swatch of the paint stands in for it.
    auto* flat = GameObject::Create("flat", s);
    flat->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {250, 250}, {-160, 0});
    // A faint disc 250 wide behind the 210 wide swatch, which leaves a rim of 20 around it.
    Icon(flat, "ring", UIStyle::kCircleSprite, 250, {0, 0}, glm::vec4(1.0f, 1.0f, 1.0f, 0.08f));
    panel->stageSwatch = Icon(flat, "carImage", UIStyle::kCircleSprite, 210, {0, 0})->SelfRef<engine::Image>();
    panel->stageFlat = flat->SelfRef();
    // The model on its platform, drawn by the stage's camera into this picture.
    const glm::vec2 viewSize{320, 370};
    auto* view = UIStyle::Picture(s, "carView", UIStyle::kCircleSprite, viewSize, {-156, 0});
    // The picture takes no pointer hits, so drags reach the stage panel that carries the
    // turntable.
    view->SetRaycastTarget(false);
    // Picture and stage are built from the same size, so a change to viewSize keeps their
    // proportions alike.
    GarageStage* model = GarageStage::Build(*view->gameObject(), viewSize);
    panel->stage = model->SelfRef<GarageStage>();
    // The panel shares the stage's own node instead of making a second one.
    panel->carNode = model->carNode;
    // The turntable takes drags on the stage and turns the model's platform.
    auto* turntable = s->AddComponent<MainRoleTouch>();
    turntable->role = model->turntable;
    panel->mainRole = turntable->SelfRef<MainRoleTouch>();
    panel->stageName =
        UIStyle::Label(s, "carName", "", {300, 60}, {140, 120}, UIStyle::kTitleSize, FontStyle::Bold, UIStyle::kText)
            ->SelfRef<engine::Text>();
    // ThemePanel::ShowUI finds this badge as the parent of tipText and its picture by the child
    // name "icon", so both the nesting and the name must stay.
    auto* badge = UIStyle::Panel(s, "perk", {280, 52}, {140, 50}, UIStyle::kPanel);
    badge->SetSprite(UIStyle::kPillSprite);
    badge->SetRaycastTarget(false);
    Icon(badge->gameObject(), "icon", UIStyle::kStarSprite, 30, {-110, 0}, UIStyle::kGold);
    // ShowUI picks by index: 0 for shield, 1 for score, 2 for cash. Changing the order here would
    // put the wrong icon on a perk.
    panel->themeSp = {UIStyle::kCircleSprite, UIStyle::kStarSprite, SongListArt::kCoin};
    panel->tipText = UIStyle::Label(badge->gameObject(), "tipText", "", {220, 44}, {16, 0}, UIStyle::kSmallSize,
                                    FontStyle::Bold, UIStyle::kGold)
                         ->SelfRef<engine::Text>();
    panel->stageRule =
        UIStyle::Label(s, "ruleText", "", {320, 40}, {140, -16}, 22, FontStyle::Regular, UIStyle::kTextMuted)
            ->SelfRef<engine::Text>();
    // The five parts below share this size and place; RefreshStage hides them all and then shows
    // the one that fits the car in focus.
    const glm::vec2 action{300, 84}, at{140, -110};
    auto* use = UIStyle::MakeButton(s, "useBtn", "Use this car", Kind::Primary, action, at);
    UIStyle::Wire(use, ref, [](ThemePanel& p) { p.UseBtnClick(); });
    panel->stageUse = use->gameObject()->SelfRef();
    auto* inUse =
        UIStyle::Label(s, "inUse", "In use", action, at, UIStyle::kButtonTextSize, FontStyle::Bold, UIStyle::kTeal);
    panel->stageInUse = inUse->gameObject()->SelfRef();
    // "Unlock" is a start text; RefreshStage adds the price for a coin car.
    auto* buy = UIStyle::MakeButton(s, "coinBtn", "Unlock", Kind::Gold, action, at);
    UIStyle::Wire(buy, ref, [](ThemePanel& p) { p.CoinBtnUnlockClick(); });
    panel->stageCoin = buy->gameObject()->SelfRef();
    // Passes to the tile and counts one video toward the car, whereas the star button further down
    // adds bonus stars.
    auto* video = UIStyle::MakeButton(s, "videoBtn", "Watch video", Kind::Primary, action, at);
    UIStyle::Wire(video, ref, [](ThemePanel& p) { p.CarVideoBtnClick(); });
    panel->stageVideo = video->gameObject()->SelfRef();
    // The 3 in the label is plain text and has to be changed together with
    // ThemeItem::kStarsPerVideo.
    auto* stars = UIStyle::MakeButton(s, "starVideoBtn", "Video: +3 stars", Kind::Primary, action, at);
    UIStyle::Wire(stars, ref, [](ThemePanel& p) { p.VideoBtnClick(); });
    panel->stageStarVideo = stars->gameObject()->SelfRef();

    // The page tabs.
    auto* cars = UIStyle::MakeButton(b, "carBtn", "Cars", Kind::Primary, {300, 76}, {-160, 84});
    UIStyle::Wire(cars, ref, [](ThemePanel& p) { p.OnPageClick(0); });
    panel->carBtn = cars->SelfRef<engine::Button>();
    auto* paints = UIStyle::MakeButton(b, "paintBtn", "Paints", Kind::Secondary, {300, 76}, {160, 84});
    UIStyle::Wire(paints, ref, [](ThemePanel& p) { p.OnPageClick(1); });
    panel->paintBtn = paints->SelfRef<engine::Button>();

    // The pages: twelve car tiles in a grid, or the focused car's paints.
    auto* scroll = GameObject::Create("scrollView", b);
    // Spans -570 to 50 in the dialog. The top row of cars ends at -260 + 228 + 69 = 37, which
    // keeps it clear of the tabs, whose lower edge is at 46.
    scroll->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {660, 620}, {0, -260});
    panel->scrollView = scroll->SelfRef();
    auto* carPage = GameObject::Create("carPage", scroll);
    // Both pages fill the same area and are told apart by which one is active.
    carPage->AddComponent<engine::RectTransform>()->Stretch();
    panel->carPage = carPage->SelfRef();
    int i = 0;
    for (const GarageCar& car : GarageCars::All()) {
      // Three columns at -216, 0 and 216, with rows 152 apart from 228 down. Car index 7 is column
      // 1, row 2, so it lands at 0, 228 - 304 = -76. The tiles are 204 by 138, which leaves gaps
      // of 12 and 14, and the fourth row ends at -297, inside the page's -310.
      const glm::vec2 pos{-216.0f + 216.0f * static_cast<float>(i % 3), 228.0f - 152.0f * static_cast<float>(i / 3)};
      // The tiles are added in the order of GarageCars::All, which is also the order RefreshItems
      // walks.
      panel->items.push_back(CarTile(carPage, panel, car, pos)->SelfRef<ThemeItem>());
      ++i;
    }
    auto* paintPage = GameObject::Create("paintPage", scroll);
    paintPage->AddComponent<engine::RectTransform>()->Stretch();
    panel->paintPage = paintPage->SelfRef();
    // Six tiles serve all cars in turn, so a car with more than six paints would show its first
    // six.
    for (int k = 0; k < 6; ++k) {
      // The same columns as the cars with taller rows: index 4 is column 1, row 1, at 0, 160 - 256
      // = -96. Tiles 240 high leave a gap of 16 between rows.
      const glm::vec2 pos{-216.0f + 216.0f * static_cast<float>(k % 3), 160.0f - 256.0f * static_cast<float>(k / 3)};
      panel->paintItems.push_back(PaintTile(paintPage, panel, k, pos)->SelfRef<PaintItem>());
    }
    // The panel starts on the cars page, in line with its page field of 0.
    paintPage->SetActive(false);

    // Sits below the pages, which end at -570.
    auto* bottom = UIStyle::Label(b, "buttom", "Tap a car to put it on the stage", {600, 40}, {0, -592}, 22,
                                  FontStyle::Regular, UIStyle::kTextMuted);
    panel->buttom = bottom->gameObject()->SelfRef();

    // Passes the dialog body and the canvas group to the panel's UIBase part.
    panel->SetBgform(b);
    panel->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
