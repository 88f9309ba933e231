#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::FindRoot(const std::string& name) const {
  for (auto& r : roots_)
    if (r->name() == name && !r->destroyed()) return r.get();
  return nullptr;
}

void Scene::DestroyAll() {
  // Take the list first: OnDestroy hooks may create or destroy other objects.
  while (!roots_.empty()) {
    std::vector<std::unique_ptr<GameObject>> roots = std::move(roots_);
    roots_.clear();
    for (auto& r : roots) r->QueueDestroy();
    for (auto& r : roots) r->RunOnDestroy();
    roots.clear();
  }
}

}  // namespace engine
