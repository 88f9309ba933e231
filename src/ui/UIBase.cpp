/*
 * Runs the show and hide animations that panels share, on two optional parts: a dialog body that
 * is scaled and a canvas group that is faded. OnShow activates the panel, refreshes it and then
 * animates; OnHide animates first and deactivates at the end. With no group, or with animation
 * off, both jump straight to the final state. The tweens use unscaled time, so they also run while
 * the game's time is stopped.
 */
#include "ui/UIBase.h"

#include "core/MusicName.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "ui/AudioManager.h"

namespace tempodash {

using engine::Ease;
using engine::Tweens;
using engine::UITweens;

engine::Transform* UIBase::bgform() const {
  engine::GameObject* o = bgform_.Get();
  return o ? &o->transform() : nullptr;
}

void UIBase::SetBgform(engine::GameObject* body) { bgform_ = engine::MakeRef(body); }

void UIBase::SetCanvasGroup(engine::CanvasGroup* group) {
  canvasGroup_ = group ? group->SelfRef<engine::CanvasGroup>() : engine::Ref<engine::CanvasGroup>();
}

void UIBase::StopAnimations() {
  if (auto* t = bgform()) Tweens::Kill(t);
  if (auto* g = canvasGroup()) Tweens::Kill(g);
}

// Sets the whole colour to white with the given alpha, so a decoration's own tint is not kept. A
// duration of zero or less applies it at once.
void UIBase::TintDecorations(float alpha, float duration) {
  for (auto& ref : objs3D) {
    engine::GameObject* o = ref.Get();
    if (!o) continue;
    for (auto* g : o->GetComponents<engine::Graphic>()) {
      Tweens::Kill(g);
      glm::vec4 white(1.0f, 1.0f, 1.0f, alpha);
      if (duration <= 0.0f) g->SetColor(white);
      else UITweens::Color(*g, white, duration).SetUnscaledTime();
    }
  }
}

void UIBase::Deactivate() {
  gameObject()->SetActive(false);
  gameObject()->SetAsFirstSibling();
}

void UIBase::OnShow(bool animation) {
  // Activated before RefreshUI, so the refresh works on a live object, and moved last among its
  // siblings to be drawn over them.
  gameObject()->SetActive(true);
  gameObject()->SetAsLastSibling();
  RefreshUI();
  AudioManager::Instance()->PlaySound(MusicName::popIn, true, false);
  engine::Transform* body = bgform();
  engine::CanvasGroup* group = canvasGroup();
  // Any show stops a running hide, whose end would otherwise deactivate the panel again.
  StopAnimations();
  if (animation && body && group) {
    group->SetAlpha(0.0f);
    UITweens::Fade(*group, 1.0f, kShowFade).SetUnscaledTime();
    body->SetLocalScale(glm::vec3(0.5f));
    Tweens::Scale(*body, 1.0f, kShowPop).SetEase(Ease::OutBack).SetUnscaledTime();
    TintDecorations(1.0f, kDecoration);
  } else if (animation && group) {
    group->SetAlpha(0.0f);
    UITweens::Fade(*group, 1.0f, kGroupOnly).SetUnscaledTime();
    TintDecorations(1.0f, kGroupOnly);
  } else {
    if (body) body->SetLocalScale(glm::vec3(1.0f));
    if (group) group->SetAlpha(1.0f);
    TintDecorations(1.0f, 0.0f);
  }
}

void UIBase::OnHide(bool animation) {
  AudioManager::Instance()->PlaySound(MusicName::popOut, true, false);
  engine::Transform* body = bgform();
  engine::CanvasGroup* group = canvasGroup();
  auto self = SelfRef<UIBase>();
  // Holds a Ref and not this, because the panel may be destroyed before the tween ends.
  auto finish = [self] {
    if (UIBase* p = self.Get()) p->Deactivate();
  };
  StopAnimations();
  if (animation && body && group) {
    UITweens::Fade(*group, 0.0f, kHideTime).SetUnscaledTime();
    // Fade and scale both take kHideTime, so the one callback on the scale is enough to end the
    // hide.
    Tweens::Scale(*body, 0.3f, kHideTime).SetEase(Ease::InBack).SetUnscaledTime().OnComplete(finish);
    TintDecorations(0.0f, kDecoration);
  } else if (animation && group) {
    UITweens::Fade(*group, 0.0f, kGroupOnly).SetUnscaledTime().OnComplete(finish);
    TintDecorations(0.0f, kDecoration);
  } else {
    Deactivate();
  }
}

void UIBase::OnPause() {
  if (auto* g = canvasGroup()) {
    g->SetBlocksRaycasts(false);
    g->SetInteractable(false);
  }
}

void UIBase::OnResume() {
  if (auto* g = canvasGroup()) {
    g->SetBlocksRaycasts(true);
    g->SetInteractable(true);
  }
}

}  // namespace tempodash
