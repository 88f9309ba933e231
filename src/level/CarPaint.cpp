#include "level/CarPaint.h"

#include <functional>
#include <memory>

#include "core/GameConfig.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"

namespace tempodash {

namespace {
CarPaint::CarSource& CarSourceSlot() {
  static CarPaint::CarSource source;
  return source;
}
CarPaint::PaintStep& PaintStepSlot() {
  static CarPaint::PaintStep step;
  return step;
}

engine::GameObject* FindDescendant(engine::GameObject& root, const std::string& name) {
  for (size_t i = 0; i < root.childCount(); ++i) {
    engine::GameObject* child = root.GetChild(i);
    if (child->name() == name) return child;
    if (engine::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

bool CarPaint::Apply(engine::GameObject& car, int carId, const std::string& texturePath) {
  std::string materialName = GameConfig::CarMaterialName(carId);
  if (materialName.empty()) return false;
  engine::GameObject* model = FindDescendant(car, "Car" + std::to_string(carId));
  engine::GameObject* body = model ? model->FindChild("Body") : nullptr;
  if (!body) return false;
  auto* renderer = body->GetComponent<engine::MeshRenderer>();
  if (!renderer && body->childCount() > 0) renderer = body->GetChild(0)->GetComponent<engine::MeshRenderer>();
  if (!renderer) return false;
  auto texture = std::make_shared<engine::Texture>();
  texture->path = texturePath;
  for (auto& material : renderer->materials)
    if (material && material->name().find(materialName) != std::string::npos)
      material->SetTexture(GameConfig::BaseMap, texture);
  return true;
}

int CarPaint::SelectedCarId() {
  int id = CarSourceSlot() ? CarSourceSlot()() : GameConfig::deThemeID;
  return id >= 1 && id <= GameConfig::maxTheme ? id : GameConfig::deThemeID;
}

void CarPaint::PaintSelected(engine::GameObject& car, int carId) {
  if (PaintStepSlot()) PaintStepSlot()(car, carId);
}

void CarPaint::SetCarSource(CarSource source) { CarSourceSlot() = std::move(source); }
void CarPaint::SetPaintStep(PaintStep step) { PaintStepSlot() = std::move(step); }

void CarPaint::Reset() {
  CarSourceSlot() = nullptr;
  PaintStepSlot() = nullptr;
}

}  // namespace tempodash
