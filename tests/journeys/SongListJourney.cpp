// The song list of the main view, as a player browses it: every tab scrolled
// to its end and the next tab chosen from there (the tab, not a row hidden
// under it, takes the tap), a favourite kept in the record and listed on its
// tab, a preview in place of the home music, a song's leaderboard, and the
// back key out of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameConfig.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "menus/MainView.h"
#include "menus/SongItem.h"
#include "menus/SongListView.h"
#include "progress/RankListView.h"
#include "progress/RankPanel.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";
const char* const kTabs[4] = {"tabNew", "tabAll", "tabHot", "tabFav"};

class SongListJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    j.Online();
    ASSERT_TRUE(j.LaunchHome());
    view = UIManager::Instance()->GetPanel<MainView>(UIType::MAIN);
    ASSERT_TRUE(view && view->songListView());
    list = view->songListView()->GetComponentInChildren<SongListView>();
    ASSERT_NE(list, nullptr);
  }

  bool TapTab(int type) { return j.Tap(std::string(kView) + "SongListArea/tabs/" + kTabs[type]); }
  glm::vec2 ListCentre() const { return engine::RectTransform::Of(list->scrollView.Get())->ScreenRect().center(); }
  // Wheel steps down the list until it moves no more; the rows then end at the last entry.
  void ScrollToEnd() {
    float last = -1.0f;
    for (int i = 0; i < 400; ++i) {
      engine::EventSystem::Get().Scroll(ListCentre(), {0.0f, -3.0f});
      j.Frames(1);
      const float y = list->content()->anchoredPosition().y;
      if (y == last) break;
      last = y;
    }
    j.Frames(30);
  }
  void ScrollToTop() {
    for (int i = 0; i < 400 && list->content()->anchoredPosition().y > 0.0f; ++i) {
      engine::EventSystem::Get().Scroll(ListCentre(), {0.0f, 3.0f});
      j.Frames(1);
    }
    j.Frames(60);
  }
  SongItem* Row(int index) const {
    for (engine::GameObject* o : list->LiveRows())
      if (auto* row = o->GetComponent<SongItem>(); row && row->idx == index) return row;
    return nullptr;
  }
  SongItem* RowOfSong(const std::string& name) const {
    for (engine::GameObject* o : list->LiveRows())
      if (auto* row = o->GetComponent<SongItem>(); row && row->curSong && row->curSong->SongName() == name) return row;
    return nullptr;
  }
  bool TapOn(engine::GameObject* o) {
    j.run().BeforeFrame();
    return j.host().TapAt(engine::RectTransform::Of(o)->ScreenRect().center());
  }
  static engine::Rect ScreenRectOf(engine::GameObject* o) { return engine::RectTransform::Of(o)->ScreenRect(); }
  // Some live row's play button, seen or not, covers this point of the screen.
  bool PlayButtonUnder(const glm::vec2& screen) const {
    for (engine::GameObject* o : list->LiveRows()) {
      auto* row = o->GetComponent<SongItem>();
      if (!row || !row->btnPlay.Get() || !row->btnPlay.Get()->activeInHierarchy()) continue;
      engine::Rect r = ScreenRectOf(row->btnPlay.Get());
      if (screen.x >= r.x && screen.x <= r.x + r.width && screen.y >= r.y && screen.y <= r.y + r.height) return true;
    }
    return false;
  }
  // The row's rectangle lies inside the list's visible area.
  bool InView(SongItem* row) const {
    engine::Rect r = engine::RectTransform::Of(row->gameObject())->ScreenRect();
    engine::Rect v = engine::RectTransform::Of(list->scrollView.Get())->ScreenRect();
    return r.y >= v.y - 1.0f && r.y + r.height <= v.y + v.height + 1.0f;
  }

  JourneyHost j;
  MainView* view = nullptr;
  SongListView* list = nullptr;
};

TEST_F(SongListJourney, EveryTabToItsEndThenTheNextTabFromThere) {
  ASSERT_EQ(view->curSongType, 1) << "the list opens on all songs";
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(kTabs[type]);
    ASSERT_TRUE(TapTab(type));
    j.Frames(90);  // the rows slide in
    ASSERT_EQ(view->curSongType, type);
    ASSERT_EQ(list->curSongType, type);
    ScrollToEnd();
    if (list->listCount > 0) {
      SongItem* last = Row(list->listCount - 1);
      ASSERT_NE(last, nullptr) << "the last entry has a row at the end of the list";
      EXPECT_TRUE(InView(last));
    }
    // From the end of this tab, a little way back up, until a row scrolled out
    // of sight has its play button under another tab; that tab takes the tap,
    // no song starts.
    int next = (type + 1) % 4;
    glm::vec2 point = j.host().ScreenPoint(std::string(kView) + "SongListArea/tabs/" + kTabs[next]);
    if (list->listCount > 4) {
      const engine::Rect play = ScreenRectOf(Row(list->listCount - 1)->btnPlay.Get());
      for (int k = 0; k < 4; ++k) {
        const engine::Rect t = ScreenRectOf(j.host().Find(std::string(kView) + "SongListArea/tabs/" + kTabs[k]));
        const float lo = std::max(t.x, play.x), hi = std::min(t.x + t.width, play.x + play.width);
        if (k != type && lo < hi) {
          next = k;
          point = {(lo + hi) * 0.5f, t.y + t.height * 0.5f};
          break;
        }
      }
      for (int i = 0; i < 300 && !PlayButtonUnder(point); ++i) {
        engine::EventSystem::Get().Scroll(ListCentre(), {0.0f, 0.05f});
        j.Frames(1);
      }
      ASSERT_TRUE(PlayButtonUnder(point)) << "a hidden row's play button lies under the tab";
    }
    j.run().BeforeFrame();
    EXPECT_TRUE(j.host().TapAt(point)) << "the tab, not a row scrolled under it, is under the finger";
    EXPECT_FALSE(j.Shown(UIType::DOWNLOAD));
    EXPECT_EQ(view->curSongType, next);
    EXPECT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::MAIN});
    ASSERT_TRUE(TapTab(type));
    j.Frames(90);
  }
}

TEST_F(SongListJourney, FavouritePreviewLeaderboardAndBack) {
  // A favourite on the all-songs tab: stored, and listed on its own tab.
  ASSERT_TRUE(TapTab(1));
  j.Frames(90);
  SongItem* row = Row(1);
  ASSERT_TRUE(row && row->curSong && !row->curSong->isAd);
  const auto song = row->curSong;
  const std::string key = std::to_string(song->LevelID()) + "IsFavorite";
  EXPECT_EQ(j.RecordInt(key), 0);
  ASSERT_TRUE(TapOn(row->favBtn.Get()));
  EXPECT_EQ(j.RecordInt(key), 1);
  ASSERT_TRUE(TapTab(3));
  j.Frames(90);
  ASSERT_EQ(list->listCount, 1);
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->curSong->SongName(), song->SongName());
  // Taken back on the favourites tab: gone from the record and, next time, from the tab.
  ASSERT_TRUE(TapOn(Row(0)->favBtn.Get()));
  EXPECT_EQ(j.RecordInt(key), 0);
  ASSERT_TRUE(TapTab(1));
  j.Frames(90);
  ASSERT_TRUE(TapTab(3));
  j.Frames(90);
  EXPECT_EQ(list->listCount, 0);

  // A preview plays in place of the home music, and gives it back when stopped.
  ASSERT_TRUE(TapTab(1));
  j.Frames(90);
  EXPECT_EQ(j.PlayingMusic(), std::vector<std::string>{"MainView"});
  SongItem* built = nullptr;
  for (int i = 0; i < 40 && !(built = RowOfSong("CoralDrift")); ++i) {
    engine::EventSystem::Get().Scroll(ListCentre(), {0.0f, -1.0f});
    j.Frames(20);
  }
  ASSERT_NE(built, nullptr) << "the song with a built-in preview";
  ASSERT_TRUE(TapOn(built->btnListenPlay.Get()));
  EXPECT_TRUE(built->isPlay);
  auto music = j.PlayingMusic();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music.front(), built->gameObject()->name());
  ASSERT_TRUE(TapOn(built->btnListenPlay.Get()));
  EXPECT_FALSE(built->isPlay);
  EXPECT_EQ(j.PlayingMusic(), std::vector<std::string>{"MainView"});

  // The song's leaderboard: the generated board, every row but the last three; the back key closes it.
  ScrollToTop();
  row = Row(0);
  ASSERT_TRUE(row && row->curSong);
  ASSERT_TRUE(TapOn(row->rankBtn.Get()));
  j.Frames(40);
  ASSERT_TRUE(j.Shown(UIType::RANK));
  auto* board = UIManager::Instance()->GetPanel<RankPanel>(UIType::RANK);
  EXPECT_EQ(board->curSong->SongName(), row->curSong->SongName());
  EXPECT_EQ(j.host().Text("UIManager/RankPanel/bg/songNameText"), row->curSong->SongName());
  EXPECT_EQ(RankManager::Instance()->RankDataList().size(), 100u) << "no results yet: the player is not on it";
  EXPECT_EQ(board->rankListView.Get()->listCount, 97);
  j.Back();
  j.Frames(40);
  EXPECT_FALSE(j.Shown(UIType::RANK));
  EXPECT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::MAIN});

  // The back key on the bare main view asks whether to leave.
  j.Back();
  j.Frames(40);
  EXPECT_TRUE(j.Shown(UIType::RATE));
  EXPECT_TRUE(j.host().IsVisible("UIManager/RatePanel/bg/exitText"));
}

}  // namespace
}  // namespace tempodash::test
