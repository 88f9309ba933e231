/*
 * Settles a finished battle and runs the rematch countdown. RefreshUI copies the seats from
 * BattleManager, puts the run's score on the player's own and calls GameSettlement in the same
 * pass, which replaces the list with the placed one and fills the rows. Update then counts down
 * and starts the rematch if the player agreed through AgainClick. All of them share userList and
 * myUserData, a pointer into that list which FindMe must renew whenever the list is replaced.
 */
#include "battle/BattleEndPanel.h"

#include <algorithm>
#include <cstdio>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "core/GameConfig.h"
#include "core/MusicName.h"
#include "data/BattleManager.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "level/BattleArt.h"
#include "level/BattleSettlement.h"
#include "level/GameManager.h"
#include "level/ResultsSettlement.h"
#include "net/NetworkTool.h"
#include "ui/AudioManager.h"
#include "ui/ClickSound.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace tempodash {

using engine::GameObject;

namespace {
constexpr glm::vec4 kPlayerScore{254.0f / 255.0f, 215.0f / 255.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRivalScore{46.0f / 255.0f, 230.0f / 255.0f, 202.0f / 255.0f, 1.0f};
constexpr glm::vec4 kGrey{166.0f / 255.0f, 166.0f / 255.0f, 166.0f / 255.0f, 1.0f};

int Percent(float bonus) { return ResultsSettlement::BonusPercent(bonus); }
// The paths are the child names that the panel's layout gives each row. A null row or an absent
// child yields null, so callers can pass an empty seat and just skip the text.
engine::Text* TextOf(GameObject* row, const char* path) {
  GameObject* o = row ? row->FindChild(path) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}
void Show(GameObject* row, const char* path, bool on) {
  if (GameObject* o = row ? row->FindChild(path) : nullptr) o->SetActive(on);
}
std::string Plus(const std::string& text, const char* suffix = "") {
  std::string out("+");
  out.append(text).append(suffix);
  return out;
}
void Tip(const std::string& text, float seconds) { UIManager::Instance()->ShowTip(text, seconds, false); }
}  // namespace

void BattleEndPanel::RefreshUI() {
  isSettlement = false;
  isTimeEnd = false;
  leaving_ = false;
  GameManager* run = GameManager::Instance();
  if (run) curSong = run->CurrentSong;
  againTime = kAgainTime;
  if (engine::Text* t = againTipText.Get()) t->gameObject()->SetActive(false);
  if (engine::Text* t = updateText.Get()) t->gameObject()->SetActive(true);
  userList = BattleManager::Instance()->UserList();
  FindMe();
  // The player's card follows the run's score; the run's own figure is the one to settle.
  if (run && myUserData) myUserData->SetScore(run->Score);
  SetAgainColor(false);

  // A run is paid once, however often its results are shown.
  GameObject* runObject = run ? run->gameObject() : nullptr;
  // On the first showing settledRun_ does not hold this run's object, so paid_ is false and the
  // coins are paid. When the same run is shown again the two match and GameSettlement only
  // redraws.
  paid_ = runObject && settledRun_.Get() == runObject;
  if (runObject) settledRun_ = runObject->SelfRef();
  runCoins_ = run ? run->ExtraCoinNum : 0;

  for (const auto& o : settlementObjs)
    if (GameObject* g = o.Get()) g->SetActive(false);
  ShowChat();
  SetPersonData();
  if (engine::Text* t = songText.Get()) t->SetText(curSong.SongName());
  GameSettlement();
  if (engine::Text* t = updateText.Get()) t->gameObject()->SetActive(false);
  // Set after the settlement, so a further GameSettlement call during this showing pays nothing.
  paid_ = true;
}

// The result points into userList's storage: assigning the list leaves it dangling until this runs
// again. It is null when no seat has the local id.
void BattleEndPanel::FindMe() {
  myUserData = nullptr;
  for (auto& user : userList)
    if (user.Id() == GameConfig::myLocalId) myUserData = &user;
}

void BattleEndPanel::SetAgainColor(bool grey) {
  if (engine::Button* b = againBtn.Get())
    if (engine::Graphic* g = b->targetGraphic()) g->SetColor(grey ? kGrey : glm::vec4(1.0f));
}

// Fills as many rows as there are both seats and users. It also blanks the coin text and hides the
// coin icon, so prizes have to be written after this call, as GameSettlement does. A bonus of 12
// percent reads "+12 %", and one of zero is hidden.
void BattleEndPanel::SetPersonData() {
  for (size_t k = 0; k < persons.size() && k < userList.size(); ++k) {
    GameObject* row = persons[k].Get();
    if (!row) continue;
    const BattleUserData& user = userList[k];
    const bool me = user.Id() == GameConfig::myLocalId;
    if (GameObject* a = row->FindChild("avatar_mask/avatar"))
      if (auto* image = a->GetComponent<engine::Image>()) image->SetSprite(BattleArt::AvatarOf(user, deSp));
    if (engine::Text* t = TextOf(row, "Text_name")) t->SetText(user.UserName());
    if (engine::Text* t = TextOf(row, "Text_score")) {
      t->SetText(NumberFormat::Thousands(user.Score()));
      t->SetColor(me ? kPlayerScore : kRivalScore);
    }
    const int scoreAdd = Percent(GameManager::GetCarExtraScore(user.CarId()));
    Show(row, "Text_score_add", scoreAdd > 0);
    if (engine::Text* t = TextOf(row, "Text_score_add")) t->SetText(Plus(std::to_string(scoreAdd), " %"));
    const int coinAdd = Percent(GameManager::GetCarExtraCoin(user.CarId()));
    Show(row, "Text_coin_add", coinAdd > 0);
    if (engine::Text* t = TextOf(row, "Text_coin_add")) t->SetText(Plus(std::to_string(coinAdd), " %"));
    if (engine::Text* t = TextOf(row, "Text_coin")) t->SetText("");
    Show(row, "coin_icon", false);
  }
}

void BattleEndPanel::ShowChat() {
  for (size_t k = 0; k < persons.size() && k < userList.size(); ++k)
    Show(persons[k].Get(), "Image_again", userList[k].IsAgain());
}

// Settle runs on every showing because the places and prizes are needed for display; only Apply
// and the tip depend on paid_. The placed list overwrites userList, so a second call without
// reloading the list would settle already settled seats.
void BattleEndPanel::GameSettlement() {
  const BattleSettlement::Change change = BattleSettlement::Settle(userList, runCoins_, GameConfig::myLocalId);
  if (!paid_) BattleSettlement::Apply(change);
  userList = change.placed;
  FindMe();
  SetPersonData();
  ShowChat();
  SetAgainColor(true);
  isSettlement = true;
  // prizes runs parallel to the placed list, so index k means the same seat in both. A seat that
  // won nothing loses its coin bonus label too; a prize of 120 shows as "+120" with the icon.
  for (size_t k = 0; k < userList.size(); ++k) {
    GameObject* row = k < persons.size() ? persons[k].Get() : nullptr;
    const int coins = change.prizes[k];
    if (coins <= 0) {
      Show(row, "Text_coin_add", false);
      continue;
    }
    if (engine::Text* t = TextOf(row, "Text_coin")) t->SetText(Plus(std::to_string(coins)));
    Show(row, "coin_icon", true);
  }
  if (!paid_ && change.myPrize > 0) Tip("You got " + std::to_string(change.myPrize) + " cash.", 1.5f);
  for (const auto& o : settlementObjs)
    if (GameObject* g = o.Get()) g->SetActive(true);
}

// Idle until the settlement is done and again once the time is up. The text rounds to whole
// seconds, so 5.6 left shows as 6 and 0.4 as 0.
void BattleEndPanel::Update() {
  if (!isSettlement || isTimeEnd) return;
  againTime -= engine::Time::deltaTime;
  if (engine::Text* t = againTipText.Get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Time:%.0f", std::max(0.0f, againTime));
    t->gameObject()->SetActive(true);
    t->SetText(buf);
  }
  if (againTime >= 0.0f) return;
  // Set before the rematch starts, so the end of the countdown is handled once.
  isTimeEnd = true;
  if (myUserData && myUserData->IsAgain()) {
    AutoAgainPlay();
    return;
  }
  if (engine::Text* t = againTipText.Get()) t->SetText("All players have exited.");
  SetAgainColor(true);
}

void BattleEndPanel::AutoAgainPlay() {
  UIManager::Instance()->HidePanel(UIType::BATTLEEND, false);
  BattleManager::Instance()->Match(true);
  UIManager::Instance()->ShowPanel(UIType::MATCH, false);
}

// Agreeing only marks the player's seat and shows the bubble; Update starts the match when the
// time runs out. A second click after agreeing does nothing, and one after the window has closed
// only makes the countdown text swell and shrink back.
void BattleEndPanel::AgainClick() {
  PlayClick();
  if (myUserData && myUserData->IsAgain()) return;
  if (isTimeEnd) {
    if (engine::Text* t = againTipText.Get()) {
      engine::Transform& form = t->gameObject()->transform();
      // Holds a Ref because the text may be destroyed before the first tween completes.
      engine::Tweens::Scale(form, 1.2f, 0.3f).OnComplete([ref = t->gameObject()->SelfRef()] {
        if (GameObject* g = ref.Get()) engine::Tweens::Scale(g->transform(), 1.0f, 0.2f);
      });
    }
    return;
  }
  if (!NetworkTool::IsNetworkReachability()) {
    Tip("Please check your network!", 4.0f);
    return;
  }
  if (myUserData) myUserData->SetIsAgain(true);
  ShowChat();
}

// Does not wait for the countdown. It takes the same steps as AutoAgainPlay, but passes false to
// Match.
void BattleEndPanel::MatchClick() {
  PlayClick();
  if (!NetworkTool::IsNetworkReachability()) {
    Tip("Please check your network!", 4.0f);
    return;
  }
  UIManager::Instance()->HidePanel(UIType::BATTLEEND, false);
  BattleManager::Instance()->Match(false);
  UIManager::Instance()->ShowPanel(UIType::MATCH, false);
}

void BattleEndPanel::CloseClick() {
  if (leaving_) return;
  static constexpr const char* kMainScene = "MainScene";
  // Checked before leaving_ is set, so a failed attempt does not block the next click.
  if (!engine::SceneManager::IsRegistered(kMainScene)) {
    engine::Log::Error("BattleEndPanel: no scene \"MainScene\" to go home to");
    return;
  }
  leaving_ = true;
  auto op = engine::Engine::Instance()->Scenes().LoadSceneAsync(kMainScene);
  // The switch to the main view must happen even if the panel is gone when the load completes, so
  // only the reset of leaving_ goes through the Ref.
  op->completed.Connect([self = SelfRef<BattleEndPanel>()](engine::AsyncOperation&) {
    UIManager* ui = UIManager::Instance();
    ui->HidePanel(UIType::BATTLEEND, false);
    ui->ShowPanel(UIType::MAIN, false);
    if (BattleEndPanel* p = self.Get()) p->leaving_ = false;
  });
}

}  // namespace tempodash
