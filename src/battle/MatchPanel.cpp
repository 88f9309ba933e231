/*
 * Runs the battle's matching screen from opening to the start of the level download. RefreshUI
 * resets the screen, picks the matching length and builds the seats' cars while they are hidden;
 * Update then advances the clock, reveals seats as their times pass and calls DrawSong once.
 * DrawSong chains two delayed steps that show the song's name and then call StartBattle. The seats
 * come from BattleManager's own list, which the panel points to and does not own, so ChangeCar
 * writes an opponent's paint straight into it.
 */
#include "battle/MatchPanel.h"

#include <cstdio>

#include "ads/AdController.h"
#include "data/BattleManager.h"
#include "data/DataManager.h"
#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/BattleArt.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainRoleTouch.h"
#include "progress/GarageStage.h"
#include "progress/RewardArt.h"
#include "ui/DelayToInvoke.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash {

using engine::GameObject;

namespace {
void SetActive(const engine::Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
void SetActive(const engine::Ref<engine::Text>& t, bool on) {
  if (engine::Text* text = t.Get()) text->gameObject()->SetActive(on);
}
engine::Text* TextOf(GameObject* row, const char* path) {
  GameObject* o = row ? row->FindChild(path) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}
void SetAvatar(GameObject* row, const std::string& sprite) {
  GameObject* o = row ? row->FindChild("avatar_mask/avatar") : nullptr;
  if (auto* image = o ? o->GetComponent<engine::Image>() : nullptr) image->SetSprite(sprite);
}
}  // namespace

// Each draw starts from the time before it, so the times never go down and Update can walk them
// with one counter. With a matchSucesTime of 6, seat 1 falls between 0.25 and 2, seat 2 between
// that and 3, and seat 3 at 6.
std::vector<float> MatchPanel::RevealTimes(float matchSucesTime) {
  std::vector<float> d(4);
  d[0] = 0.25f;
  d[1] = engine::Random::Range(d[0], matchSucesTime / 3.0f);
  d[2] = engine::Random::Range(d[1], matchSucesTime / 2.0f);
  d[3] = matchSucesTime;
  return d;
}

// With fewer than two songs the answer is 0, so a sole unlocked song can still be drawn; DrawSong
// handles the empty list before it asks.
int MatchPanel::DrawSongIndex(int count) {
  if (count < 2) return 0;
  return engine::Random::Range(1, count);
}

void MatchPanel::RefreshUI() {
  // Delayed steps of an earlier opening compare this number with the one they captured and stop
  // when it differs, so they can't start a battle on the reopened screen.
  ++opening_;
  userList = &BattleManager::Instance()->UserList();
  matchTime = 0.0f;
  aimLoopNum = 0;
  matchSucesTime = engine::Random::Range(5.0f, 10.0f);
  isTimeEnd = false;
  gameBegin = false;
  isSelectSong = false;
  revealed_ = 0;

  SetActive(matchSkeleton, true);
  SetActive(timeText, true);
  SetActive(songText, false);
  SetActive(songNameBg, false);
  SetActive(songSkeleton, false);
  if (engine::Text* t = timeText.Get()) t->SetText("0");

  for (size_t k = 0; k < persons.size(); ++k) {
    GameObject* row = persons[k].Get();
    if (engine::Text* t = TextOf(row, "Text_name")) t->SetText("");
    if (engine::Text* t = TextOf(row, "Text")) t->SetText("Waiting...");
    SetAvatar(row, deAvatar);
    if (k < cars.size()) SetActive(cars[k], false);
  }
  reveal_ = RevealTimes(matchSucesTime);
  for (size_t k = 0; k < cars.size() && k < userList->size(); ++k) {
    GameObject* car = cars[k].Get();
    ChangeCar(car ? car->FindChild("MatchPanelCar/carNode") : nullptr, (*userList)[k].CarId(), static_cast<int>(k));
  }
}

void MatchPanel::ChangeCar(GameObject* carNode, int id, int index) {
  engine::Log::Debug("MatchPanel: seat " + std::to_string(index) + " drives car " + std::to_string(id));
  if (!userList || index < 0 || index >= static_cast<int>(userList->size())) return;
  BattleUserData& seat = (*userList)[static_cast<size_t>(index)];
  // An opponent keeps the paint drawn here: its robot drives in it during the run.
  const PaintPath* paint = nullptr;
  if (index > 0) {
    paint = DataManager::Instance()->GetRandomPointListById(id);
    seat.SetPaint(paint ? std::optional<PaintPath>(*paint) : std::nullopt);
  } else {
    paint = DataManager::Instance()->GetSelectPointListById(id);
  }
  // This check comes after the paint is settled, so an opponent gets its paint for the run even
  // when there is no node to show a car on.
  if (!carNode) return;
  // Going from the last child down keeps the remaining indexes valid while DestroyImmediate
  // shrinks the list.
  for (size_t i = carNode->childCount(); i > 0; --i) GameObject::DestroyImmediate(carNode->GetChild(i - 1));
  // The car's model on a small turning stage; where no renderer draws it, a
  // flat icon in the paint's colour stands in (Update switches between them).
  GameObject* icon = RewardArt::CarIcon(carNode, "car" + std::to_string(id), {200, 110}, {0, 0});
  if (paint && !paint->Color().empty()) RewardArt::ShowCarInPaint(icon, id, RewardArt::PaintColour(paint->Color()));
  else RewardArt::ShowCar(icon, id);
  constexpr glm::vec2 kView{200, 110};
  auto* view = UIStyle::Picture(carNode, "carView", UIStyle::kCircleSprite, kView, {0, 0});
  view->SetRaycastTarget(false);
  GarageStage* stage = GarageStage::Build(*view->gameObject(), kView);
  if (GameObject* model = stage->PlaceCar(id); model && paint) PaintRule::ApplyPaint(*model, id, *paint);
  auto* spin = view->gameObject()->AddComponent<MainRoleTouch>();
  spin->role = stage->turntable;
  spin->ResetRole();
  ShowModelOrIcon(carNode);
}

void MatchPanel::ShowModelOrIcon(GameObject* carNode) {
  GameObject* view = carNode ? carNode->FindChild("carView") : nullptr;
  GarageStage* stage = view ? view->GetComponent<GarageStage>() : nullptr;
  if (!stage) return;
  // Everything under carNode apart from carView takes the opposite state of the model. SetActive
  // is called only on a change, because Update runs this for the cars on every frame.
  const bool model = stage->Shown();
  if (view->activeSelf() != model) view->SetActive(model);
  for (size_t i = 0; i < carNode->childCount(); ++i)
    if (GameObject* child = carNode->GetChild(i); child != view && child->activeSelf() == model)
      child->SetActive(!model);
}

void MatchPanel::RevealSeat(int k) {
  if (!userList || k >= static_cast<int>(userList->size())) return;
  const BattleUserData& user = (*userList)[static_cast<size_t>(k)];
  GameObject* row = k < static_cast<int>(persons.size()) ? persons[static_cast<size_t>(k)].Get() : nullptr;
  if (engine::Text* t = TextOf(row, "Text_name")) t->SetText(user.UserName());
  if (engine::Text* t = TextOf(row, "Text")) t->SetText("Win: " + std::to_string(user.WinRate()));
  SetAvatar(row, BattleArt::AvatarOf(user, deAvatar));
  if (k < static_cast<int>(cars.size())) SetActive(cars[static_cast<size_t>(k)], true);
}

void MatchPanel::Update() {
  // The test runs before this frame's time is added, so even after a long frame the last seat is
  // revealed one Update before the draw. With a matchSucesTime of 6 it waits for 6.5. The flag is
  // set first, so DrawSong runs once per opening even when it finds no song.
  if (matchTime >= matchSucesTime + 0.5f && !isSelectSong) {
    isSelectSong = true;
    DrawSong();
  }
  matchTime += engine::Time::deltaTime;
  for (const auto& car : cars)
    if (GameObject* c = car.Get()) ShowModelOrIcon(c->FindChild("MatchPanelCar/carNode"));
  // A loop, not a single test, so that one long frame reveals each seat whose time it passed.
  while (revealed_ < static_cast<int>(reveal_.size()) && matchTime >= reveal_[static_cast<size_t>(revealed_)])
    RevealSeat(revealed_++);
  if (engine::Text* t = timeText.Get()) {
    char buf[16];
    // Rounds to the nearest second, so 2.6 shows as 3.
    std::snprintf(buf, sizeof buf, "%.0f", matchTime);
    t->SetText(buf);
  }
}

void MatchPanel::DrawSong() {
  DataManager* data = DataManager::Instance();
  data->GetAllSongList("normal");  // the unlocked list is taken from the normal songs, gathered on first ask
  const DataManager::SongList songs = data->GetAllUnlockSongList();
  if (songs.empty()) {
    engine::Log::Error("MatchPanel: no unlocked song to draw");
    return;
  }
  curSong = *songs[static_cast<size_t>(DrawSongIndex(static_cast<int>(songs.size())))];
  isTimeEnd = true;
  SetActive(matchSkeleton, false);
  SetActive(timeText, false);
  SetActive(songSkeleton, true);
  if (engine::Text* t = songText.Get()) t->SetText(curSong.SongName());
  // The callbacks run later, so they look the panel up through a Ref instead of holding a raw
  // pointer, and carry the opening they belong to.
  const int opening = opening_;
  auto self = SelfRef<MatchPanel>();
  StartCoroutine(DelayToInvoke::DelayToInvokeDo(
      [self, opening] {
        MatchPanel* p = self.Get();
        if (!p || p->opening_ != opening) return;
        SetActive(p->songText, true);
        SetActive(p->songNameBg, true);
        SetActive(p->songSkeleton, false);
        p->StartCoroutine(DelayToInvoke::DelayToInvokeDo(
            [self, opening] {
              // Both checks are repeated here because the panel may be gone or reopened after
              // these further 1.5 seconds. StartBattle is thus reached about 3.5 seconds after the
              // draw.
              if (MatchPanel* q = self.Get(); q && q->opening_ == opening) q->StartBattle();
            },
            1.5f));
      },
      2.0f));
}

void MatchPanel::StartBattle() {
  if (gameBegin) return;
  gameBegin = true;
  AdController::InterstitialBetweenScreens();
  UIManager::Instance()->HideAllPanel(false);
  if (auto* download = dynamic_cast<DownLoadPanel*>(UIManager::Instance()->ShowPanel(UIType::DOWNLOAD, true)))
    download->InitData(curSong, "online");
  // Counted as the download screen is asked for, so the number covers battles begun, not battles
  // finished.
  PlayerLocalData::SetBattleGameNum(PlayerLocalData::BattleGameNum() + 1);
}

}  // namespace tempodash
