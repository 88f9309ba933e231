/*
 * Puts a paint's texture on a car by finding the model's body renderer and changing the matching
 * materials. ApplyPaint makes all its checks before it touches a material, so a refused paint
 * leaves the car as it was.
 */
#include "data/PaintRule.h"

#include <string>

#include <memory>
#include "core/GameConfig.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
// Searches depth first, starting with the root itself, and returns the first object whose whole
// name matches; "Car1" therefore does not find "Car12".
engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (size_t i = 0; i < root.childCount(); ++i)
    if (auto* found = FindDescendant(*root.GetChild(i), name)) return found;
  return nullptr;
}
}  // namespace

engine::MeshRenderer* PaintRule::FindBodyRenderer(engine::GameObject& car, int carId) {
  engine::GameObject* model = FindDescendant(car, "Car" + std::to_string(carId));
  engine::GameObject* body = model ? model->FindChild("Body") : nullptr;
  if (!body) return nullptr;
  if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) return renderer;
  // Only the first child is tried, and the result may still be null, which ApplyPaint handles.
  return body->childCount() > 0 ? body->GetChild(0)->GetComponent<engine::MeshRenderer>() : nullptr;
}

int PaintRule::ApplyPaint(engine::GameObject& car, int carId, const PaintPath& paint) {
  const std::string materialName = GameConfig::CarMaterialName(carId);
  if (materialName.empty()) {
    engine::Log::Warning("paint: no car " + std::to_string(carId));
    return 0;
  }
  if (!engine::Resources::Exists(paint.Texture())) {
    engine::Log::Warning("paint: texture \"" + paint.Texture() + "\" of car " + std::to_string(carId) +
                         " is not a resource; the car keeps its paint");
    return 0;
  }
  engine::MeshRenderer* renderer = FindBodyRenderer(car, carId);
  if (!renderer) {
    engine::Log::Warning("paint: " + car.name() + " has no body renderer for car " + std::to_string(carId));
    return 0;
  }
  int painted = 0;
  // One texture object is shared by all materials painted in this call.
  auto texture = std::make_shared<engine::Texture>();
  texture->path = paint.Texture();
  for (const engine::MaterialPtr& material : renderer->materials) {
    // Empty slots are skipped, and the material name may have other text around it.
    if (!material || material->name().find(materialName) == std::string::npos) continue;
    material->SetTexture(GameConfig::BaseMap, texture);
    ++painted;
  }
  return painted;
}

}  // namespace tempodash
