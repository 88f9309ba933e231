/*
 * Builds named object trees from a process-wide map of builder functions, holding back component
 * wake-up until the builder has returned.
 */
#include "engine/object/Templates.h"

#include <map>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Constructed on first use, so registrations made by static initialisers elsewhere work in
// whatever order they run.
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Exists(const std::string& name) { return Registry().count(name) > 0; }

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("no template named \"" + name + "\"");
    return nullptr;
  }
  size_t slash = name.rfind('/');
  // "Prefabs/coin" gives "coin"; a name without a slash is used whole.
  std::string objectName = slash == std::string::npos ? name : name.substr(slash + 1);
  Engine* engine = Engine::Instance();
  engine->BeginDeferredAwake();
  GameObject* root = GameObject::Create(objectName, parent);
  Builder builder = it->second;  // the builder may register templates itself
  builder(*root);
  engine->EndDeferredAwake();
  return root;
}

}  // namespace engine
