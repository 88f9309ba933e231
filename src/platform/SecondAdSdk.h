#pragma once
// What the game asks of the second ad network's SDK: whether it runs on this
// platform, starting it with the game id, and loading and showing placements
// by id. Each call takes the listener its answers go to.
//
// The SDK layer of each platform derives from SecondAdSdk and is installed in
// the engine as a system; it calls its listeners on the main thread (a
// phone's layer moves its SDK's callbacks there first).
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace tempodash {

class SecondAdSdk : public engine::EngineSystem {
 public:
  enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
  enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
  enum class ShowError {
    UNKNOWN,
    NOT_INITIALIZED,
    NOT_READY,
    VIDEO_PLAYER_ERROR,
    INVALID_ARGUMENT,
    NO_CONNECTION,
    ALREADY_SHOWING,
    INTERNAL_ERROR
  };
  enum class ShowCompletionState { UNKNOWN, SKIPPED, COMPLETED };

  struct InitializationListener {
    std::function<void()> onComplete;
    std::function<void(InitializationError error, const std::string& message)> onFailed;
  };
  struct LoadListener {
    std::function<void(const std::string& placementId)> onLoaded;
    std::function<void(const std::string& placementId, LoadError error, const std::string& message)> onFailed;
  };
  struct ShowListener {
    std::function<void(const std::string& placementId, ShowError error, const std::string& message)> onFailure;
    std::function<void(const std::string& placementId)> onStart;
    std::function<void(const std::string& placementId)> onClick;
    std::function<void(const std::string& placementId, ShowCompletionState state)> onComplete;
  };

  // The SDK installed in the running engine, or null (no network on this platform).
  static SecondAdSdk* Current() {
    engine::Engine* e = engine::Engine::Instance();
    return e ? e->GetSystem<SecondAdSdk>() : nullptr;
  }

  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, InitializationListener listener) = 0;
  virtual void Load(const std::string& placementId, LoadListener listener) = 0;
  virtual void Show(const std::string& placementId, ShowListener listener) = 0;
};

}  // namespace tempodash
