// The song list: recycling rows, tabs and cross-promotion rows, favourites
// kept in the record, the play and leaderboard buttons, star grades.
#include <gtest/gtest.h>

#include "ads/AdController.h"
#include "ads/PromoManager.h"
#include "data/PlayerLocalData.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/DownLoadPanel.h"
#include "tests/support/SongListFixture.h"
#include "ui/ISongBoard.h"
#include "ui/SongListArt.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

// The leaderboard as the song rows see it: a panel that is handed a song.
class RecordingBoard : public UIBase, public ISongBoard {
 public:
  void ShowSong(const std::shared_ptr<SongData>& s) override { song = s; }
  std::shared_ptr<SongData> song;
};

std::vector<int> LevelIds(const std::vector<std::shared_ptr<SongData>>& songs) {
  std::vector<int> ids;
  for (auto& s : songs) ids.push_back(s->isAd ? -1 : s->LevelID());
  return ids;
}

const float kTabsAndGap = SongListView::kTabBarHeight + 8;  // the area above the rows

TEST_F(SongListTest, LiveRowsAreWhatFitsPlusOne) {
  struct Case {
    float viewRows;  // visible height in rows
    int songs;
    int itemShowMaxNum, liveRows;
  } cases[] = {
      {5.5f, 20, 6, 7},  // the catalogue is longer than the view
      {5.5f, 7, 6, 7},  // exactly one more than fits
      {5.5f, 6, 6, 6},  {5.5f, 4, 6, 4},  // shorter than the view
      {5.5f, 0, 6, 0},  // nothing to show
      {2.0f, 20, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewRows) + " rows high, " + std::to_string(c.songs) + " songs");
    host.reset();
    host = std::make_unique<GameHost>(720, 1280);
    SetSongs(Songs(c.songs));
    ASSERT_TRUE(Build(c.viewRows * h + kTabsAndGap));
    EXPECT_EQ(list->curSongType, 1);
    EXPECT_EQ(list->listCount, c.songs);
    EXPECT_EQ(list->itemShowMaxNum, c.itemShowMaxNum);
    EXPECT_EQ(static_cast<int>(Rows().size()), c.liveRows);
    EXPECT_EQ(static_cast<int>(list->ListItmes.size()), c.liveRows);
    EXPECT_EQ(list->contenSizeDelta.y, h * static_cast<float>(c.songs + 1));
    EXPECT_EQ(host->Find("Canvas/Area/SongListView/Scroll/EmptyHint")->activeSelf(), c.songs == 0);
    ExpectRowsCoverView();
  }
}

TEST_F(SongListTest, ScrollingRebindsRowsToWhatComesIntoView) {
  SetSongs(Songs(30));
  ASSERT_TRUE(Build(5.5f * h + kTabsAndGap));
  Settle();
  const float view = engine::RectTransform::Of(list->scrollView.Get())->size().y;
  const float bottom = h * 31.0f - view;

  // Down to the end one wheel step at a time.
  for (int step = 0; step < 200 && ScrollY() < bottom - 0.5f; ++step) {
    Wheel(1.0f);
    ExpectRowsCoverView();
  }
  EXPECT_NEAR(ScrollY(), bottom, 0.5f);
  EXPECT_TRUE(RowOf(29)) << "the last song has a row at the end";
  EXPECT_EQ(Rows().size(), 7u);

  // A jump of many rows in one move (a hard fling) still leaves no gap.
  Wheel(-25.0f);
  ExpectRowsCoverView();
  // Dragging back to the top: the finger moves down the screen.
  auto& events = engine::EventSystem::Get();
  glm::vec2 at = Centre(list->scrollView.Get());
  events.PointerDown(at);
  for (int i = 1; i <= 40; ++i) {
    events.PointerMove(at - glm::vec2(0, 100.0f * static_cast<float>(i)));
    host->Step();
    ExpectRowsCoverView();
  }
  events.PointerUp(at - glm::vec2(0, 4000));
  host->StepSeconds(1.0f);
  EXPECT_NEAR(ScrollY(), 0.0f, 0.5f);
  EXPECT_EQ(list->topIndex, 1);
  EXPECT_TRUE(RowOf(0));
  ExpectRowsCoverView();
  EXPECT_EQ(list->ListItmes.size(), 7u) << "scrolling made no new rows";

  // A taller area (a resized window) gets the rows it needs.
  engine::RectTransform::Of(host->Find("Canvas/Area"))->SetSizeDelta({680, 7.5f * h + kTabsAndGap});
  host->Step();
  EXPECT_EQ(list->itemShowMaxNum, 8);
  EXPECT_EQ(Rows().size(), 9u);
  ExpectRowsCoverView();
}

// A promotion catalogue of `apps` entries. Its server is a closed local port, so the list set here is all there is.
void PromoteApps(size_t apps) {
  if (apps == 0) return;
  Settings::Mutable().promoUrl = "http://127.0.0.1:9/promo/";
  PromoManager* promo = PromoManager::CreateOn(engine::GameObject::Create("SDKManager"));
  for (size_t i = 0; i < apps; ++i) {
    AppData app;
    app.packageName = "io.test.app" + std::to_string(i);
    promo->appList.push_back(app);
  }
}

TEST_F(SongListTest, AllSongsTabMixesInCrossPromotionRows) {
  struct Case {
    int songs;
    size_t apps;
    int entries;
    std::vector<int> adRows;
  } cases[] = {
      {20, 3, 22, {2, 16}}, {40, 1, 43, {2, 16, 32}}, {20, 0, 20, {}},  // nothing to promote
      {3, 3, 3, {}},  // too few songs
      {4, 3, 5, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.songs) + " songs, " + std::to_string(c.apps) + " apps");
    host.reset();
    host = std::make_unique<GameHost>(720, 1280);
    SetSongs(Songs(c.songs));
    PromoteApps(c.apps);
    ASSERT_TRUE(Build(5.5f * h + kTabsAndGap));
    EXPECT_EQ(list->listCount, c.entries);
    std::vector<int> ads;
    for (size_t i = 0; i < list->songList.size(); ++i)
      if (list->songList[i]->isAd) ads.push_back(static_cast<int>(i));
    EXPECT_EQ(ads, c.adRows);
    // Songs keep their order around the promotion rows.
    std::vector<int> songs;
    for (int id : LevelIds(list->songList))
      if (id > 0) songs.push_back(id);
    EXPECT_EQ(songs.size(), static_cast<size_t>(c.songs));
    EXPECT_TRUE(std::is_sorted(songs.begin(), songs.end()));
    if (!c.adRows.empty()) {
      SongItem* ad = RowOf(2);
      ASSERT_TRUE(ad);
      EXPECT_TRUE(ad->gameObject()->FindChild("adItemNode")->activeSelf());
      EXPECT_FALSE(ad->gameObject()->FindChild("songItemNode")->activeSelf());
      EXPECT_TRUE(RowOf(1)->gameObject()->FindChild("songItemNode")->activeSelf());
    }
  }
}

TEST_F(SongListTest, TabsShowTheirListsAndFavouritesPersist) {
  Json songs = Json::array({Song(1101, "Hot One", true), Song(1102, "Fresh One", false, true), Song(1103, "Plain"),
                            Song(1104, "Both", true, true), Song(2101, "Hot One Hard", false, false, "hard")});
  SetSongs(songs);
  ASSERT_TRUE(Build(5.5f * h + kTabsAndGap));
  Settle();
  EXPECT_EQ(LevelIds(list->songList), (std::vector<int>{1101, 1102, 1103, 1104}));
  // Badges: hot wins over new.
  EXPECT_TRUE(RowOf(0)->jiaoBiaoHot.Get()->activeSelf());
  EXPECT_FALSE(RowOf(0)->jiaoBiaoNew.Get()->activeSelf());
  EXPECT_TRUE(RowOf(1)->jiaoBiaoNew.Get()->activeSelf());
  EXPECT_FALSE(RowOf(2)->jiaoBiaoNew.Get()->activeSelf() || RowOf(2)->jiaoBiaoHot.Get()->activeSelf());
  EXPECT_TRUE(RowOf(3)->jiaoBiaoHot.Get()->activeSelf());
  EXPECT_FALSE(RowOf(3)->jiaoBiaoNew.Get()->activeSelf());
  EXPECT_EQ(RowOf(2)->songNameText.Get()->text(), "Plain");

  const struct {
    int tab;
    std::vector<int> levels;
  } tabs[] = {{0, {1102, 1104}}, {2, {1101, 1104}}, {3, {}}, {1, {1101, 1102, 1103, 1104}}};
  for (const auto& t : tabs) {
    Tap(list->tabs[static_cast<size_t>(t.tab)].Get());
    EXPECT_EQ(list->curSongType, t.tab);
    EXPECT_EQ(LevelIds(list->songList), t.levels) << "tab " << t.tab;
    EXPECT_EQ(Rows().size(), t.levels.size());
  }
  Settle();

  // A heart tapped on the all-songs tab shows on the favourite tab the next time it opens.
  SongItem* plain = RowOf(2);
  Tap(plain, "favBtn");
  EXPECT_EQ(plain->favBtn.Get()->GetComponent<engine::Image>()->sprite(), plain->favSp[1]);
  Tap(list->tabs[3].Get());
  EXPECT_EQ(LevelIds(list->songList), (std::vector<int>{1103}));
  EXPECT_EQ(RowOf(0)->favBtn.Get()->GetComponent<engine::Image>()->sprite(), RowOf(0)->favSp[1]);

  // Kept in the record: the next launch still has it.
  Relaunch();
  EXPECT_TRUE(DataManager::Instance()->GetLevelDataByLevelID(1103)->IsFavorite());
  list->curSongType = -1;
  list->ShowSongList(3);
  EXPECT_EQ(LevelIds(list->songList), (std::vector<int>{1103}));
  Settle();
  Tap(RowOf(0), "favBtn");  // un-marked on the favourite tab itself
  EXPECT_FALSE(DataManager::Instance()->GetLevelDataByLevelID(1103)->IsFavorite());
  Tap(list->tabs[1].Get());
  Tap(list->tabs[3].Get());
  EXPECT_TRUE(list->songList.empty());
  EXPECT_TRUE(host->Find("Canvas/Area/SongListView/Scroll/EmptyHint")->activeSelf());
}

TEST_F(SongListTest, StarGradeIcons) {
  SetSongs(Songs(1));
  ASSERT_TRUE(Build(5.5f * h + kTabsAndGap));
  const std::string E = SongListArt::kStarEmpty, S = SongListArt::kStar, F = SongListArt::kStarFull,
                    C = SongListArt::kStarSecond;
  const struct {
    int stars;
    std::array<std::string, 3> icons;
  } cases[] = {{0, {E, E, E}}, {1, {S, E, E}}, {2, {S, S, E}}, {3, {S, S, S}},
               {4, {C, F, F}}, {5, {C, C, F}}, {6, {C, C, C}}};
  SongItem* row = RowOf(0);
  for (const auto& c : cases) {
    row->curSong->SetLevelStar(c.stars);
    list->RefreshItems();
    for (size_t k = 0; k < 3; ++k) {
      auto* icon = row->gradeObj[k].Get();
      EXPECT_TRUE(icon->activeSelf());
      EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite(), c.icons[k]) << c.stars << " stars, icon " << k;
    }
  }
  // Every song is unlocked: the play look, no unlock price.
  EXPECT_FALSE(row->starUnlock.Get()->activeSelf());
  EXPECT_FALSE(row->textSinger.Get()->activeSelf());
  EXPECT_FALSE(row->btnPlay.Get()->FindChild("Text_value")->activeSelf());
  EXPECT_EQ(row->btnPlay.Get()->FindChild("Image")->GetComponent<engine::Image>()->sprite(), row->unlockTypeSp[3]);
}

TEST_F(SongListTest, PlayButtonHandsTheSongsFirstLevelToTheDownloadPanel) {
  engine::Templates::Register(DownLoadPanel::kTemplate, [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<DownLoadPanel>();
  });
  // Song 104's hard level comes first in the catalogue.
  Json songs = Songs(6);
  songs.insert(songs.begin(), Song(2104, "Song104", false, false, "hard"));
  SetSongs(songs);
  ASSERT_TRUE(Build(5.5f * h + kTabsAndGap));
  Settle();
  auto* services = engine::GameObject::Create("SDKManager");
  AdController* ads = AdController::CreateOn(services);
  ads->_ShowInterstitialAd(nullptr);
  Tap(RowOf(3), "btnPlay");
  EXPECT_TRUE(ads->actionInterFun()) << "the way into a run passes the interstitial entry";
  auto* panel = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->curSong().LevelID(), 2104);
  EXPECT_EQ(panel->songDifficulty(), "endless");
  EXPECT_EQ(PlayerLocalData::GetPlayingSongIdx(), 3);

  // The leaderboard button asks for its panel and hands it the row's song.
  engine::Templates::Register(std::string(UIManager::uiPath) + "RankPanel", [](engine::GameObject& root) {
    UIStyle::PanelRoot(root);
    root.AddComponent<RecordingBoard>();
  });
  UIManager::Instance()->HideAllPanel(false);
  Tap(RowOf(1), "rankBtn");
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::RANK));
  auto* board = UIManager::Instance()->GetPanel<RecordingBoard>(UIType::RANK);
  ASSERT_TRUE(board && board->song);
  EXPECT_EQ(board->song->LevelID(), 1102);
}

}  // namespace
}  // namespace tempodash::test
