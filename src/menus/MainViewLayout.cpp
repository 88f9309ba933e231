// The main view's widget tree: the counters along the top, the song list area
// with its tabs, the buttons to the other screens down the right side, and
// the play button with the next song's name at the bottom. The car stands in
// the scene behind the view, so the middle of the screen is left open; a drag
// there turns it.
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "menus/MainRoleTouch.h"
#include "menus/MainView.h"
#include "menus/SongListView.h"
#include "ui/UIShiny.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;
using Kind = UIStyle::ButtonKind;

namespace {

// The main view's own tab bar chooses what the list shows, so the list's bar
// stays hidden and its rows take the whole area; the view's hooks reach the list.
void WireSongList(MainView& view, GameObject& list) {
  if (GameObject* tabs = list.FindChild("Tabs")) tabs->SetActive(false);
  if (GameObject* rows = list.FindChild("Scroll")) {
    auto* rect = engine::RectTransform::Of(rows);
    rect->Stretch();
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  GameObject* content = list.FindChild("Scroll/Viewport/Content");
  auto* songs = content ? content->GetComponent<SongListView>() : nullptr;
  if (!songs) return;
  auto ref = songs->SelfRef<SongListView>();
  view.songList.ReloadData = [ref](int listType) {
    SongListView* s = ref.Get();
    if (!s) return;
    if (listType != s->curSongType) s->ShowSongList(listType);
    else s->ReloadData(listType);
  };
  view.songList.RefreshItems = [ref] {
    if (SongListView* s = ref.Get()) s->RefreshItems();
  };
  view.songList.StopAllItemListen = [ref] {
    if (SongListView* s = ref.Get()) s->StopAllItemListen();
  };
  // A row's preview takes the place of the home music while it plays.
  auto home = view.SelfRef<MainView>();
  songs->mainMusicStop = [home] {
    if (MainView* v = home.Get()) v->StopMusic();
  };
  songs->mainMusicPlay = [home] {
    if (MainView* v = home.Get()) v->PlayMusic();
  };
}

// A rounded counter on the top bar: an icon, then the value.
engine::Text* Counter(GameObject* bar, const std::string& name, const glm::vec2& pos, const std::string& icon,
                      const glm::vec4& iconColor, GameObject** objectOut) {
  auto* body = UIStyle::Panel(bar, name, {220, 72}, pos, UIStyle::kPanel);
  body->SetSprite(UIStyle::kPillSprite);
  UIStyle::Edge(body->gameObject())->SetSprite(UIStyle::kPillSprite);
  auto* mark = UIStyle::Panel(body->gameObject(), "Icon", {46, 46}, {-80, 0}, iconColor);
  mark->SetSprite(icon);
  mark->SetRaycastTarget(false);
  engine::Text* value = UIStyle::Label(body->gameObject(), "Text", "0", {160, 56}, {22, 0}, UIStyle::kSmallSize + 2,
                                       engine::FontStyle::Bold, UIStyle::kText);
  value->SetHorizontalOverflow(engine::Text::HorizontalWrap::Overflow);
  if (objectOut) *objectOut = body->gameObject();
  return value;
}

// A button of the side bar: a rounded square with its label and a badge.
engine::Button* SideButton(GameObject* bar, const std::string& name, const std::string& label, float y) {
  engine::Button* button = UIStyle::MakeButton(bar, name, label, Kind::Secondary, {170, 84}, {0, y});
  if (auto* body = button->gameObject()->GetComponent<engine::Image>()) body->SetSprite(UIStyle::kPanelSprite);
  if (auto* text = button->gameObject()->FindChild("Text")) text->GetComponent<engine::Text>()->SetFontSize(28);
  return button;
}

}  // namespace

void MainView::RegisterTemplate() {
  using engine::Sprite;
  using engine::SpriteShape;
  // The battle button: a filled pill when open, only its outline while locked.
  engine::Sprites::Register({"UI/battleOpen", {170, 84}, {42, 42, 42, 42}, SpriteShape::RoundedRect, 42});
  engine::Sprites::Register({"UI/battleLocked", {170, 84}, {42, 42, 42, 42}, SpriteShape::RoundedRect, 42, 4.0f});

  engine::Templates::Register(kTemplate, [](GameObject& root) {
    UIStyle::PanelRoot(root);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    auto* view = root.AddComponent<MainView>();
    auto ref = view->SelfRef<MainView>();
    view->audioSoure_ = root.AddComponent<engine::AudioSource>()->SelfRef<engine::AudioSource>();

    // Under everything else: the touch area that turns the car standing in the scene behind the view.
    GameObject* stageTouch = GameObject::Create("mainRole", &root);
    stageTouch->AddComponent<engine::RectTransform>()->Stretch();
    stageTouch->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    view->mainRole_ = stageTouch->AddComponent<MainRoleTouch>()->SelfRef<MainRoleTouch>();

    // Top bar: avatar, energy, coins, stars, settings.
    GameObject* top = GameObject::Create("top", &root);
    top->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {720, 110}, {0, -20});
    GameObject* life = nullptr;
    GameObject* coins = nullptr;
    GameObject* stars = nullptr;
    view->lifeText_ =
        Counter(top, "life", {-235, 0}, UIStyle::kCircleSprite, UIStyle::kPink, &life)->SelfRef<engine::Text>();
    view->coinText_ =
        Counter(top, "coin", {0, 0}, UIStyle::kCircleSprite, UIStyle::kGold, &coins)->SelfRef<engine::Text>();
    view->starText_ =
        Counter(top, "star", {235, 0}, UIStyle::kStarSprite, UIStyle::kGold, &stars)->SelfRef<engine::Text>();
    view->coinObj_ = coins->SelfRef();
    engine::Text* timer = UIStyle::Label(life, "timeText", "", {140, 30}, {25, -48}, UIStyle::kSmallSize);
    timer->gameObject()->SetActive(false);
    view->timeText_ = timer->SelfRef<engine::Text>();
    UIStyle::Wire(life->AddComponent<engine::Button>(), ref, &MainView::LifeBtnClick);
    UIStyle::Wire(coins->AddComponent<engine::Button>(), ref, &MainView::CoinBtnClick);

    engine::Button* avatar = UIStyle::MakeButton(&root, "avatar", "", Kind::Secondary, {92, 92}, {0, 0});
    engine::RectTransform::Of(avatar->gameObject())->Place({0.0f, 1.0f}, {92, 92}, {70, -70});
    avatar->gameObject()->GetComponent<engine::Image>()->SetSprite(UIStyle::kCircleSprite);
    auto* face = UIStyle::Panel(avatar->gameObject(), "face", {52, 52}, {0, 0}, UIStyle::kTeal);
    face->SetSprite(UIStyle::kStarSprite);
    face->SetRaycastTarget(false);
    UIStyle::Wire(avatar, ref, &MainView::AvatarBtnClick);
    view->avatar_ = avatar->gameObject()->SelfRef();
    engine::Button* settings = UIStyle::MakeButton(&root, "setBtn", "\u2699", Kind::Secondary, {92, 92}, {0, 0});
    engine::RectTransform::Of(settings->gameObject())->Place({1.0f, 1.0f}, {92, 92}, {-70, -70});
    settings->gameObject()->GetComponent<engine::Image>()->SetSprite(UIStyle::kCircleSprite);
    settings->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(46);
    UIStyle::Wire(settings, ref, &MainView::SetBtnClick);
    view->settings_ = settings->gameObject()->SelfRef();

    // The song list area: the tabs and the scroll area the song list fills.
    auto* area = UIStyle::Panel(&root, "SongListArea", {640, 860}, {0, 0}, {0.075f, 0.085f, 0.16f, 0.78f});
    UIStyle::Edge(area->gameObject());
    view->listArea_ = area->gameObject()->SelfRef();
    GameObject* tabs = GameObject::Create("tabs", area->gameObject());
    tabs->AddComponent<engine::RectTransform>()->Place({0.5f, 1.0f}, {580, 70}, {0, -46});
    const char* tabNames[5] = {"New", "All", "Hot", "Fav", "Mine"};
    void (MainView::*tabClicks[5])() = {&MainView::NewSongBtnClick, &MainView::AllSongBtnClick,
                                        &MainView::HotSongBtnClick, &MainView::FavSongBtnClick,
                                        &MainView::MineSongBtnClick};
    for (int i = 0; i < 5; ++i) {
      engine::Button* tab = UIStyle::MakeButton(tabs, std::string("tab") + tabNames[i], tabNames[i], Kind::Link,
                                                {108, 64}, {-232.0f + 116.0f * static_cast<float>(i), 0});
      tab->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontStyle(engine::FontStyle::Bold);
      UIStyle::Wire(tab, ref, tabClicks[i]);
      view->songListBtn_[static_cast<size_t>(i)] = tab->gameObject()->SelfRef();
    }
    view->newSP_ = UIStyle::RedDot(view->songListBtn_[0].Get(), "newSP", {54, 20})->gameObject()->SelfRef();
    auto* underline = UIStyle::Panel(tabs, "greenLine", {90, 6}, {-65, -30}, UIStyle::kTeal);
    underline->SetSprite(UIStyle::kPillSprite);
    underline->SetRaycastTarget(false);
    view->greenLine_ = underline->gameObject()->SelfRef();
    GameObject* scroll = GameObject::Create("scrollView", area->gameObject());
    auto* scrollRect = scroll->AddComponent<engine::RectTransform>();
    scrollRect->Stretch(16.0f);
    scrollRect->SetSizeDelta({-32.0f, -120.0f});
    scrollRect->SetAnchoredPosition({0.0f, -44.0f});
    view->scrollView_ = scroll->SelfRef();
    // The song list is its own screen's template: it goes in when the game has it.
    if (engine::Templates::Exists(kSongListTemplate))
      if (GameObject* list = engine::Templates::Instantiate(kSongListTemplate, scroll)) {
        view->songListView_ = list->SelfRef();
        WireSongList(*view, *list);
      }

    // The side bar: the other screens.
    GameObject* side = GameObject::Create("side", &root);
    side->AddComponent<engine::RectTransform>()->Place({1.0f, 0.5f}, {170, 620}, {-100, 20});
    view->sideBar_ = side->SelfRef();
    engine::Button* garage = UIStyle::Wire(SideButton(side, "shopBtn", "Garage", 265), ref, &MainView::ShopBtnClick);
    view->shopRedSP_ = UIStyle::RedDot(garage->gameObject(), "red", {74, 32})->gameObject()->SelfRef();
    engine::Button* tasks = UIStyle::Wire(SideButton(side, "taskBtn", "Tasks", 159), ref, &MainView::TaskBtnClick);
    view->taskRedSP_ = UIStyle::RedDot(tasks->gameObject(), "red", {74, 32})->gameObject()->SelfRef();
    engine::Button* daily = UIStyle::Wire(SideButton(side, "dailyBtn", "Daily", 53), ref, &MainView::DailySongBtnClick);
    view->dailyRedSP_ = UIStyle::RedDot(daily->gameObject(), "red", {74, 32})->gameObject()->SelfRef();
    engine::Button* battle =
        UIStyle::Wire(SideButton(side, "onlineBtn", "Battle", -53), ref, &MainView::BattleBtnClick);
    auto* battleLook = battle->gameObject()->GetComponent<engine::Image>();
    battleLook->SetSprite("UI/battleOpen");
    battleLook->SetColor(UIStyle::kPink);
    auto* lock = UIStyle::Label(battle->gameObject(), "Lock", "20\u2605", {80, 30}, {0, -30}, UIStyle::kSmallSize - 4,
                                engine::FontStyle::Bold, UIStyle::kGold);
    lock->gameObject()->SetActive(false);
    battle->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetColor(UIStyle::kText);
    view->onlineBtn_ = battle->gameObject()->SelfRef();
    engine::Button* more =
        UIStyle::Wire(SideButton(side, "moreGameBtn", "More", -159), ref, &MainView::MoreGameBtnClick);
    auto* moreRed = UIStyle::RedDot(more->gameObject(), "moreGameRed", {72, 30});
    engine::RectTransform::Of(moreRed->gameObject())->SetSizeDelta({34, 34});
    UIStyle::Label(moreRed->gameObject(), "Text", "", {34, 34}, {0, 0}, 20, engine::FontStyle::Bold);
    view->moreGameRed_ = moreRed->gameObject()->SelfRef();
    engine::Button* video = UIStyle::MakeButton(side, "videoBtn", "+60", Kind::Gold, {170, 84}, {0, -265});
    video->gameObject()->GetComponent<engine::Image>()->SetSprite(UIStyle::kPanelSprite);
    view->videoAddCoinText_ =
        video->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SelfRef<engine::Text>();
    auto* play = UIStyle::Panel(video->gameObject(), "Video", {26, 26}, {-58, 0}, {0.05f, 0.07f, 0.14f, 1.0f});
    play->SetSprite(UIStyle::kCircleSprite);
    play->SetRaycastTarget(false);
    UIStyle::Wire(video, ref, &MainView::CoinVideoBtnClick);

    // The bottom bar: the next song and the big play button.
    GameObject* bottom = GameObject::Create("buttom", &root);
    bottom->AddComponent<engine::RectTransform>()->Place({0.5f, 0.0f}, {600, 230}, {0, 140});
    view->buttom_ = bottom->SelfRef();
    UIStyle::Label(bottom, "nextLabel", "NEXT SONG", {500, 34}, {0, 92}, UIStyle::kSmallSize, engine::FontStyle::Bold,
                   UIStyle::kTeal);
    view->nextSongText_ = UIStyle::Label(bottom, "nextSong", "", {560, 50}, {0, 54}, UIStyle::kTitleSize,
                                         engine::FontStyle::Bold, UIStyle::kText)
                              ->SelfRef<engine::Text>();
    engine::Button* playBtn = UIStyle::MakeButton(bottom, "playBtn", "PLAY", Kind::Gold, {420, 116}, {0, -42});
    playBtn->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->SetFontSize(UIStyle::kHeadingSize);
    UIStyle::Wire(playBtn, ref, &MainView::PlayGameBtnClick);
    UIShiny::AddTo(playBtn->gameObject());  // a gleam now and then draws the eye to the way in

    // The view's transitions: "home" pops the play bar in at every show,
    // "battle" pulls it back while the garage or matching opens.
    auto* anim = root.AddComponent<engine::UIAnimator>();
    auto bar = bottom->SelfRef();
    anim->AddState("home", 0.35f, [bar] {
      if (GameObject* b = bar.Get()) {
        engine::Tweens::Kill(&b->transform());
        b->transform().SetLocalScale(glm::vec3(0.85f));
        engine::Tweens::Scale(b->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
      }
    });
    anim->AddState("battle", MainView::kTransition, [bar] {
      if (GameObject* b = bar.Get()) {
        engine::Tweens::Kill(&b->transform());
        engine::Tweens::Scale(b->transform(), 0.9f, MainView::kTransition).SetEase(engine::Ease::InBack);
      }
    });
    anim->AddTrigger("home", "home");
    anim->AddTrigger("battle", "battle");
    view->homeAnim_ = anim->SelfRef<engine::UIAnimator>();
    view->SetCanvasGroup(group);
  });
}

}  // namespace tempodash
