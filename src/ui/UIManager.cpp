/*
 * Builds panels on demand, caches them by id and keeps the order in which the back key reaches
 * them. ShowPanel finds or instantiates a panel, stacks it if the back key may close it, then lets
 * it animate itself in; HidePanel reverses this and resumes the panel beneath. Update refits the
 * canvas and sends a back press to the top of the stack or, with the stack empty, to the exit
 * prompt.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/util/Log.h"
#include "ui/TipPanel.h"
#include "ui/UIBase.h"
#include "ui/UIStyle.h"

namespace tempodash {

UIManager* UIManager::_instance = nullptr;

// Indexed by the numeric value of UIType, so the order must follow that enum; ShowPanel's at()
// throws for an id beyond the end.
const std::array<const char*, 26> UIManager::UInames = {
    "SetPanel",         "GradePanel",    "CoinShopPanel", "LifeShopPanel",  "MainView",
    "ThemePanel",       "GameOverPanel", "RevivePanel",   "DownLoadPanel",  "TipPanel",
    "MoreGamePanel",    "RankPanel",     "RatePanel",     "DailyPanel",     "",
    "TaskPanel",        "TrialPanel",    "MatchPanel",    "BattleEndPanel", "ChallengePanel",
    "WarningPanel",     "GuiderPanel",   "ChestRewards",  "ProtocolPanel",  "CheckNetPanel",
    "CalibrationPanel",
};

UIManager* UIManager::Instance() {
  if (!_instance) {
    auto* o = engine::GameObject::Create("UIManager");
    auto* manager = o->AddComponent<UIManager>();
    // Inside a scene or template build the engine wakes new behaviours only
    // when the build ends, but whoever asked needs the manager now.
    if (!_instance) manager->Init();
  }
  return _instance;
}

UIManager::~UIManager() {
  // Only the registered manager clears the pointer, so the end of a duplicate leaves the real one
  // reachable.
  if (_instance == this) _instance = nullptr;
}

void UIManager::Awake() { Init(); }

void UIManager::Init() {
  // Awake and Instance() may both get here, so a second run does nothing, and a duplicate manager
  // leaves the first in charge.
  if (initialised_ || (_instance && _instance != this)) return;
  initialised_ = true;
  _instance = this;
  UIStyle::RegisterSprites();
  if (!gameObject()->GetComponent<engine::Canvas>()) {
    auto* c = gameObject()->AddComponent<engine::Canvas>();
    c->SetReferenceResolution(UIStyle::kReferenceResolution);
  }
  FitScreen();
  engine::EventSystem::Get();
  if (!gameObject()->parent()) engine::Engine::Instance()->Scenes().DontDestroyOnLoad(gameObject());
}

void UIManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

engine::Canvas* UIManager::canvas() const { return gameObject()->GetComponent<engine::Canvas>(); }

void UIManager::FitScreen() {
  engine::Canvas* c = canvas();
  if (!c) return;
  // Taller than the reference: match the width (panels keep their width and
  // gain height); wider: match the height (everything keeps its height).
  float screenAspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  float refAspect = c->referenceResolution().x / c->referenceResolution().y;
  // With the 720 x 1280 reference (0.5625), a 1080 x 2400 screen (0.45) gives 0 and a 1920 x 1080
  // one (1.78) gives 1.
  c->SetMatchWidthOrHeight(screenAspect < refAspect ? 0.0f : 1.0f);
}

// Decides whether a panel goes on the back stack. ShowPanel and HidePanel both ask, so the answer
// for an id must not change while it is shown. Ids not listed, such as TIP, stay off the stack.
bool UIManager::IsCloseByBack(UIType panel) {
  switch (panel) {
    case UIType::SETTING:
    case UIType::GRADE:
    case UIType::COINSHOP:
    case UIType::LIFESHOP:
    case UIType::THEME_MAIN:
    case UIType::GAMEOVER:
    case UIType::MOREGAME:
    case UIType::RANK:
    case UIType::RATE:
    case UIType::TASK:
    case UIType::BATTLEEND:
    case UIType::CHALLENGE:
    case UIType::WARNING:
    case UIType::GUIDER:
    case UIType::CALIBRATION: return true;
    default: return false;
  }
}

UIBase* UIManager::GetPanel(UIType type) const {
  auto it = panelDict.find(type);
  return it == panelDict.end() ? nullptr : it->second.Get();
}

bool UIManager::IsActive(UIType panel) const {
  UIBase* p = GetPanel(panel);
  return p && p->gameObject()->activeSelf();
}

UIBase* UIManager::ShowPanel(UIType type, bool aimation) {
  engine::Canvas* c = canvas();
  if (c && !c->worldCamera())
    if (auto* cam = engine::GameObject::Find("UICamera")) c->SetWorldCamera(cam);

  UIBase* panel = GetPanel(type);
  if (!panel) {
    std::string name = UInames.at(static_cast<size_t>(type));
    engine::GameObject* object = name.empty() ? nullptr : engine::Templates::Instantiate(uiPath + name, gameObject());
    panel = object ? object->GetComponent<UIBase>() : nullptr;
    if (!panel) {
      engine::Log::Error("UIManager: no panel template for id " + std::to_string(static_cast<int>(type)) + " (\"" +
                         uiPath + name + "\")");
      if (object) engine::GameObject::Destroy(object);
      return nullptr;
    }
    // HidePanel compares this id with the one it is hiding before it pops the stack; left at its
    // default, the panel would pass for SETTING.
    panel->PanelType = type;
    panelDict[type] = panel->SelfRef<UIBase>();
    createdOrder_.push_back(type);
  }
  // Pushed before OnShow, so a panel opened from within OnShow lands above this one. The panel
  // beneath is not paused here; PausePanel is a separate call.
  if (IsCloseByBack(type)) panelStack.push_back(panel->SelfRef<UIBase>());
  panel->OnShow(aimation);
  engine::Log::Debug("显示:" + panel->gameObject()->name());
  return panel;
}

void UIManager::HidePanel(UIType type, bool aimation) {
  UIBase* panel = GetPanel(type);
  if (!panel || !panel->gameObject()->activeSelf()) return;
  if (IsCloseByBack(type)) {
    if (panelStack.empty()) return;
    panel->OnHide(aimation);
    UIBase* top = panelStack.back().Get();
    // With SETTING below RANK, hiding RANK pops it and resumes SETTING. Hiding a panel that is not
    // on top resumes nothing.
    if (top && top->PanelType == type) {
      panelStack.pop_back();
      if (!panelStack.empty())
        if (UIBase* next = panelStack.back().Get()) next->OnResume();
    }
  } else {
    panel->OnHide(aimation);
  }
  engine::Log::Debug("隐藏界面:" + panel->gameObject()->name());
}

void UIManager::HideAllPanel(bool aimation) {
  // A copy, because a panel's OnHide could show a new panel, and the append to createdOrder_ would
  // invalidate the loop.
  std::vector<UIType> order = createdOrder_;
  for (UIType type : order)
    if (IsActive(type)) HidePanel(type, aimation);
}

void UIManager::PausePanel(UIType panel) {
  if (UIBase* p = GetPanel(panel)) p->OnPause();
}

void UIManager::ResumePanel(UIType panel) {
  if (UIBase* p = GetPanel(panel)) p->OnResume();
}

void UIManager::ShowTip(const std::string& str, float time, bool showTouch) {
  auto* tip = dynamic_cast<TipPanel*>(ShowPanel(UIType::TIP, true));
  if (!tip) return;
  // Set after ShowPanel, whose refresh would otherwise switch the touch background off again.
  tip->timeHide = time;
  tip->SetTextSize(tip->tipText(), str);
  if (showTouch) tip->showTouchBg();
}

void UIManager::Update() {
  FitScreen();
  if (PlayerLocalData::TakeRecordNotKeptNotice()) ShowTip(PlayerLocalData::kRecordNotKeptTip, 4.0f, false);
  bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::B);
  // The overlay is asked only on a back press; when none is set, the panels get the key.
  if (back && !(backKeyOverlay_ && backKeyOverlay_())) OnBackKey();
}

void UIManager::OnBackKey() {
  // Any stacked panel keeps the key from the exit prompt, even when the top one is inactive and
  // does not react.
  if (!panelStack.empty()) {
    UIBase* top = panelStack.back().Get();
    if (top && top->gameObject()->activeSelf()) top->AndroidKeyBack();
    return;
  }
  if (IsActive(UIType::MAIN) && !IsActive(UIType::DOWNLOAD)) {
    UIBase* rate = ShowPanel(UIType::RATE, true);
    // IExitPrompt is unrelated to UIBase, so this casts across the panel's own class and gives
    // null if it does not implement the prompt.
    if (auto* prompt = dynamic_cast<IExitPrompt*>(rate)) prompt->SetIsExit(true);
  }
}

}  // namespace tempodash
