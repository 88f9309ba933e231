#include "level/CameraSetting.h"

#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"

namespace tempodash {

// With 45 and 54, a 1080 x 2160 screen (ratio 2) gives 45 + 20.25 * 0.222 = 49.5. A width of 0
// would divide by zero, hence the early return.
float CameraSetting::FieldFor(float width, float height) const {
  if (width <= 0.0f) return designField;
  const float k = (scaleField - designField) / (20.0f / 9.0f - 16.0f / 9.0f);
  return designField + k * (height / width - 16.0f / 9.0f);
}

void CameraSetting::Awake() {
  auto* camera = gameObject()->GetComponent<engine::Camera>();
  if (!camera) return;
  const float v = FieldFor(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
  if (isOrth) camera->SetOrthographicSize(v);
  else camera->SetFieldOfView(v);
  // Narrower than this, the view keeps its sides (the outer lanes, the road
  // round a bend) and grows in height instead, whatever field the run sets.
  camera->SetMinAspect(kKeepSidesAspect);
}

}  // namespace tempodash
