#pragma once
// Scenes by name. A scene is a builder function registered once per process;
// loading a scene unloads the previous one (its objects are destroyed and the
// scene-unloaded signal fires) and runs the builder into a fresh scene. Objects
// moved to the persistent scene survive every load.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/util/Signal.h"

namespace engine {

class Scene;

// Progress of a background scene load. Progress climbs to 0.9 while the scene
// loads; with allowSceneActivation false it holds there, and once activation is
// allowed the scene replaces the current one, progress becomes 1 and the
// completion callbacks run.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  Signal<AsyncOperation&> completed;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // Process-wide: the game registers its scenes once at boot.
  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // Forgets a scene (a stand-in registered for a while, so the real one can register again).
  static void Unregister(const std::string& name);
  // Raised with the scene's name after its objects were destroyed. Process-wide,
  // so that registries living for the whole process may subscribe once.
  static Signal<const std::string&>& sceneUnloaded();

  // Loads `name` now when called outside a frame, or at the end of the current frame.
  // Returns false for an unknown scene.
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  // Moves a root object to the persistent scene.
  void DontDestroyOnLoad(class GameObject* object);

  // Called by the engine once per frame after routines, and at the frame's end.
  void StepAsync();
  void ApplyPendingLoad();
  // Destroys every scene, persistent included (engine teardown).
  void UnloadAll();

 private:
  void Activate(const std::string& name);
  static std::map<std::string, Builder>& Registry();

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace engine
