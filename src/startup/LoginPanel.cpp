#include "startup/LoginPanel.h"

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "data/CloudAccount.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "data/SaveManager.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "menus/DownLoadPanel.h"
#include "net/Loom.h"
#include "startup/LoadScene.h"
#include "startup/ProtocolPanel.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"
#include "ui/Vibration.h"

namespace tempodash {

using engine::GameObject;

namespace {

engine::Routine WaitForScene(engine::Ref<LoginPanel> panel, std::shared_ptr<engine::AsyncOperation> op) {
  co_await engine::WaitUntil([op] { return !op || op->progress() >= 0.9f; });
  if (LoginPanel* p = panel.Get()) p->isSceneLoaded = true;
}

// What entry does once the main scene is up; the panel may be gone by then.
void OnMainSceneLoaded(bool firstPlay) {
  UIManager* ui = UIManager::Instance();
  if (firstPlay) {
    const auto& songs = DataManager::Instance()->GetAllSongList("normal");
    if (songs.empty()) {
      engine::Log::Error("start-up: the normal song list is empty; showing the main view");
      ui->ShowPanel(UIType::MAIN, true);
      return;
    }
    ui->HideAllPanel(false);
    if (auto* download = ui->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, false)) {
      download->InitData(*songs.front(), "normal");
    }
    return;
  }
  ui->HidePanel(UIType::DOWNLOAD, false);
  ui->ShowPanel(UIType::MAIN, true);
}

}  // namespace

LoginPanel* LoginPanel::Create(GameObject* parent) {
  GameObject* root = GameObject::Create("LoginPanel", parent);
  UIStyle::PanelRoot(*root);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* panel = root->AddComponent<LoginPanel>();
  // A deep night sky with a glowing road line: the game's first impression.
  UIStyle::Dim(root, "bg", kBackdrop);
  UIStyle::Panel(root, "RoadGlow", {520, 10}, {0, -120}, UIStyle::kTeal);
  UIStyle::Panel(root, "RoadGlow2", {360, 8}, {0, -150}, UIStyle::kPink);
  GameObject* titleObj = GameObject::Create("title", root);
  auto* titleRect = titleObj->AddComponent<engine::RectTransform>();
  titleRect->SetSizeDelta({680, 300});
  titleRect->SetAnchoredPosition({0, 160});
  titleObj->transform().SetLocalScale(glm::vec3(0.6f));  // where its entrance starts, from the first frame on
  UIStyle::Label(titleObj, "Name", "TEMPO", {680, 150}, {0, 60}, 120, engine::FontStyle::Bold, UIStyle::kCyan);
  UIStyle::Label(titleObj, "Name2", "DASH", {680, 150}, {0, -70}, 120, engine::FontStyle::Bold, UIStyle::kGold);
  panel->title = titleObj->SelfRef();
  panel->loadingText = UIStyle::Label(root, "LoadingText", "Loading.", {400, 60}, {0, -420}, UIStyle::kBodySize,
                                      engine::FontStyle::Regular, UIStyle::kTextMuted)
                           ->SelfRef<engine::Text>();
  auto ref = panel->SelfRef<LoginPanel>();
  auto* start = UIStyle::MakeButton(root, "startBtn", "Start", UIStyle::ButtonKind::Primary,
                                    {360, UIStyle::kButtonHeight}, {0, -300});
  start->onClick.Connect([ref] {
    if (LoginPanel* p = ref.Get()) p->StartBtnClick();
  });
  // The sign-in buttons have no service on this platform: built hidden.
  auto* facebook =
      UIStyle::MakeButton(root, "facebookBtn", "Sign in", UIStyle::ButtonKind::Secondary, {360, 80}, {0, -520});
  auto* apple = UIStyle::MakeButton(root, "appleBtn", "Sign in", UIStyle::ButtonKind::Secondary, {360, 80}, {0, -620});
  panel->startBtn = start->gameObject()->SelfRef();
  panel->facebookBtn = facebook->gameObject()->SelfRef();
  panel->appleBtn = apple->gameObject()->SelfRef();
  facebook->gameObject()->SetActive(false);
  apple->gameObject()->SetActive(false);
  panel->SetCanvasGroup(group);
  return panel;
}

void LoginPanel::Awake() {
  Loom::Initialize();
  Vibration::Init();
  // Signs in on the first launch with a user server, then syncs the cloud save.
  if (SaveManager::Instance()) CloudAccount::Instance()->SignInAndSync();
  DataManager::Instance()->GetAllSongList("normal");
}

void LoginPanel::Start() {
  if (GameObject* b = appleBtn.Get()) b->SetActive(false);
  if (GameObject* b = facebookBtn.Get()) b->SetActive(false);
  asyScene = LoadScene::LoadHeldBack(kMainScene);
  PlayTitle();
  // A returning player's game loads at once; what covers the splash waits for its title.
  if (PlayerLocalData::IsAcceptProctol()) StartBtnClick();
}

void LoginPanel::TitleShown() {
  if (titleShown_) return;
  titleShown_ = true;
  if (!PlayerLocalData::IsAcceptProctol() && !routineStarted_) ShowTerms();
  if (loadingScreenDue_) ShowLoadingScreen();
}

void LoginPanel::ShowTerms() {
  auto ref = SelfRef<LoginPanel>();
  if (auto* terms = UIManager::Instance()->ShowPanel<ProtocolPanel>(UIType::PROTOCOl, false)) {
    terms->actoin = [ref] {
      if (LoginPanel* p = ref.Get()) p->StartBtnClick();
    };
  }
}

void LoginPanel::ShowLoadingScreen() {
  loadingScreenDue_ = false;
  if (entering_) return;  // the main view is on its way; the loading screen would outlive the splash
  // A finished loading screen over the splash while the main scene loads.
  if (auto* download = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, false)) {
    download->showAnim();
  }
}

void LoginPanel::PlayTitle() {
  // The entrance ("animation") pops the title in; then "animation2" breathes for as long as the splash shows.
  GameObject* t = title.Get();
  if (!t) {
    TitleShown();
    return;
  }
  titleAnimation = "animation";
  t->transform().SetLocalScale(glm::vec3(0.6f));
  auto ref = SelfRef<LoginPanel>();
  engine::Tweens::Scale(t->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack).SetUnscaledTime().OnComplete([ref] {
    LoginPanel* p = ref.Get();
    if (p) p->TitleShown();
    GameObject* obj = p ? p->title.Get() : nullptr;
    if (!obj) return;
    p->titleAnimation = "animation2";
    engine::Tweens::Scale(obj->transform(), 1.04f, 1.2f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUnscaledTime();
  });
}

void LoginPanel::Update() {
  const float dt = engine::Time::deltaTime;
  textTime += dt;
  if (engine::Text* text = loadingText.Get()) {
    if (textTime >= 2.0f) {
      text->SetText("Loading.");
      textTime = 0.0f;
    } else if (textTime >= 1.5f) {
      text->SetText("Loading...");
    } else if (textTime >= 1.0f) {
      text->SetText("Loading..");
    } else if (textTime >= 0.5f) {
      text->SetText("Loading.");
    }
  }
  if (enterWhenReady_) {
    if (LoadScene* gate = startUp.Get(); !gate || gate->CanEnterGame()) EnterGame();
    return;
  }
  if (!isSceneLoaded) return;
  checkAdTime += dt;
  if (checkCount >= CheckTotalCount) {
    EnterGame();
    return;
  }
  if (checkAdTime > CheckTime) {
    checkAdTime -= CheckTime;
    ++checkCount;
    CheckLoadInterstitial();
  }
}

void LoginPanel::StartBtnClick() {
  // The terms panel and an automatic start may both ask; the routine runs once.
  if (routineStarted_) return;
  routineStarted_ = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound("tap", true, false);
  if (asyScene) asyScene->allowSceneActivation = false;
  if (GameObject* b = startBtn.Get()) {
    if (auto* button = b->GetComponent<engine::Button>()) button->SetInteractable(false);
  }
  if (!PlayerLocalData::IsFirstPlay()) {
    if (titleShown_) ShowLoadingScreen();
    else loadingScreenDue_ = true;
  }
  StartCoroutine(WaitForScene(SelfRef<LoginPanel>(), asyScene));
}

void LoginPanel::CheckLoadInterstitial() {
  if (!PlayerLocalData::IsAcceptProctol()) return;
  // The primary network's check also starts a load when it has none.
  AdmobManager* admob = AdmobManager::GetInstance();
  AdController* ads = AdController::Instance();
  if (!ads || !admob || !admob->IsLoadInterstitial()) return;
  engine::Log::Debug("Show app start interstitial ads");
  auto ref = SelfRef<LoginPanel>();
  ads->_ShowInterstitialAd([ref](bool, AdType) {
    if (LoginPanel* p = ref.Get()) p->EnterGame();
  });
}

void LoginPanel::EnterGame() {
  isSceneLoaded = false;
  if (entering_ || !asyScene) return;
  if (LoadScene* gate = startUp.Get(); gate && !gate->CanEnterGame()) {
    enterWhenReady_ = true;
    return;
  }
  enterWhenReady_ = false;
  entering_ = true;
  const bool firstPlay = PlayerLocalData::IsFirstPlay();
  asyScene->completed.Connect([firstPlay](engine::AsyncOperation&) { OnMainSceneLoaded(firstPlay); });
  asyScene->allowSceneActivation = true;
  engine::Log::Debug("进入主场景");
}

void LoginPanel::GameStart() {
  if (asyScene) asyScene->allowSceneActivation = true;
}

void LoginPanel::TittleAction() {
  // The title has no animator of its own here; the trigger only restarts its loop.
  titleAnimation = "animation2";
}

}  // namespace tempodash
