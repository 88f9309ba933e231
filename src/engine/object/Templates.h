#pragma once
// Named object-tree builders ("UIPanel/SetPanel", "Prefabs/coin", car models).
// Instantiate creates a root object named after the template's last path
// segment under `parent`, runs the builder on it, and only then wakes the
// tree's components, as instantiating a prefab does.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;

  // Process-wide; registering a name again replaces its builder.
  static void Register(const std::string& name, Builder builder);
  static bool Exists(const std::string& name);
  // Returns nullptr (and logs) for an unknown template.
  static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace engine
