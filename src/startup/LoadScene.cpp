#include "startup/LoadScene.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "ads/OurAdsManager.h"
#include "ads/OurGameAnalysis.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "engine/web/WebClient.h"
#include "net/ContentManifest.h"
#include "net/DownloadMgr.h"
#include "net/NetworkTool.h"
#include "platform/PlatformTool.h"
#include "tempodash/BuildSettings.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace fs = std::filesystem;

std::string LoadScene::appVersion = build::kAppVersion;

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) engine::Log::Warning("LoadScene: cannot delete " + path + ": " + ec.message());
}

// The stored file's digest; a file that cannot be read counts as changed.
std::string DigestOf(const std::string& path) {
  try {
    return MD5Utils::GetMD5HashFromFile(path);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("LoadScene: ") + e.what());
    return "?";
  }
}

void Queue(const char* name, const std::string& url, const std::string& path) {
  DownloadMgr::Instance().DownloadAsync(std::make_shared<DownloadUnit>(name, url, path));
}

}  // namespace

std::shared_ptr<engine::AsyncOperation> LoadScene::LoadHeldBack(const std::string& name) {
  static std::map<std::string, std::weak_ptr<engine::AsyncOperation>> pending;
  if (auto op = pending[name].lock(); op && !op->isDone()) return op;
  auto op = engine::Engine::Instance()->Scenes().LoadSceneAsync(name);
  op->allowSceneActivation = false;
  pending[name] = op;
  return op;
}

void LoadScene::Awake() {
  // Multi-touch: the desktop has one pointer, so there is nothing to turn off.
  OurGameAnalysis::Init(kAppName, false);
  // The house-ad manager lives from the start, kept across scenes.
  OurAdsManager::Instance();
}

void LoadScene::Start() {
  // A lower cap set before the splash (the frame counter's) stays.
  const int cap = engine::Application::targetFrameRate();
  if (cap <= 0 || cap > kTargetFrameRate) engine::Application::SetTargetFrameRate(kTargetFrameRate);
  if (nextScene.empty()) return;
  PlatformTool::CheckAppServices([](bool ok, const std::string& status) {
    if (ok) engine::Log::Info("app services: dependencies are available");
    else engine::Log::Error("app services: could not resolve all dependencies: " + status);
  });
  asyScene = LoadHeldBack(nextScene);
  // The start scene is gone by the time the load completes: only the panel's handle is kept.
  engine::Ref<engine::GameObject> panel = loginPanel;
  std::string name = nextScene;
  asyScene->completed.Connect([panel, name](engine::AsyncOperation&) {
    engine::Log::Info("start-up: scene \"" + name + "\" loaded");
    if (engine::GameObject* p = panel.Get()) engine::GameObject::Destroy(p);
  });
  if (!NetworkTool::IsNetworkReachability()) UIManager::Instance()->ShowTip(kNoNetworkTip, kNoNetworkTipSeconds, false);
  // A copy left from an earlier launch must not pass for this launch's answer.
  if (Exists(GameConfig::versionPatch())) Remove(GameConfig::versionPatch());
  // Kept past the start scene until the version request is over (see the header).
  engine::Engine::Instance()->Scenes().DontDestroyOnLoad(gameObject());
  StartCoroutine(GetRequestVersion());
}

bool LoadScene::Entered() const { return asyScene && asyScene->isDone(); }

void LoadScene::Update() {
  if (Entered()) {
    if (versionRequestOver_) engine::GameObject::Destroy(gameObject());
    return;
  }
  DownloadMgr::Instance().Update();
  waitTime += engine::Time::deltaTime;
  if (waitTime > kGiveUpSeconds && !isDownFinish) {
    isDownFinish = true;
    engine::Log::Info("start-up: no answer from the content server; going on with the song lists at hand");
  }
  if (asyScene && activatesScene && CanEnterGame()) asyScene->allowSceneActivation = true;
}

bool LoadScene::CanEnterGame() const {
  return asyScene && asyScene->progress() >= kEnterProgress && isDownFinish && waitTime > kMinSplashSeconds;
}

bool LoadScene::ReadVersion(const std::string& text, bool& isObject) {
  if (!VersionData::Read(text, versionData, isObject)) return false;
  if (isObject) ContentManifest::Instance().Expect(Settings::Get().contentUrl, versionData.manifestmd5);
  return true;
}

engine::Routine LoadScene::GetRequestVersion() {
  // Start-up never waits for this answer past its own few seconds, but a
  // server that never answers must not keep a web worker busy for good.
  auto op = engine::WebClient::Current().Send(
      engine::WebRequest::Get(GameConfig::versionURL()).SetConnectTimeout(5000).SetTimeout(15000));
  co_await engine::WaitForWebRequest(op);
  versionRequestOver_ = true;
  const engine::WebResponse& response = op->response();
  if (response.ok()) {
    std::string text = response.body;
    engine::Log::Debug("版本文件: " + text);
    bool isObject = false;
    if (!ReadVersion(text, isObject)) co_return;
    engine::Log::Debug("版本: " + versionData.version + " md5: " + versionData.md5);
    isDownFinish = true;
    CheckUpdate();
    if (!engine::FileUtil::WriteAtomic(GameConfig::versionPatch(), text)) {
      engine::Log::Warning("start-up: cannot store the version file copy");
    }
  } else {
    engine::Log::Info("start-up: the content server did not answer (" + response.error +
                      "); going on with the song lists at hand");
    OurGameAnalysis::Event("down_version_fail");
    isDownFinish = true;
    CheckUpdate();
  }
}

void LoadScene::CheckUpdate() {
  if (versionData.isNeedUpdate && versionData.version != appVersion) {
    UIManager::Instance()->ShowTip(kUpdateTip, kUpdateTipSeconds, false);
  }
  const std::string songList = GameConfig::songlistPatch();
  const bool songListStored = Exists(songList);
  if (!songListStored || (!versionData.md5.empty() && versionData.md5 != DigestOf(songList))) {
    engine::Log::Debug("歌曲列表需要更新");
    if (songListStored) Remove(songList);
    Queue("songlist", GameConfig::songlistURL(), songList);
  }
  const std::string daily = GameConfig::dailySongPatch();
  const bool dailyStored = Exists(daily);
  if (dailyStored && (versionData.dailysongmd5.empty() || versionData.dailysongmd5 == DigestOf(daily))) return;
  engine::Log::Debug("每日歌曲列表需要更新");
  if (dailyStored) Remove(daily);
  Queue("dailySonglist", GameConfig::dailySongURL(), daily);
}

}  // namespace tempodash
