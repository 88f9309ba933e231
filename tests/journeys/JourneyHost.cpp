#include "tests/journeys/JourneyHost.h"

#include <filesystem>

#include "app/GameLaunch.h"
#include "core/DateTime.h"
#include "core/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "data/PlayerLocalData.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "net/DownloadMgr.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"
#include "ui/UIManager.h"

namespace tempodash::test {

JourneyHost::JourneyHost(int screenWidth, int screenHeight) : host_(screenWidth, screenHeight) {
  // Journeys never reach the internet: the connectivity probe asks a closed local port.
  savedProbe_ = Settings::Get().connectivityProbeUrl;
  Settings::Mutable().connectivityProbeUrl = "http://127.0.0.1:9/";
}

JourneyHost::~JourneyHost() {
  DownloadMgr::DestroyInstance();
  Settings::Mutable().connectivityProbeUrl = savedProbe_;
  probe_.reset();
}

void JourneyHost::Launch(uint64_t seed) {
  PlayerLocalData::InitData();
  GameLaunch::Start(host_.engine(), seed, false);
  Frames(1);
}

void JourneyHost::Online() {
  if (!probe_) {
    probe_ = std::make_unique<LoopbackServer>();
    probe_->Serve("/", {"ok"});
  }
  Settings::Mutable().connectivityProbeUrl = probe_->Url("/");
}

bool JourneyHost::LaunchHome(uint64_t seed) {
  PlayerLocalData::InitData();
  PlayerLocalData::SetAcceptProctol(true);
  PlayerLocalData::SetIsFirstPlay(false);
  PlayerLocalData::SetDailyTime(DateTime::Now());
  Launch(seed);
  return Until([this] { return Shown(UIType::MAIN) && Scene() == "MainScene"; }, 20.0f);
}

void JourneyHost::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    run_.BeforeFrame();
    host_.Step();
  }
}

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
  for (int id = 0; id <= static_cast<int>(UIType::CHECKNET); ++id)
    if (Shown(static_cast<UIType>(id))) shown.push_back(static_cast<UIType>(id));
  return shown;
}

namespace {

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
  for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
    for (auto& root : scene->roots()) CollectMusic(root.get(), out);
  return out;
}

bool JourneyHost::Tap(const std::string& path) {
  run_.BeforeFrame();
  return host_.Tap(path);
}

void JourneyHost::Back() {
  run_.BeforeFrame();
  host_.PressBack();
}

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

std::map<std::string, engine::KeyValueStore::Value> JourneyHost::Record() const {
  engine::KeyValueStore store(std::filesystem::path(host_.dataDir()) / engine::PlayerPrefs::kFileName);
  return store.All();
}

int JourneyHost::RecordInt(const std::string& key, int fallback) const {
  auto all = Record();
  auto it = all.find(key);
  if (it == all.end()) return fallback;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  return fallback;
}

std::string JourneyHost::RecordString(const std::string& key) const {
  auto all = Record();
  auto it = all.find(key);
  if (it == all.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

}  // namespace tempodash::test
