#pragma once
// Group settings for an object and everything below it: an alpha multiplied
// into every graphic, whether the group takes pointer events at all
// (`blocksRaycasts`, false lets them fall through to what lies beneath), and
// whether its controls react (`interactable`). A group with ignoreParentGroups
// stops the walk up to outer groups.
#include "engine/object/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool b) { interactable_ = b; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool b) { ignoreParentGroups_ = b; }

  // The combined effect of every enabled group on `object` and above it.
  static float EffectiveAlpha(const GameObject* object);
  static bool BlocksRaycasts(const GameObject* object);
  static bool Interactable(const GameObject* object);

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
