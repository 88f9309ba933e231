/*
 * Runs the home screen: it lays out the widgets for the screen's shape, keeps counters and badges
 * up to date, shows the chosen car, plays the next song and answers the buttons. Start fills the
 * view once and subscribes to the events; RefreshUI brings everything up to date again, and Update
 * handles layout changes and the network probe. Music goes through PlayMusic and StopMusic on one
 * audio source, whose clip RefreshNextSong picks. Work that ends later (timers, probes, clip
 * loading, adverts) holds a Ref to the view and checks it before touching anything.
 */
#include "menus/MainView.h"

#include <algorithm>
#include <filesystem>

#include "ads/AdController.h"
#include "ads/OurGameAnalysis.h"
#include "ads/PromoManager.h"
#include "core/ContentServer.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/MusicName.h"
#include "data/BattleManager.h"
#include "data/ChallengeManager.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/TaskManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "engine/util/Log.h"
#include "level/CarPaint.h"
#include "level/CarTemplates.h"
#include "level/CollectCoinsEff.h"
#include "menus/DownLoadPanel.h"
#include "menus/ImportController.h"
#include "menus/MainRoleTouch.h"
#include "menus/MainScene.h"
#include "menus/SettingPanel.h"
#include "net/FileTool.h"
#include "net/Loom.h"
#include "net/NetworkChecker.h"
#include "net/NetworkTool.h"
#include "ui/AudioManager.h"
#include "ui/CheckNetPanel.h"
#include "ui/ClickSound.h"
#include "ui/DelayToInvoke.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A whole number grouped by thousands with commas (1234567 -> "1,234,567").
std::string Grouped(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: with 1234567 that
    // is at i = 1 (six left) and i = 4 (three left). The i > 0 test keeps "123456" from starting
    // with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return value < 0 ? "-" + out : out;
}

void SetActive(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

engine::Transform* MainView::carNode() const {
  GameObject* node = MainScene::CarNode();
  return node ? &node->transform() : nullptr;
}

// An index outside the tabs gives null instead of reading past the array; callers test the result.
GameObject* MainView::songListBtn(int listType) const {
  if (listType < 0 || listType >= static_cast<int>(songListBtn_.size())) return nullptr;
  return songListBtn_[static_cast<size_t>(listType)].Get();
}

void MainView::Start() {
  Layout();
  RefreshText();
  // isInit is still false here, which lets this call past the early return in ShowSongList
  // although the index is already the current one. Setting isInit first would leave the list
  // unloaded.
  ShowSongList(curSongType);
  isInit = true;
  if (auto* source = audioSoure()) source->SetVolume(PlayerLocalData::BgmVolume());
  if (auto* t = videoAddCoinText()) {
    std::string amount(1, '+');
    amount += std::to_string(GameConfig::addVideoCoin);
    t->SetText(amount);
  }
  RegisterEvents();
  if (PlayerLocalData::CanShowDaily()) UIManager::Instance()->ShowPanel(UIType::DAILY, true);
}

void MainView::RegisterEvents() {
  using Bus = EventManager<MainSceneEvent>;
  Bus::AddListener(MainSceneEvent::RefreshCoinLife, this, [this](engine::Component*) { RefreshText(); });
  Bus::AddListener(MainSceneEvent::DailyRedRefresh, this, [this](engine::Component*) {
    SetActive(dailyRedSP(), ChallengeManager::Instance()->HaveGetReward());
  });
  Bus::AddListener(MainSceneEvent::TaskRedRefresh, this, [this](engine::Component*) {
    SetActive(taskRedSP(), TaskManager::Instance()->GetCanReward());
    RefreshMoreGameRed();
  });
  // The event with a bool payload goes through a different EventManager instantiation from the
  // plain ones above, so a sender has to post it with a bool to reach this listener.
  EventManager<MainSceneEvent, bool>::AddListener(MainSceneEvent::PayBgm, this,
                                                  [this](engine::Component*, const bool& play) {
                                                    if (play) PlayMusic();
                                                    else StopMusic();
                                                  });
  Bus::AddListener(MainSceneEvent::BgmVolume, this, [this](engine::Component*) {
    if (auto* source = audioSoure()) source->SetVolume(PlayerLocalData::BgmVolume());
  });
}

void MainView::OnShow(bool animation) {
  UIBase::OnShow(animation);
  PlayMusic();
  // Songs put in MyMusic/ while the game ran come in when the song list opens
  // again; songs that arrived while the view was away are in the open tab.
  if (ImportController* imports = ImportController::Existing()) {
    imports->ScanMyMusic();
    // Before Start has run the list is not reloaded here, since Start loads it anyway. Comparing
    // the counter with the one last seen avoids a reload when no import has ended since.
    if (imports->finished() != importsSeen_ && isInit && songList.ReloadData) songList.ReloadData(curSongType);
    importsSeen_ = imports->finished();
  }
}

void MainView::OnHide(bool animation) {
  UIBase::OnHide(animation);
  StopMusic();
}

void MainView::RefreshUI() {
  Layout();
  // The menu music is loaded once and kept, because RefreshNextSong compares clips with bgmClip to
  // tell the fallback from a song.
  if (!bgmClip && engine::Resources::Exists(std::string("Sounds/") + MusicName::bgm))
    bgmClip = engine::AudioClip::Load(std::string("Sounds/") + MusicName::bgm);
  std::vector<int> cars = PlayerLocalData::GetSelectThemes();
  // With no car selected the default one is shown; with several, the first.
  curCarID = cars.empty() ? GameConfig::deThemeID : cars.front();
  ChangeCar(curCarID);
  // Comes before ResetRole, since ShowRole hands the turntable the node whose yaw ResetRole then
  // writes.
  ShowRole(true);
  if (MainRoleTouch* turntable = mainRole()) turntable->ResetRole();
  if (auto* anim = homeAnim()) anim->SetTrigger("home");
  RefreshText();
  RefreshNextSong();
  if (songList.RefreshItems) songList.RefreshItems();
  RefreshBadges();
  // The battle button: locked until the player has the stars for it.
  if (GameObject* battle = onlineBtn()) {
    const bool locked = PlayerLocalData::PlayerStar() < GameConfig::unlockMatchNum;
    if (auto* image = battle->GetComponent<engine::Image>()) {
      // Sprite 0 is the open button and sprite 1 the locked one. The native size is set afterwards
      // because the two images may differ in size.
      image->SetSprite(onlineBtnSp[locked ? 1 : 0]);
      image->SetNativeSize();
    }
    if (GameObject* lock = battle->FindChild("Lock")) lock->SetActive(locked);
  }
  if (songList.StopAllItemListen) songList.StopAllItemListen();
}

void MainView::RefreshBadges() {
  DataManager* data = DataManager::Instance();
  // Compares the number of new songs now with the number stored when the player last cleared the
  // badge. Any difference lights it, a smaller list included.
  SetActive(newSP(), static_cast<int>(data->GetNewSongList().size()) != PlayerLocalData::GetNewSongNum());
  SetActive(taskRedSP(), TaskManager::Instance()->GetCanReward());
  SetActive(shopRedSP(), PlayerLocalData::ShowShopRed());
  SetActive(dailyRedSP(), ChallengeManager::Instance()->HaveGetReward());
  RefreshMoreGameRed();
}

void MainView::RefreshMoreGameRed() {
  GameObject* red = moreGameRed();
  if (!red) return;
  // Without a promo manager the count is zero, which hides the badge.
  const int n = PromoManager::Instance() ? PromoManager::Instance()->GetNewAppNum() : 0;
  red->SetActive(n > 0);
  if (n <= 0) return;
  if (GameObject* text = red->FindChild("Text"))
    if (auto* label = text->GetComponent<engine::Text>()) label->SetText(std::to_string(n));
}

void MainView::RefreshText() {
  if (auto* t = lifeText()) t->SetText("Max");
  if (auto* t = coinText()) t->SetText(Grouped(PlayerLocalData::Coin()));
  if (auto* t = starText()) t->SetText(Grouped(PlayerLocalData::PlayerStar()));
}

void MainView::RefreshView() {
  RefreshText();
  if (songList.ReloadData) songList.ReloadData(curSongType);
}

void MainView::Layout() {
  const bool tall = engine::Screen::height > engine::Screen::width;
  auto* root = engine::RectTransform::Of(gameObject());
  const float height = root ? root->rect().height : 0.0f;
  // Update calls this every frame, so it stops here unless the orientation or the root's height
  // has changed. laidOut_ lets the first call through whatever the stored values are.
  if (laidOut_ && tall == layoutTall_ && height == layoutHeight_) return;
  laidOut_ = true;
  layoutTall_ = tall;
  layoutHeight_ = height;
  // Wide screens: the list on the left, the car in the middle, the buttons in
  // a column on the right. Tall ones, as a phone holds the game: the car in
  // the upper part between two columns of buttons, the list across the whole
  // width below it, down to the play bar.
  auto place = [](const engine::Ref<GameObject>& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    if (auto* rt = engine::RectTransform::Of(o.Get())) rt->Place(anchor, size, pos);
  };
  static constexpr const char* kSideButtons[6] = {"shopBtn",   "taskBtn",     "dailyBtn",
                                                  "onlineBtn", "moreGameBtn", "videoBtn"};
  GameObject* side = sideBar_.Get();
  for (int i = 0; i < 6; ++i) {
    GameObject* button = side ? side->FindChild(kSideButtons[i]) : nullptr;
    auto* rt = engine::RectTransform::Of(button);
    if (!rt) continue;
    // Tall: three down each side of the car; wide: one column of six.
    const glm::vec2 at = tall ? glm::vec2(i < 3 ? -268.0f : 268.0f, 106.0f - 106.0f * static_cast<float>(i % 3))
                              : glm::vec2(0.0f, 265.0f - 106.0f * static_cast<float>(i));
    // For example, moreGameBtn (i = 4) lands at (268, 0) on a tall screen, the middle of the right
    // column, and at (0, -159) on a wide one, where the column runs from 265 down to -265.
    rt->SetAnchoredPosition(at);
  }
  if (tall) {
    // Below the car's band and above the play bar, which sits low.
    const float listHeight = std::max(360.0f, height - kTallCarBand - kTallPlayBar);
    // The list takes the height left between the car's band and the play bar but is never lower
    // than 360, so on a short screen it reaches up into the car's band instead of shrinking
    // further.
    place(listArea_, {0.5f, 0.0f}, {692, listHeight}, {0, kTallPlayBar});
    place(sideBar_, {0.5f, 1.0f}, {720, 296}, {0, -250});
    place(avatar_, {0.0f, 1.0f}, {92, 92}, {24, -142});
    place(settings_, {1.0f, 1.0f}, {92, 92}, {-24, -142});
    place(buttom_, {0.5f, 0.0f}, {600, 230}, {0, 30});
  } else {
    place(listArea_, {0.0f, 0.5f}, {640, 860}, {140, 20});
    place(sideBar_, {1.0f, 0.5f}, {170, 620}, {-140, 20});
    place(avatar_, {0.0f, 1.0f}, {92, 92}, {40, -30});
    place(settings_, {1.0f, 1.0f}, {92, 92}, {-40, -30});
    place(buttom_, {0.5f, 0.0f}, {600, 230}, {0, 140});
  }
  // The camera exists only while the main scene's stage does; without it just the widgets are
  // placed.
  if (GameObject* stage = GameObject::Find(MainScene::kCamera))
    if (auto* camera = stage->GetComponent<engine::Camera>()) MainScene::FrameCar(*camera, tall);
}

void MainView::Update() {
  // Hidden again each frame, whatever may have switched it on.
  if (engine::Text* t = timeText(); t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
  Layout();
  passTime += engine::Time::deltaTime;
  if (passTime > deltaNetworkCheckTime) {
    passTime = 0.0f;
    // The usual interval is set as the probe starts; a failed answer replaces it with
    // kProbeAfterFailure in OnProbe.
    deltaNetworkCheckTime = kProbeEvery;
    auto self = SelfRef<MainView>();
    StartCoroutine(NetworkChecker::CheckGoogleConnectivity([self](bool connected) {
      if (MainView* v = self.Get()) v->OnProbe(connected);
    }));
    // It takes at least two failures with no success between them, so one lost probe does not
    // bother the player.
    if (networkFailedTimes > 1) CheckNetPanel::ShowNotice();
  }
}

void MainView::OnProbe(bool connected) {
  if (connected) {
    deltaNetworkCheckTime = kProbeEvery;
    // Any success clears the count and takes the notice away, so the next notice again needs two
    // failures.
    networkFailedTimes = 0;
    UIManager::Instance()->HidePanel(UIType::CHECKNET, false);
  } else {
    deltaNetworkCheckTime = kProbeAfterFailure;
    ++networkFailedTimes;
  }
}

void MainView::ShowRole(bool show) {
  MainRoleTouch* turntable = mainRole();
  if (!turntable) return;
  engine::Transform* node = carNode();
  // Bound again on every call, because the car's node belongs to the scene and can be gone or
  // replaced. With no node the Ref is empty and the turntable turns nothing.
  turntable->role = node ? node->gameObject()->SelfRef() : engine::Ref<GameObject>();
  turntable->gameObject()->SetActive(show);
  if (node) node->gameObject()->SetActive(show);
}

void MainView::ChangeCar(int id) {
  engine::Log::Debug("换车:" + std::to_string(id));
  engine::Transform* node = carNode();
  // Ids run from 1 to maxTheme and index Cars as id - 1, so 0 or an id past the end must stop
  // here.
  if (!node || id < 1 || id > GameConfig::maxTheme) return;
  // The static makes the registration happen once, on the first call that gets this far.
  static const CarScriptable cars = CarTemplates::Register();
  GameObject* shown = carInstan();
  // The object's name records which car stands there: for id 3 it is "Car3(Clone)". The same car
  // is kept and only repainted; another id replaces it.
  if (!shown || shown->name() != "Car" + std::to_string(id) + "(Clone)") {
    GameObject* parent = node->gameObject();
    // Runs from the last child to the first, so the remaining indices stay valid even if a child
    // leaves the list as it is destroyed.
    for (size_t i = parent->childCount(); i-- > 0;) GameObject::Destroy(parent->GetChild(i));
    shown = engine::Templates::Instantiate(cars.Cars[static_cast<size_t>(id - 1)], parent);
    if (!shown) return;
    shown->SetName("Car" + std::to_string(id) + "(Clone)");
    carInstan_ = shown->SelfRef();
  }
  shown->SetActive(true);
  // Done for a kept car too, since the selected paint may have changed while the model did not.
  CarPaint::PaintSelected(*shown, id);
}

// Picks the clip in order of preference: the song among the game's resources, then its downloaded
// file, then the menu music. A call for an unchanged song keeps the clip already on the source, so
// the music is not cut off.
void MainView::RefreshNextSong() {
  nextSongData = PlayerLocalData::GetNextPlaySongDataMain(PlayerLocalData::GetPlayingSongIdx());
  if (auto* t = nextSongText()) t->SetText(nextSongData ? nextSongData->SongName() : "");
  engine::AudioSource* source = audioSoure();
  if (!source || !nextSongData) return;
  const std::string& name = nextSongData->SongName();
  // Only a clip belonging to the previous song is dropped here; the menu music is dealt with just
  // below.
  if (lastSongData && lastSongData->SongName() != name && source->clip() && source->clip() != bgmClip) {
    source->Stop();
    source->SetClip(nullptr);
  }
  // The menu music was only the fallback. Clearing it gives the song another chance, for instance
  // when its file has been downloaded since.
  if (source->clip() && source->clip() == bgmClip) source->SetClip(nullptr);
  if (!source->clip() && engine::Resources::Exists("Musics/" + name))
    source->SetClip(engine::AudioClip::Load("Musics/" + name));
  lastSongData = nextSongData;
  if (source->clip()) {
    PlayMusic();
    return;
  }
  const std::string path = ContentServer::AudioDevicePath(name);
  // The name has to pass IsSafeName before the disk is asked about the path built from it.
  if (ContentServer::IsSafeName(name) && FileExists(path)) {
    auto self = SelfRef<MainView>();
    StartCoroutine(LumetraTools::FileTool::GetAudioClipFromPatch(path, [self](std::shared_ptr<engine::AudioClip> clip) {
      MainView* v = self.Get();
      if (!v || !v->audioSoure()) return;
      // A file that could not be turned into a clip falls back to the menu music, so the view does
      // not stay silent.
      v->audioSoure()->SetClip(clip ? clip : v->bgmClip);
      v->PlayMusic();
    }));
  } else {
    source->SetClip(bgmClip);
    PlayMusic();
  }
}

void MainView::PlayMusic() {
  // A hidden view stays silent: its music would play over the loading screen and the run.
  if (!gameObject()->activeInHierarchy()) return;
  engine::AudioSource* source = audioSoure();
  // A source already playing is left alone, so callers may ask for music freely without starting
  // it over.
  if (!source || !source->clip() || source->isPlaying()) return;
  source->SetLoop(true);
  source->Play();
}

void MainView::StopMusic() {
  // The clip stays on the source, so a later PlayMusic has something to play.
  if (auto* source = audioSoure()) source->Pause();
}

void MainView::ShowSongList(int index) {
  // Pressing the open tab again does nothing once the view is set up; before that the first load
  // must go through.
  if (index == curSongType && isInit) return;
  curSongType = index;
  if (GameObject* line = greenLine(); line && songListBtn(index)) {
    auto* tab = engine::RectTransform::Of(songListBtn(index));
    auto* underline = engine::RectTransform::Of(line);
    // The underline moves to the tab's x and keeps its own height. It then grows from zero width
    // to full in 0.6 seconds, with OutBack running slightly past full width before it settles.
    if (tab && underline) underline->SetAnchoredPosition({tab->anchoredPosition().x, underline->anchoredPosition().y});
    line->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    engine::Tweens::Scale(line->transform(), glm::vec3(1.0f), 0.6f).SetEase(engine::Ease::OutBack);
  }
  for (int i = 0; i < static_cast<int>(songListBtn_.size()); ++i)
    if (GameObject* tab = songListBtn(i))
      if (GameObject* label = tab->FindChild("Text"))
        if (auto* text = label->GetComponent<engine::Text>())
          text->SetColor(i == index ? UIStyle::kText : UIStyle::kTextMuted);
  if (songList.ReloadData) songList.ReloadData(curSongType);
}

void MainView::Later(float seconds, std::function<void()> action) {
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(std::move(action), seconds));
}

void MainView::PlayGameBtnClick() {
  PlayClick();
  if (!nextSongData) RefreshNextSong();
  if (!nextSongData) return;
  // A copy, so that the panel and the index stored below use the same song even if nextSongData
  // changes while the panel opens.
  SongData song = *nextSongData;
  if (auto* panel = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true))
    panel->InitData(song, "endless");
  PlayerLocalData::SetPlayingSongIdx(song.listIndex);
}

void MainView::NewSongBtnClick() {
  PlayClick();
  ShowSongList(0);
  if (GameObject* badge = newSP(); badge && badge->activeSelf()) {
    badge->SetActive(false);
    // Storing the present count makes the comparison in RefreshBadges come out equal, so the badge
    // stays off until the number of new songs changes.
    PlayerLocalData::SetNewSongNum(static_cast<int>(DataManager::Instance()->GetNewSongList().size()));
  }
}

void MainView::AllSongBtnClick() {
  PlayClick();
  ShowSongList(1);
}

void MainView::HotSongBtnClick() {
  PlayClick();
  ShowSongList(2);
}

void MainView::FavSongBtnClick() {
  PlayClick();
  ShowSongList(3);
}

void MainView::MineSongBtnClick() {
  PlayClick();
  ShowSongList(4);
}

void MainView::ShopBtnClick() {
  PlayClick();
  if (GameObject* badge = shopRedSP(); badge && badge->activeSelf()) {
    PlayerLocalData::SetShowShopRed(0);
    badge->SetActive(false);
  }
  if (auto* anim = homeAnim()) anim->SetTrigger("battle");
  auto self = SelfRef<MainView>();
  // The panel opens only after kTransition seconds, leaving time for the animation triggered
  // above; the view may be gone by then, hence the check inside.
  Later(kTransition, [self] {
    MainView* v = self.Get();
    if (!v) return;
    // The garage has its own stage: the home car leaves before it opens.
    v->ShowRole(false);
    // If the garage cannot be shown, the car and the home animation are put back, or the player
    // would be left with a half-cleared home screen.
    if (!UIManager::Instance()->ShowPanel(UIType::THEME_MAIN, true)) {
      v->ShowRole(true);
      if (auto* anim = v->homeAnim()) anim->SetTrigger("home");
    }
  });
}

void MainView::TaskBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::TASK, true);
}

void MainView::DailySongBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::CHALLENGE, true);
  if (songList.StopAllItemListen) songList.StopAllItemListen();
}

void MainView::BattleBtnClick() {
  PlayClick();
  // Stars are checked before the network, so a locked player is told what is missing whatever the
  // connection. Whether a matching screen exists is tested last, in BattleAnimEnd.
  if (PlayerLocalData::PlayerStar() < GameConfig::unlockMatchNum) {
    UIManager::Instance()->ShowTip("Get " + std::to_string(GameConfig::unlockMatchNum) + " stars to unlock!", 3.0f,
                                   false);
    return;
  }
  if (!NetworkTool::IsNetworkReachability()) {
    UIManager::Instance()->ShowTip("Please check your network!", 4.0f, false);
    return;
  }
  if (auto* anim = homeAnim()) anim->SetTrigger("battle");
  auto self = SelfRef<MainView>();
  Later(kTransition, [self] {
    if (MainView* v = self.Get()) v->BattleAnimEnd();
  });
}

void MainView::BattleAnimEnd() {
  // Until the game has a matching screen, leaving the view would leave the player on a blank screen.
  if (!engine::Templates::Exists(std::string(UIManager::uiPath) +
                                 UIManager::UInames[static_cast<size_t>(UIType::MATCH)])) {
    engine::Log::Warning("MainView: no matching screen; battle mode is not available");
    // Undoes the "battle" trigger that BattleBtnClick set before the delay.
    if (auto* anim = homeAnim()) anim->SetTrigger("home");
    return;
  }
  UIManager::Instance()->HideAllPanel(false);
  BattleManager::Instance()->Match(false);
  UIManager::Instance()->ShowPanel(UIType::MATCH, false);
}

void MainView::SetBtnClick() {
  PlayClick();
  // The panel keeps the form it last had: after a paused run it would still offer Restart and Home.
  if (auto* panel = UIManager::Instance()->ShowPanel<SettingPanel>(UIType::SETTING, true)) panel->SetIsGameing(false);
}

void MainView::MoreGameBtnClick() {
  PlayClick();
  OurGameAnalysis::Event("moregame");
  UIManager::Instance()->ShowPanel(UIType::MOREGAME, true);
}

void MainView::CoinVideoBtnClick() {
  EventManager<MainSceneEvent>::PostNotification(MainSceneEvent::RewardAdBtnClick, this);
  PlayClick();
  // The music makes way for the advert. Both ways out start it again: at once when there is no ad
  // controller, otherwise in the callback, before success is looked at, so a failed advert brings
  // it back too.
  StopMusic();
  AdController* ads = AdController::Instance();
  if (!ads) {
    PlayMusic();
    return;
  }
  auto self = SelfRef<MainView>();
  ads->_ShowRewardAd(
      [self](bool success, AdType) {
        MainView* v = self.Get();
        if (!v) return;
        v->PlayMusic();
        if (!success) return;
        // The answer may come on an ad network's thread: the reward is granted on the main thread.
        Loom::Current();
        Loom::QueueOnMainThread([self] {
          MainView* view = self.Get();
          // The coins are added before the view is checked, so the player gets the reward even if
          // the view has gone in the meantime; only the text, tip, task count and coin effect need
          // the view.
          PlayerLocalData::SetCoin(PlayerLocalData::Coin() + GameConfig::addVideoCoin);
          if (!view) return;
          view->RefreshText();
          UIManager::Instance()->ShowTip("Got " + std::to_string(GameConfig::addVideoCoin) + " cash.", 1.5f, false);
          TaskManager::Instance()->AddCompValueByType(TaskData::TaskType::VIDEO, 1);
          if (GameObject* counter = view->coinObj()) {
            // The effect starts at zero relative to the view, so the counter's position is made
            // relative to the view as well.
            glm::vec3 end = counter->transform().position() - view->gameObject()->transform().position();
            CollectCoinsEff::CollectCoin(view->gameObject(), glm::vec3(0.0f), end, counter, nullptr);
          }
        });
      },
      "video_get_coin_main", "");
}

void MainView::LifeBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::LIFESHOP, true);
}

void MainView::CoinBtnClick() {
  PlayClick();
  UIManager::Instance()->ShowPanel(UIType::COINSHOP, true);
}

void MainView::AvatarBtnClick() { PlayClick(); }

}  // namespace tempodash
