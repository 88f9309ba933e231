/*
 * Drives the real game frame by frame for the journey tests and reads back what it shows and
 * saves. A test launches the game, then alternates input (taps, drags, the autopilot) with waits
 * that step frames until a condition holds. Game time is summed in seconds_, which the stepping
 * loops and the taps both advance, and run_.BeforeFrame() precedes each step or tap. The record is
 * read from the file on disk, not from the running game's memory.
 */
#include "tests/journeys/JourneyHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Autopilot.h"
#include "app/GameLaunch.h"
#include "core/DateTime.h"
#include "core/Settings.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "net/DownloadMgr.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"
#include "ui/UIManager.h"

namespace tempodash::test {

// Settings are shared by the whole process, so the old probe address is kept here for the
// destructor to put back.
JourneyHost::JourneyHost(int screenWidth, int screenHeight) : host_(screenWidth, screenHeight) {
  // Journeys never reach the internet: the connectivity probe asks a closed local port.
  savedProbe_ = Settings::Get().connectivityProbeUrl;
  Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:9/";
}

// The download manager goes first, while the probe server still stands. The address is restored
// before the server is dropped, so the settings do not point at a server that is gone.
JourneyHost::~JourneyHost() {
  DownloadMgr::DestroyInstance();
  Settings::Mutable().connectivityProbeUrl = savedProbe_;
  probe_.reset();
}

// Values stored before the launch must survive InitData here: LaunchHome and some tests write to
// the record first and count on finding it unchanged.
void JourneyHost::Launch(uint64_t seed) {
  PlayerLocalData::InitData();
  GameLaunch::Start(host_.engine(), seed, false);
  run_.TakeRunKeys();
  Frames(1);
}

// Call it before launching if the game should find a connection from the start. A second call
// keeps the running server and only sets the address again.
void JourneyHost::Online() {
  if (!probe_) {
    probe_ = std::make_unique<LoopbackServer>();
    probe_->Serve("/", {"ok"});
  }
  Settings::Mutable().connectivityProbeUrl = probe_->Url("/");
}

// Writes the record of a returning player, with the terms accepted, the first play over and the
// daily time set to now, so the start leads to the main view. False means it was not there within
// 20 s of game time.
bool JourneyHost::LaunchHome(uint64_t seed) {
  PlayerLocalData::InitData();
  PlayerLocalData::SetAcceptProctol(true);
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetDailyTime(DateTime::Now());
  Launch(seed);
  return Until([this] { return Shown(UIType::MAIN) && Scene() == "MainScene"; }, 20.0f);
}

void JourneyHost::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    run_.BeforeFrame();
    host_.Step(1, dt);
    seconds_ += dt;
  }
}

bool JourneyHost::UntilPaced(const std::function<bool()>& done, float seconds) {
  using Clock = std::chrono::steady_clock;
  // The start is moved back by the game time already played, so both clocks share one scale: with
  // 12 s played, wall reads about 12 on the first pass. Game time ahead of wall then means sleep,
  // and behind means a longer step.
  const auto start = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds_));
  const float end = seconds_ + seconds;
  while (seconds_ < end) {
    if (done()) return true;
    const float wall = std::chrono::duration<float>(Clock::now() - start).count();
    if (seconds_ > wall) std::this_thread::sleep_for(std::chrono::duration<float>(seconds_ - wall));
    // Slow frames catch up in steps of at most 0.1 s, as the window's loop would.
    const float dt = std::clamp(wall - seconds_, GameHost::kFrame, 0.1f);
    run_.BeforeFrame();
    host_.Step(1, dt);
    seconds_ += dt;
  }
  return done();
}

// Counts in game time, rounded to the nearest whole frame. The condition is checked before each
// frame and once after the last, so one that already holds costs no frame.
bool JourneyHost::Until(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds / GameHost::kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool JourneyHost::UntilReal(const std::function<bool()>& done, int ms) {
  return StepUntilInRealTime([this] { Frames(1); }, done, ms);
}

std::string JourneyHost::Scene() { return host_.engine().Scenes().ActiveScene().name(); }

bool JourneyHost::Shown(UIType panel) const { return UIManager::Instance()->IsActive(panel); }

std::vector<UIType> JourneyHost::ShownPanels() const {
  std::vector<UIType> shown;
  // Relies on CHECKNET being the highest panel id; a panel added after it would be missed. The
  // result is in id order, which tests comparing whole lists depend on.
  for (int id = 0; id <= static_cast<int>(UIType::CHECKNET); ++id)
    if (Shown(static_cast<UIType>(id))) shown.push_back(static_cast<UIType>(id));
  return shown;
}

namespace {

// Walks the object and its children, parents first. An object is named once per matching source,
// so two tracks playing on one object give its name twice.
void CollectMusic(engine::GameObject* object, std::vector<std::string>& out) {
  constexpr float kShortestMusic = 3.0f;  // seconds; every sound effect is shorter
  for (auto* source : object->GetComponents<engine::AudioSource>())
    if (source->isPlaying() && source->clip() && source->clip()->length() >= kShortestMusic)
      out.push_back(object->name());
  for (size_t i = 0; i < object->childCount(); ++i) CollectMusic(object->GetChild(i), out);
}

}  // namespace

std::vector<std::string> JourneyHost::PlayingMusic() const {
  std::vector<std::string> out;
  auto& scenes = const_cast<GameHost&>(host_).engine().Scenes();
  // Music on an object that outlives scene changes is not under the active scene, so both are
  // searched.
  for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
    for (auto& root : scene->roots()) CollectMusic(root.get(), out);
  return out;
}

// The host's tap does not go through Frames, so its frame is added to the game time by hand.
bool JourneyHost::Tap(const std::string& path) {
  run_.BeforeFrame();
  seconds_ += GameHost::kFrame;
  return host_.Tap(path);
}

// Holds one finger down for the whole drive and shifts it by the pixels the autopilot asks for.
// The shifts add up: 12 and then -5 leave it 7 right of centre. Without a running game it returns
// false without asking the condition.
bool JourneyHost::DriveUntil(const std::function<bool()>& done, float seconds, bool careless) {
  GameManager* run = game();
  if (!run) return false;
  Autopilot bot(*run);
  bot.careless = careless;
  auto& input = engine::EventSystem::Get();
  glm::vec2 finger{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
  input.PointerDown(finger);
  const int frames = static_cast<int>(seconds / GameHost::kFrame + 0.5f);
  bool held = false;
  for (int i = 0; i < frames && !(held = done()); ++i) {
    // The autopilot holds a reference to this run, so it must not step once the run has been
    // replaced or has ended with its scene.
    if (game() != run) break;
    if (float px = bot.Step(); px != 0.0f) {
      finger.x += px;
      input.PointerMove(finger);
    }
    Frames(1);
  }
  input.PointerUp(finger);
  return held || done();
}

// The layout is brought up to date first, so that the centre is where the target would be drawn
// now. The topmost hit may be a child, such as a button's label, so its parents are searched for
// the target.
bool JourneyHost::Reachable(const engine::GameObject& target) const {
  auto* rt = engine::RectTransform::Of(const_cast<engine::GameObject*>(&target));
  if (!rt || !target.activeInHierarchy()) return false;
  if (auto* c = rt->canvas()) c->UpdateLayout();
  auto hits = engine::EventSystem::Get().RaycastAll(rt->ScreenRect().center());
  if (hits.empty()) return false;
  for (const engine::GameObject* o = hits.front()->gameObject(); o; o = o->parent())
    if (o == &target) return true;
  return false;
}

bool JourneyHost::Tap(const engine::GameObject& target) {
  auto* rt = engine::RectTransform::Of(const_cast<engine::GameObject*>(&target));
  if (!rt || !target.activeInHierarchy()) return false;
  // Asked before the tap, since the tap may close or destroy the target. A covered target is still
  // tapped at its centre, but the result is false.
  const bool reached = Reachable(target);
  const glm::vec2 at = rt->ScreenRect().center();
  run_.BeforeFrame();
  seconds_ += GameHost::kFrame;
  host_.TapAt(at);
  return reached;
}

void JourneyHost::Back() {
  run_.BeforeFrame();
  seconds_ += GameHost::kFrame;
  host_.PressBack();
}

// Press, move and release each get a frame of their own, so the game sees a drag and not a single
// jump.
void JourneyHost::DragRoad(float dx) {
  auto& input = engine::EventSystem::Get();
  const glm::vec2 at{engine::Screen::width * 0.5f, engine::Screen::height * 0.3f};
  input.PointerDown(at);
  Frames(1);
  input.PointerMove(at + glm::vec2(dx, 0.0f));
  Frames(1);
  input.PointerUp(at + glm::vec2(dx, 0.0f));
  Frames(1);
}

// Opens the file afresh on each call, so it shows only what the game has already saved.
std::map<std::string, engine::KeyValueStore::Value> JourneyHost::Record() const {
  engine::KeyValueStore store(std::filesystem::path(host_.dataDir()) / engine::PlayerPrefs::kFileName);
  return store.All();
}

// A float is cut toward zero, so 2.9 reads as 2. A missing key or a text value gives the fallback;
// pass -1 to tell a stored 0 from no entry.
int JourneyHost::RecordInt(const std::string& key, int fallback) const {
  auto all = Record();
  auto it = all.find(key);
  if (it == all.end()) return fallback;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  return fallback;
}

// A missing key and a value that is not text both give an empty string.
std::string JourneyHost::RecordString(const std::string& key) const {
  auto all = Record();
  auto it = all.find(key);
  if (it == all.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

}  // namespace tempodash::test
