// Battle mode's screens drawn over the frame at the two screen shapes the game
// must read well on, checked by pixels: the matching screen once every seat is
// in, and the settled battle results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/MatchPanel.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/BattleManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/util/Random.h"
#include "level/BattleUILogic.h"
#include "level/BattleUserItem.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/support/GameHost.h"
#include "tests/support/StraightRun.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class BattleRenderTest : public PanelRenderTest {
 protected:
  void SetUp() override {
    OpenScreen();
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetBattleGameNumWin(12);
    engine::Random::InitState(11);
    BattleManager::Instance()->Match(false);
  }
  // A 12 s straight battle run ("online") in the game scene, its HUD drawn.
  static GameManager* StartBattleRun() {
    GameManager* game = StraightRun::Showcase("online").Start();
    return game;
  }
  void TearDown() override {
    if (BattleManager* b = BattleManager::Instance()) engine::GameObject::DestroyImmediate(b->gameObject());
    PanelRenderTest::TearDown();
  }
};

TEST_P(BattleRenderTest, TheMatchingScreenShowsEverySeatWithItsCar) {
  auto* panel = UIManager::Instance()->ShowPanel<MatchPanel>(UIType::MATCH, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(panel->matchSucesTime + 0.1f);  // every seat in, the song not yet drawn
  ASSERT_EQ(panel->Revealed(), 4);
  render::CapturedFrame frame = Capture("match_" + tag + ".png");
  const std::string bg = "UIManager/MatchPanel/bg";
  EXPECT_EQ(host->Text(bg + "/person0/Text_name"), "You");
  EXPECT_EQ(host->Text(bg + "/person0/Text"), "Win: 12");
  // The player's name in gold, an opponent's in teal, the matching seconds in yellow.
  EXPECT_GT(Count(frame, BoxOf(bg + "/person0/Text_name"), UIStyle::kGold, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/person2/Text_name"), UIStyle::kTeal, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/timeText"), UIStyle::kYellow, 40), 20);
  // A seat without a picture of its own (the player's) shows a figure, not an empty ring.
  const Box face = BoxOf(bg + "/person0/avatar_mask/avatar");
  EXPECT_GT(Count(frame, face, {0.78f, 0.82f, 0.95f}, 24), Area(face) / 8) << "the player's seat shows its figure";
  // Each seat's car model stands on its turning stage: a good share of the
  // stage's picture is car and platform, not the card around them.
  for (int k = 0; k < 4; ++k) {
    const std::string car = bg + "/person" + std::to_string(k) + "/car" + std::to_string(k);
    EXPECT_TRUE(host->IsVisible(car)) << k;
    const Box view = BoxOf(car + "/MatchPanelCar/carNode/carView");
    EXPECT_GT(Area(view) - Count(frame, view, glm::vec3(UIStyle::kPanelInner), 12), Area(view) / 6) << k;
  }
}

TEST_P(BattleRenderTest, TheResultsShowThePlacesScoresAndPrizes) {
  GameManager* game = StartBattleRun();
  auto& seats = BattleManager::Instance()->UserList();
  const int scores[] = {18450, 21300, 9600, 15200};
  for (size_t k = 0; k < 4; ++k) seats[k].SetScore(scores[k]);
  seats[0].SetCarId(12);
  game->Score = 18450;
  UIManager::Instance()->ShowPanel(UIType::BATTLEEND, true);
  host->StepSeconds(2.6f);  // the prize's tip has come and gone
  render::CapturedFrame frame = Capture("battle_end_" + tag + ".png");
  const std::string bg = "UIManager/BattleEndPanel/bg";
  // 18450 on car 12 settles to 22140: the player takes first place and 20 coins.
  EXPECT_EQ(host->Text(bg + "/person0/Text_name"), "You");
  EXPECT_EQ(host->Text(bg + "/person0/Text_score"), "22,140");
  EXPECT_GT(Count(frame, BoxOf(bg + "/person0/Text_score"), UIStyle::kGold, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/person1/Text_score"), UIStyle::kTeal, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/person0/Text_coin"), UIStyle::kGold, 40), 30);
  EXPECT_GT(Count(frame, BoxOf(bg + "/songText"), UIStyle::kTextMuted, 40), 40);
  // The rematch button turns grey once the battle is settled.
  EXPECT_GT(Count(frame, BoxOf(bg + "/settlement/againBtn"), glm::vec3(166.0f / 255.0f) * UIStyle::kGold.x, 60), 0);
  EXPECT_GT(Count(frame, BoxOf(bg + "/againTipText"), UIStyle::kYellow, 40), 20);
}

TEST_P(BattleRenderTest, TheRankingStripShowsTheFourCardsUnderTheScore) {
  GameManager* game = StartBattleRun();
  for (int note = 0; note < 12; ++note) {
    game->Score += 150;
    EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::NoteCheck, game);
    game->battleUILogic->UserListSort();
  }
  host->StepSeconds(4.0f);  // the countdown is over, the cards have moved into place
  render::CapturedFrame frame = Capture("battle_strip_" + tag + ".png");
  const std::string strip = "GameCanvas/battleUI";
  EXPECT_GT(Count(frame, BoxOf(strip + "/item0/userName"), UIStyle::kGold, 40), 0);
  int teal = 0;
  for (int k = 1; k <= 3; ++k)
    teal += Count(frame, BoxOf(strip + "/item" + std::to_string(k) + "/userName"), UIStyle::kTeal, 40);
  EXPECT_GT(teal, 30);
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(Count(frame, BoxOf(strip + "/item" + std::to_string(k) + "/score"), UIStyle::kText, 40), 10) << k;
  EXPECT_FALSE(host->IsVisible("GameCanvas/stars"));
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
