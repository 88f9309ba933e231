#pragma once
// The behaviour of the start scene that brings the game up: it starts the
// analytics bridge, loads the next scene in the background with its
// activation held back, asks the content server for the version file and
// queues fresh copies of the song list and the daily song list whose digests
// changed. The next scene may activate once it has loaded, the version check
// is over (answered, failed, or given up after kGiveUpSeconds) and the splash
// has shown for kMinSplashSeconds. While the start scene lives it pumps the
// downloader every frame.
//
// Entry does not wait for a slow server past kGiveUpSeconds, but its answer
// still counts: the behaviour's object outlives the start scene until the
// version request is over, so a late answer still asks for an update and
// refreshes the lists, over the main view.
//
// With no content server (offline, or nothing at the configured address) the
// game goes on with the lists it has: built in or stored from an earlier launch.
#include <memory>
#include <string>

#include "core/VersionData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
}  // namespace engine

namespace tempodash {

class LoadScene : public engine::Component {
 public:
  static constexpr float kMinSplashSeconds = 2.5f;
  static constexpr float kGiveUpSeconds = 5.0f;
  static constexpr float kEnterProgress = 0.9f;
  static constexpr float kNoNetworkTipSeconds = 6.0f;
  static constexpr float kUpdateTipSeconds = 5.0f;
  static constexpr int kTargetFrameRate = 120;
  static constexpr const char* kAppName = "TempoDash2";
  static constexpr const char* kNoNetworkTip = "Please check your network!";
  static constexpr const char* kUpdateTip = "Please update your app version!";

  // The running app's version text, as the version file's "version" names it.
  static std::string appVersion;

  std::string nextScene;
  engine::Ref<engine::GameObject> loginPanel;
  std::shared_ptr<engine::AsyncOperation> asyScene;
  VersionData versionData;
  bool isDownFinish = false;
  float waitTime = 0.0f;
  // Whether this behaviour lets nextScene activate. The game's start scene
  // leaves that to the start panel, which shares the load (see StartScene).
  bool activatesScene = true;
  // The version request has ended (answered or failed), whatever the answer held.
  bool versionRequestOver() const { return versionRequestOver_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  // The held-back background load of `name`: the one already pending when
  // this behaviour or the start panel asked first, else a new one. One load
  // per scene, so the two never queue a second copy of the same scene.
  static std::shared_ptr<engine::AsyncOperation> LoadHeldBack(const std::string& name);

  engine::Routine GetRequestVersion();
  void CheckUpdate();
  bool CanEnterGame() const;

 private:
  // Reads the version text; false when it is not JSON or an object lacks a key.
  bool ReadVersion(const std::string& text, bool& isObject);
  // The start scene is gone: the next scene has activated.
  bool Entered() const;
  bool versionRequestOver_ = false;
};

}  // namespace tempodash
