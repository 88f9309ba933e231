/*
 * Brings process-wide state (caches, screen size, input, the address handler) to a known start,
 * boots the game on it and resets it at the end, so hosts may follow one another but not overlap.
 * Find resolves the paths that the queries and gestures build on. Gestures go in as pointer or key
 * events, and Step then runs the frames in which the game reacts.
 */
#include "tests/support/GameHost.h"

#include "app/Boot.h"
#include "app/GameComposition.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FileDrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "platform/UrlOpener.h"
#include "platform/Vibrator.h"
#include "tests/support/TestEnvironment.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash::test {

GameHost::GameHost(int screenWidth, int screenHeight)
    : dataDir_(std::make_unique<TempDir>()), urls_(std::make_shared<std::vector<std::string>>()) {
  Boot::Configure(dataDir_->str());
  engine::Resources::ClearMemory();
  engine::AudioClip::ClearCache();
  engine::Application::ResetQuit();
  Vibrator::ClearRequests();
  // The handler holds the list itself, not the host, so the list lives as long as either needs it.
  auto urls = urls_;
  UrlOpener::SetHandler([urls](const std::string& url) { urls->push_back(url); });
  engine::Screen::SetSize(screenWidth, screenHeight);
  engine_ = std::make_unique<engine::Engine>();
  engine_->System<engine::AudioSystem>();  // the silent back end
  engine::EventSystem::Get();
  GameComposition::RegisterGame();
  AudioManager::Instance();
  UIManager::Instance();
}

GameHost::~GameHost() {
  // The engine goes first, while the handler and caches its objects may use still stand. The data
  // directory is a member and outlives this body.
  engine_.reset();
  UrlOpener::SetHandler(nullptr);
  engine::Resources::ClearMemory();
  engine::AudioClip::ClearCache();
  engine::Application::ResetQuit();
  Vibrator::ClearRequests();
  engine::Input::Reset();
  engine::Screen::SetSize(1280, 720);
}

std::string GameHost::dataDir() const { return dataDir_->str(); }

void GameHost::SetScreen(int width, int height) { engine::Screen::SetSize(width, height); }

void GameHost::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void GameHost::StepSeconds(float seconds, float dt) {
  // Rounds to the nearest frame, so a quotient just under a whole number doesn't lose one: 0.7 s
  // at 1/60 s is 42 frames. dt must not be zero.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  Step(frames, dt);
}

bool GameHost::StepUntil(const std::function<bool()>& done, int ms) {
  return StepUntilInRealTime([this] { Step(); }, done, ms);
}

// "UIManager/TipPanel/bg" splits into the root "UIManager" and the rest "TipPanel/bg". The active
// scene is searched before the persistent one, and a root of the right name without the rest
// doesn't end the search.
engine::GameObject* GameHost::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  for (engine::Scene* scene : {&engine_->Scenes().ActiveScene(), &engine_->Scenes().PersistentScene()})
    for (auto& r : scene->roots())
      if (r->name() == root && !r->destroyed()) {
        engine::GameObject* found = rest.empty() ? r.get() : r->FindChild(rest);
        if (found) return found;
      }
  return nullptr;
}

bool GameHost::IsVisible(const std::string& path) const {
  engine::GameObject* o = Find(path);
  return o && o->activeInHierarchy() && engine::CanvasGroup::EffectiveAlpha(o) > 0.01f;
}

std::string GameHost::Text(const std::string& path) const {
  engine::GameObject* o = Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->text() : std::string();
}

glm::vec2 GameHost::ScreenPoint(const std::string& path) const {
  auto* rt = engine::RectTransform::Of(Find(path));
  if (!rt) return {-1.0f, -1.0f};
  // Brings the layout up to date first, so that changes made since the last frame count in the
  // position.
  if (auto* c = rt->canvas()) c->UpdateLayout();
  return rt->ScreenRect().center();
}

namespace {
bool Inside(engine::GameObject* o, engine::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

bool GameHost::TapAt(const glm::vec2& screen) {
  auto& es = engine::EventSystem::Get();
  es.PointerDown(screen);
  es.PointerUp(screen);
  Step();
  return true;
}

bool GameHost::Tap(const std::string& path) {
  engine::GameObject* target = Find(path);
  if (!target || !target->activeInHierarchy()) return false;
  glm::vec2 p = ScreenPoint(path);
  // Hits are taken before the tap, which may close or move the widget. The tap is sent even when
  // something else covers it.
  auto hits = engine::EventSystem::Get().RaycastAll(p);
  bool reached = !hits.empty() && Inside(hits.front()->gameObject(), target);
  TapAt(p);
  return reached;
}

void GameHost::Drag(const std::string& path, const glm::vec2& delta, int steps) {
  glm::vec2 p = ScreenPoint(path);
  auto& es = engine::EventSystem::Get();
  es.PointerDown(p);
  Step();
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // Each move is measured from the start, not added to the last: a delta of 100 in 5 steps gives
    // 20, 40, 60, 80, 100, ending where the pointer is released.
    es.PointerMove(p + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    Step();
  }
  es.PointerUp(p + delta);
  Step();
}

void GameHost::DropFile(const std::string& path) {
  engine::FileDrop::Drop(path);
  Step();
}

void GameHost::PressBack() { PressKey(engine::KeyCode::Escape); }

void GameHost::PressKey(engine::KeyCode key) {
  engine::Input::PressKey(key);
  // The key is down for exactly this frame; its release is first seen by the next Step.
  Step();
  engine::Input::ReleaseKey(key);
}

}  // namespace tempodash::test
