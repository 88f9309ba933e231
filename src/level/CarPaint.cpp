/*
 * Picks the car id for the run and paints the placed car. Each job first asks a replaceable
 * function and falls back to the player record or the catalogue while that function is empty. The
 * two functions are shared by the whole process, so a replacement stays in force until it is set
 * again or Reset empties it.
 */
#include "level/CarPaint.h"

#include <string>

#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"

namespace tempodash {

namespace {
CarPaint::CarSource& CarSourceSlot() {
  // Made at first use, so a setter may run during static start-up.
  static CarPaint::CarSource source;
  return source;
}
CarPaint::PaintStep& PaintStepSlot() {
  static CarPaint::PaintStep step;
  return step;
}
}  // namespace

int CarPaint::SelectedCarId() {
  int id = 0;
  if (CarSourceSlot()) {
    id = CarSourceSlot()();
  } else {
    std::vector<int> selected = PlayerLocalData::GetSelectThemes();
    id = selected.empty() ? GameConfig::deThemeID : selected.front();
  }
  // Replaced sources are checked too: an id of 0 gives the default car.
  if (id >= 1 && id <= GameConfig::maxTheme) return id;
  engine::Log::Warning("no car " + std::to_string(id) + "; the run uses car " + std::to_string(GameConfig::deThemeID));
  return GameConfig::deThemeID;
}

void CarPaint::PaintSelected(engine::GameObject& car, int carId) {
  if (PaintStepSlot()) {
    PaintStepSlot()(car, carId);
    return;
  }
  DataManager* catalogue = DataManager::Existing();
  if (!catalogue) return;  // no catalogue loaded: the car keeps its factory paint
  if (const PaintPath* paint = catalogue->GetSelectPointListById(carId)) PaintRule::ApplyPaint(car, carId, *paint);
}

void CarPaint::SetCarSource(CarSource source) { CarSourceSlot() = std::move(source); }
void CarPaint::SetPaintStep(PaintStep step) { PaintStepSlot() = std::move(step); }

void CarPaint::Reset() {
  CarSourceSlot() = nullptr;
  PaintStepSlot() = nullptr;
}

}  // namespace tempodash
