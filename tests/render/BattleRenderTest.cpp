// Battle mode's screens drawn over the frame at the two screen shapes the game
// must read well on, checked by pixels: the matching screen once every seat is
// in, and the settled battle results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/BattleManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/level/TrackFixture.h"
#include "tests/support/GameHost.h"
#include "ui/BattleUILogic.h"
#include "ui/BattleUserItem.h"
#include "ui/MatchPanel.h"
#include "ui/UIManager.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

struct Box {
  int x0, y0, x1, y1;  // image pixels, rows from the top
};

class BattleRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    const glm::ivec2 size = GetParam();
    tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    host = std::make_unique<GameHost>(size.x, size.y);
    std::string error;
    offscreen = render::OffscreenRenderer::Create(size.x, size.y, 4, &error);
    ASSERT_TRUE(offscreen) << error;
    PlayerLocalData::InitData();
    PlayerLocalData::SetIsFirstPlay(false);
    PlayerLocalData::SetBattleGameNumWin(12);
    engine::Random::InitState(11);
    BattleManager::Instance()->Match(false);
  }
  void TearDown() override {
    if (BattleManager* b = BattleManager::Instance()) engine::GameObject::DestroyImmediate(b->gameObject());
    offscreen.reset();
    host.reset();
  }
  render::Image Capture(const std::string& png) {
    render::Image frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    EXPECT_TRUE(frame.SavePng(png, nullptr));  // kept next to the test program for a look by eye
    return frame;
  }
  Box BoxOf(const std::string& path) const {
    engine::GameObject* o = host->Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {0, 0, 0, 0};
    engine::Rect r = engine::RectTransform::Of(o)->ScreenRect();
    int h = engine::Screen::height;
    return {static_cast<int>(r.x), static_cast<int>(h - (r.y + r.height)), static_cast<int>(r.x + r.width),
            static_cast<int>(h - r.y)};
  }
  static int Count(const render::Image& img, Box box, glm::vec3 color, int tolerance) {
    glm::ivec3 c = glm::ivec3(glm::round(color * 255.0f));
    int n = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, img.height); ++y)
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, img.width); ++x) {
        glm::ivec4 p = img.At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
          ++n;
      }
    return n;
  }

  std::string tag;
  std::unique_ptr<GameHost> host;
  std::unique_ptr<render::OffscreenRenderer> offscreen;
};

TEST_P(BattleRenderTest, TheMatchingScreenShowsEverySeatWithItsCar) {
  auto* panel = UIManager::Instance()->ShowPanel<MatchPanel>(UIType::MATCH, true);
  ASSERT_NE(panel, nullptr);
  host->StepSeconds(panel->matchSucesTime + 0.1f);  // every seat in, the song not yet drawn
  ASSERT_EQ(panel->Revealed(), 4);
  render::Image frame = Capture("match_" + tag + ".png");
  const std::string bg = "UIManager/MatchPanel/bg";
  EXPECT_EQ(host->Text(bg + "/person0/Text_name"), "You");
  EXPECT_EQ(host->Text(bg + "/person0/Text"), "Win: 12");
  // The player's name in gold, an opponent's in teal, the matching seconds in yellow.
  EXPECT_GT(Count(frame, BoxOf(bg + "/person0/Text_name"), UIStyle::kGold, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/person2/Text_name"), UIStyle::kTeal, 40), 40);
  EXPECT_GT(Count(frame, BoxOf(bg + "/timeText"), UIStyle::kYellow, 40), 20);
  // Each seat's car is drawn: its white-and-dark wheels stand out of the card.
  for (int k = 0; k < 4; ++k) {
    const std::string car = bg + "/person" + std::to_string(k) + "/car" + std::to_string(k);
    EXPECT_TRUE(host->IsVisible(car)) << k;
    EXPECT_GT(Count(frame, BoxOf(car), {0.08f, 0.08f, 0.1f}, 10), 100) << k;
  }
}

TEST_P(BattleRenderTest, TheResultsShowThePlacesScoresAndPrizes) {
  GameManager* game = GameScene::Build();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  for (int i = 0; i < 12; ++i) game->TerrainDataList.push_back(Row(TerrainType::LINE, 0, 0, 1));
  SongData song;
  song.SetSongName("Neon Skyline");
  song.SetEndTime(12000);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr,
      GameManager::GamePlayArgs{song, std::make_shared<engine::AudioClip>("Test", 12.0f), 0, "online"});
  auto& seats = BattleManager::Instance()->UserList();
  const int scores[] = {18450, 21300, 9600, 15200};
  for (size_t k = 0; k < 4; ++k) seats[k].SetScore(scores[k]);
  seats[0].SetCarId(12);
  game->Score = 18450;
  UIManager::Instance()->ShowPanel(UIType::BATTLEEND, true);
  host->StepSeconds(1.0f);
  render::Image frame = Capture("battle_end_" + tag + ".png");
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
  GameManager* game = GameScene::Build();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  for (int i = 0; i < 12; ++i) game->TerrainDataList.push_back(Row(TerrainType::LINE, 0, 0, 1));
  SongData song;
  song.SetSongName("Neon Skyline");
  song.SetEndTime(12000);
  EventManager<MainSceneEvent, GameManager::GamePlayArgs>::PostNotification(
      MainSceneEvent::GamePlay, nullptr,
      GameManager::GamePlayArgs{song, std::make_shared<engine::AudioClip>("Test", 12.0f), 0, "online"});
  for (int note = 0; note < 12; ++note) {
    game->Score += 150;
    EventManager<GameSceneEvent>::PostNotification(GameSceneEvent::NoteCheck, game);
    game->battleUILogic->UserListSort();
  }
  host->StepSeconds(4.0f);  // the countdown is over, the cards have moved into place
  render::Image frame = Capture("battle_strip_" + tag + ".png");
  const std::string strip = "GameCanvas/battleUI";
  EXPECT_GT(Count(frame, BoxOf(strip + "/item0/userName"), UIStyle::kGold, 40), 0);
  int teal = 0;
  for (int k = 1; k <= 3; ++k) teal += Count(frame, BoxOf(strip + "/item" + std::to_string(k) + "/userName"), UIStyle::kTeal, 40);
  EXPECT_GT(teal, 30);
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(Count(frame, BoxOf(strip + "/item" + std::to_string(k) + "/score"), UIStyle::kText, 40), 10) << k;
  EXPECT_FALSE(host->IsVisible("GameCanvas/stars"));
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleRenderTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1600)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& screen) {
                           return std::to_string(screen.param.x) + "x" + std::to_string(screen.param.y);
                         });

}  // namespace
}  // namespace tempodash::test
