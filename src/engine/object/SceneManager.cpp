/*
 * Swaps the active scene by name: at once, at the frame's end through pendingLoad_, or in steps
 * through the async_ queue, with all three routes ending in Activate. Builders sit in a
 * process-wide registry, while the active and persistent scenes belong to the manager instance.
 * StepAsync and ApplyPendingLoad have to be called every frame, or queued loads never happen.
 */
#include "engine/object/SceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Frames a background load takes before it reaches 0.9.
constexpr float kAsyncStep = 0.3f;
}  // namespace

std::map<std::string, SceneManager::Builder>& SceneManager::Registry() {
  static std::map<std::string, Builder> registry;
  return registry;
}

Signal<const std::string&>& SceneManager::sceneUnloaded() {
  static Signal<const std::string&> signal;
  return signal;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) > 0; }

void SceneManager::Unregister(const std::string& name) { Registry().erase(name); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("scene \"" + name + "\" is not registered");
    return false;
  }
  Engine* engine = Engine::Instance();
  // Inside a frame the swap waits for ApplyPendingLoad. A second request before then overwrites
  // the first, and true here means accepted, not loaded.
  if (engine && engine->InFrame()) {
    pendingLoad_ = name;
    return true;
  }
  Activate(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  if (!IsRegistered(name)) {
    Log::Error("scene \"" + name + "\" is not registered");
    return op;  // never completes, as a missing scene never loads
  }
  async_.push_back(op);
  return op;
}

void SceneManager::StepAsync() {
  // Only the oldest load advances; later ones queue behind it.
  if (async_.empty()) return;
  std::shared_ptr<AsyncOperation> op = async_.front();
  if (op->progress_ < 0.9f) {
    // From 0 the steps give 0.3, 0.6 and 0.9 on three calls, so the fourth call is the earliest
    // that can activate.
    op->progress_ = std::min(0.9f, op->progress_ + kAsyncStep);
    return;
  }
  if (!op->allowSceneActivation) return;
  // Leaves the queue before activation, whose hooks and builder may queue further loads; the local
  // op keeps the operation alive for the lines below.
  async_.erase(async_.begin());
  Activate(op->sceneName_);
  op->progress_ = 1.0f;
  op->done_ = true;
  op->completed.Emit(*op);
}

void SceneManager::ApplyPendingLoad() {
  if (pendingLoad_.empty()) return;
  // Taken out first, so a load requested while Activate runs is kept instead of being wiped
  // afterwards.
  std::string name = std::move(pendingLoad_);
  pendingLoad_.clear();
  Activate(name);
}

void SceneManager::Activate(const std::string& name) {
  std::string oldName = active_->name();
  active_->DestroyAll();  // hooks that create objects still find an active scene
  active_ = std::make_unique<Scene>(name);
  sceneUnloaded().Emit(oldName);
  // A copy, so the builder can replace or unregister its own entry while it runs.
  Builder builder = Registry()[name];
  Engine* engine = Engine::Instance();
  engine->BeginDeferredAwake();
  builder(*active_);
  engine->EndDeferredAwake();
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();
  if (object->scene() == persistent_.get()) return;
  // Detach hands over ownership of the whole tree. Only the root goes into roots_, but every
  // descendant's scene_ has to be repointed as well.
  std::unique_ptr<GameObject> self = object->Detach();
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = persistent_.get();
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  persistent_->roots_.push_back(std::move(self));
}

void SceneManager::UnloadAll() {
  async_.clear();
  pendingLoad_.clear();
  if (active_) {
    std::string name = active_->name();
    active_->DestroyAll();
  }
  if (persistent_) persistent_->DestroyAll();
}

}  // namespace engine
