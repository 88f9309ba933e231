/*
 * Runs the star prompt and the exit dialog on one set of controls. RefreshUI starts an opening by
 * raising a counter and clearing the last answer; SetIsExit then picks the layout, points the star
 * references at its row and starts the wave unless the player has rated. RefreshUI has to come
 * first, since it locks the back key and changes the count that the delayed step compares. A tap
 * in StarTouch stops the wave, stores the rating and closes the panel.
 */
#include "progress/RatePanel.h"

#include "core/DateTime.h"
#include "core/MusicName.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/PlatformTool.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/DelayToInvoke.h"
#include "ui/WidgetRefs.h"

namespace tempodash {

using engine::GameObject;

void RatePanel::RefreshUI() {
  ++opening_;
  answered_ = false;
  isCanKeyBack = false;
}

void RatePanel::SetIsExit(bool value) {
  isExit = value;
  // Copied for the delayed step: if the panel is opened again within the three seconds, the counts
  // differ and the old step leaves the new opening alone.
  const int opening = opening_;
  if (value) {
    SetActive(exitText, true);
    SetActive(notText, false);
    SetActive(closeBtn, true);
    if (engine::Text* t = titleText.Get()) t->SetText("Exit");
  } else {
    SetActive(closeBtn, false);
    SetActive(exitText, false);
    SetActive(notText, false);
    if (engine::Text* t = titleText.Get()) t->SetText("Rate");
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(
        [this, opening] {
          if (opening != opening_ || isExit) return;
          if (GameObject* n = notText.Get()) {
            n->SetActive(true);
            if (auto* group = n->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
          }
          isCanKeyBack = true;
        },
        kDeclineDelay));
  }

  const bool rated = PlayerLocalData::IsRate();
  SetActive(rateNode, !value);
  SetActive(adNode, value && rated);
  SetActive(adExitNode, value && !rated);
  // Must run before StopWave and Wave, which work on whatever row starsBtn refers to.
  UseStarsOf(value ? adExitNode.Get() : rateNode.Get());
  StopWave();
  if (rated) return;
  Wave();
}

void RatePanel::UseStarsOf(GameObject* node) {
  for (int i = 0; i < 5; ++i) {
    // A missing node, star or image gives an empty reference, which the other star methods skip,
    // so no star of the previous layout stays in the array.
    GameObject* star = node ? node->FindChild("Button" + std::to_string(i + 1)) : nullptr;
    engine::Image* image = star ? star->GetComponent<engine::Image>() : nullptr;
    starsBtn[static_cast<size_t>(i)] = image ? image->SelfRef<engine::Image>() : engine::Ref<engine::Image>();
  }
}

void RatePanel::SetStar(int index, bool on) {
  if (engine::Image* image = starsBtn[static_cast<size_t>(index)].Get()) image->SetSprite(starsSp[on ? 1 : 0]);
}

void RatePanel::StopWave() {
  for (auto& ref : starsBtn)
    if (engine::Image* image = ref.Get()) engine::Tweens::Kill(&image->gameObject()->transform());
}

// An inviting wave along the row: each star swells and lights, then settles.
void RatePanel::Wave() {
  for (int i = 0; i < 5; ++i) {
    engine::Image* image = starsBtn[static_cast<size_t>(i)].Get();
    if (!image) continue;
    engine::Transform& t = image->gameObject()->transform();
    t.SetLocalScale(glm::vec3(1.0f));
    SetStar(i, false);
    // Makes the stars settle together. Star 0 starts at 0.5 s, swells for 0.1 s and waits 0.7 s;
    // star 4 starts at 0.9 s, swells for 0.1 s and waits 0.3 s: both begin to shrink at 1.3 s.
    const float back = 0.3f + 0.1f * static_cast<float>(4 - i);
    auto self = SelfRef<RatePanel>();
    auto star = image->gameObject()->SelfRef();
    engine::Tweens::Scale(t, 1.2f, 0.1f)
        .SetDelay(0.5f + 0.1f * static_cast<float>(i))
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, star, i, back] {
          RatePanel* p = self.Get();
          GameObject* s = star.Get();
          if (!p || !s) return;
          p->SetStar(i, true);
          engine::Tweens::Scale(s->transform(), 1.0f, 0.08f).SetDelay(back).OnComplete([self, i] {
            if (RatePanel* q = self.Get()) q->SetStar(i, false);
          });
        });
  }
}

void RatePanel::StarTouch(int num) {
  // One answer per opening: a second tap while the panel fades out counts for nothing.
  if (answered_ || num < 1 || num > 5) return;
  answered_ = true;
  // Stopped before the stars are set, or a pending step of the wave could dim a chosen star again.
  // A star caught mid-swell is put back to scale 1 below.
  StopWave();
  starNum = num;
  for (int i = 0; i < 5; ++i) {
    // A tap on the third star gives num 3, which lights indices 0 to 2 and dims 3 and 4.
    SetStar(i, i < num);
    if (engine::Image* image = starsBtn[static_cast<size_t>(i)].Get())
      image->gameObject()->transform().SetLocalScale(glm::vec3(1.0f));
  }
  if (num < 5) UIManager::Instance()->ShowTip("Thank you!", kThanksTime, false);
  else RateUs();
  PlayerLocalData::SetRate(1);
  CloseClick();
}

void RatePanel::RateUs() { PlatformTool::RateForUs(); }

void RatePanel::NoNowClick() {
  PlayClick();
  PlayerLocalData::SetShowRateTime(DateTime::Now());
  UIManager::Instance()->HidePanel(UIType::RATE, true);
}

void RatePanel::CloseClick() {
  // Closing the exit dialog leaves the stored prompt time as it was; only leaving the rate prompt
  // renews it.
  if (!isExit) PlayerLocalData::SetShowRateTime(DateTime::Now());
  UIManager::Instance()->HidePanel(UIType::RATE, true);
}

void RatePanel::AndroidKeyBack() {
  if (isExit || isCanKeyBack) CloseClick();
}

void RatePanel::Exit() {
  PlayClick();
  engine::Log::Debug("退出游戏");
  engine::Application::Quit();
}

}  // namespace tempodash
