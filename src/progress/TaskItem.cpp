/*
 * Shows one task record in a row and pays its reward when the button is pressed. InitData stores
 * the shared record and RefreshData redraws everything from it, so the row keeps no copy that
 * could go stale. BtnGetClick lets the task manager decide on the claim, then redraws from the
 * same record.
 */
#include "progress/TaskItem.h"

#include "core/MusicName.h"
#include "data/TaskManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash {

// With a target of 5, "Play {0} songs" becomes "Play 5 songs". Each search resumes behind the
// inserted number.
std::string TaskItem::Describe(const TaskData& data) {
  std::string text = data.describe;
  const std::string target = std::to_string(data.taskNum);
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + target.size()))
    text.replace(at, 3, target);
  return text;
}

void TaskItem::InitData(const std::shared_ptr<TaskData>& data, int index) {
  curData = data;
  index_ = index;
  RefreshData();
}

void TaskItem::RefreshData() {
  const TaskData* data = curData.get();
  if (!data) return;
  engine::Image* fill = progress.Get();
  // A target of zero or less counts as full, which also avoids dividing by zero; 3 of 12 fills a
  // quarter.
  if (fill)
    fill->SetFillAmount(data->taskNum > 0 ? static_cast<float>(data->completeValue) / static_cast<float>(data->taskNum)
                                          : 1.0f);
  if (engine::Text* t = progressText.Get())
    t->SetText(std::to_string(data->completeValue) + "/" + std::to_string(data->taskNum));
  if (engine::Text* t = desText.Get()) {
    t->SetText(Describe(*data));
    // A long text is set smaller so it stays on its line above the bar.
    const float width = t->rectTransform()->size().x;
    // Starts again from the full size each time, because a reused row may still have the small
    // size of its last text. A width of zero skips the shrinking.
    int size = kTextSize;
    t->SetFontSize(size);
    while (width > 0.0f && size > kTextMinSize && t->preferredWidth() > width) t->SetFontSize(--size);
  }
  if (engine::Text* t = valueText.Get()) t->SetText(std::to_string(data->rewardNum));

  engine::GameObject* bar = fill ? fill->gameObject()->parent() : nullptr;
  // At most one of button, bar and done mark is shown. An achievement never counts as collected
  // today, so it has only the first two.
  const bool collectedToday = !data->isAchievement && data->completeCount > 0;
  const bool reached = data->IsReached();
  if (engine::GameObject* b = getBtn.Get()) b->SetActive(!collectedToday && reached);
  if (bar) bar->SetActive(!collectedToday && !reached);
  if (engine::GameObject* done = compeletIcon.Get()) done->SetActive(collectedToday);

  if (engine::Image* reward = rewardIcon.Get()) {
    reward->SetSprite(rewardSp[data->rewardType == static_cast<int>(TaskData::RewardType::POWER) ? 1 : 0]);
    reward->SetNativeSize();
  }
  // Task types count from 1, so type 3 uses iconSp[2]. A type out of range leaves the icon as it
  // was.
  if (engine::Image* kind = icon.Get())
    if (data->taskType >= 1 && data->taskType <= static_cast<int>(iconSp.size()))
      kind->SetSprite(iconSp[static_cast<size_t>(data->taskType - 1)]);
}

void TaskItem::BtnGetClick() {
  TaskData* data = curData.get();
  if (!data) return;
  AudioManager* audio = AudioManager::Instance();
  // Only a reached task pays, and a daily task only once a day.
  if (!data->CanClaim()) {
    audio->PlaySound(MusicName::btn, true, false);
    return;
  }
  // Kind and amount are read before the claim, so sound and tip name what was paid even if the
  // claim changes the record.
  const bool energy = data->rewardType == static_cast<int>(TaskData::RewardType::POWER);
  const int amount = data->rewardNum;
  if (!TaskManager::Instance()->ClaimReward(*data, this)) return;
  RefreshData();
  audio->PlaySound(energy ? MusicName::getEnergy : MusicName::getgold, true, false);
  UIManager::Instance()->ShowTip("Got " + std::to_string(amount) + (energy ? " energy." : " cash."), 1.5f, false);
}

}  // namespace tempodash
