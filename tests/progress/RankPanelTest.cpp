// The leaderboard panel over the real roster: every row but the last three,
// medals for the first three places, the player's row where the results
// merged it (opening the panel merges nothing), the same board on a second
// opening, and boards shorter than the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/GameConfig.h"
#include "data/PlayerLocalData.h"
#include "data/RankManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "menus/SongItem.h"
#include "progress/RankItem.h"
#include "progress/RankListView.h"
#include "progress/RankPanel.h"
#include "tests/support/GameHost.h"
#include "ui/ListArt.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

// The board is generated for song id 5 while the song's level id is 1005, so code that mixes the
// two ids up would look for a different board.
constexpr int kSongId = 5;

// Each test drives the real panel on a fresh host. `Open` shows it, hands it the song and runs a
// frame; `Rows` then reads what the list has on screen, and the tests compare that with the list
// `RankManager` holds. `Board` generates that list beforehand where a test needs to know or change
// it first.
class RankPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<GameHost>(720, 1280);
    // A fixed seed makes the random draws behind the generated board start from the same state in
    // each test.
    engine::Random::InitState(11);
    PlayerLocalData::InitData();
    song = std::make_shared<SongData>();
    song->SetSongID(kSongId);
    song->SetLevelID(1000 + kSongId);
    song->SetSongName("Neon Skyline");
  }
  void TearDown() override { host.reset(); }

  // Returns null when the manager gives no panel or one of another type. The frame comes after
  // `InitData`, so the rows are read once the list has had a chance to update. It may be called
  // again while the panel is up, which hands the song over anew.
  RankPanel* Open() {
    auto* panel = dynamic_cast<RankPanel*>(UIManager::Instance()->ShowPanel(UIType::RANK, false));
    if (panel) panel->InitData(song);
    host->Step();
    return panel;
  }
  // The board the roster holds for the song, generated now.
  static std::vector<RankData>& Board() {
    RankManager::Instance()->RandomListData(20000, 40000, kSongId);
    // The manager's own list is returned by reference, so a later merge or replacement changes it.
    // Tests that need the order before a merge copy it into a vector first.
    return RankManager::Instance()->RankDataList();
  }
  // Only rows that currently have an object are returned, sorted by index since the order of
  // `LiveRows` is not relied on. Position i holds index i only while the list is at its top; after
  // scrolling the first element is a later row.
  static std::vector<RankItem*> Rows(RankPanel* panel) {
    std::vector<RankItem*> rows;
    for (engine::GameObject* o : panel->rankListView.Get()->LiveRows()) rows.push_back(o->GetComponent<RankItem>());
    std::sort(rows.begin(), rows.end(), [](RankItem* a, RankItem* b) { return a->index() < b->index(); });
    return rows;
  }
  static std::string Text(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->text() : ""; }

  std::unique_ptr<GameHost> host;
  std::shared_ptr<SongData> song;
};

TEST_F(RankPanelTest, ListsEveryRowButTheLastThreeWithMedalsOnTop) {
  RankPanel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(RankManager::Instance()->RankDataList().size(), 100u) << "no best yet: nothing merged";
  // 100 rows less the last three.
  EXPECT_EQ(panel->rankListView.Get()->listCount, 97);
  EXPECT_EQ(Text(panel->songNameText), "Neon Skyline");
  EXPECT_FALSE(panel->myRankNode.Get()->activeSelf());
  EXPECT_FALSE(panel->facebookNode.Get()->activeSelf());

  std::vector<RankItem*> rows = Rows(panel);
  ASSERT_GE(rows.size(), 5u);
  // Held by reference, so the avatars filled in while the rows are being shown can be seen through
  // it below.
  const auto& board = RankManager::Instance()->RankDataList();
  for (int i = 0; i < 5; ++i) {
    RankItem* row = rows[static_cast<size_t>(i)];
    // Stops the test if the live rows do not begin at the top without a gap, since everything
    // below pairs row i with board entry i.
    ASSERT_EQ(row->index(), i);
    // Indexes 0 to 2 show a medal image and hide the number; from index 3 on it is the other way
    // round.
    const bool medal = i < 3;
    EXPECT_EQ(row->imRank.Get()->gameObject()->activeSelf(), medal) << i;
    EXPECT_EQ(row->textRank.Get()->gameObject()->activeSelf(), !medal) << i;
    if (medal) {
      EXPECT_EQ(row->imRank.Get()->sprite(), ListArt::kMedals[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Text(row->textName), board[static_cast<size_t>(i)].Person().Name());
    EXPECT_EQ(row->textName.Get()->color(), RankItem::kNameColor);
    EXPECT_FALSE(board[static_cast<size_t>(i)].Person().Avatar().empty()) << "an avatar is chosen when shown";
  }
  EXPECT_EQ(Text(rows[3]->textRank), "4");

  // Scrolled to the end: the last row listed is place 97.
  RankListView* list = panel->rankListView.Get();
  const float h = RankItem::kRowHeight;
  const float view = engine::RectTransform::Of(panel->scrollView.Get())->size().y;
  // The offset is 98 row heights less the height of the view, one row more than the 97 listed
  // need. Moving the content by hand is not a drag, so `OnDrag` is called to have the list pick
  // its rows for the new position.
  list->content()->SetAnchoredPosition({0, h * static_cast<float>(list->listCount + 1) - view});
  list->OnDrag();
  rows = Rows(panel);
  EXPECT_EQ(rows.back()->index(), 96);
  EXPECT_EQ(Text(rows.back()->textRank), "97");
  EXPECT_EQ(Text(rows.back()->textName), board[96].Person().Name());
}

TEST_F(RankPanelTest, OpeningMergesNothingAndListsTheMergedRowWhereTheResultsPutIt) {
  // Between the fifth and the sixth generated rows.
  const std::vector<RankData> board = Board();
  const int best = board[4].Score() + 5;
  // `best` is five points above the row at index 4, so the player's row belongs ahead of it.
  // Counting the rows that score strictly more gives the index where the merge should place it,
  // even if the next row up is less than five points away.
  const auto expected = std::count_if(board.begin(), board.end(), [&](const RankData& r) { return r.Score() > best; });
  // The song already carries a best here, and the first opening must still leave the board at 100
  // rows.
  song->SetLevelScore(best);

  RankPanel* panel = Open();
  EXPECT_EQ(RankManager::Instance()->RankDataList().size(), 100u) << "only the results merge the player's row";
  EXPECT_EQ(panel->rankListView.Get()->listCount, 97);
  EXPECT_FALSE(RankManager::Instance()->IsContainMyData());

  // Merged as the results do it: 101 rows, every one but the last three listed.
  RankData mine;
  mine.SetScore(best);
  // The local id is what marks a row as the player's; the name "You", the colour and the default
  // avatar checked below depend on it.
  mine.Person().SetUserId(GameConfig::myLocalId);
  RankManager::Instance()->AddMyRank(mine);
  panel = Open();
  ASSERT_EQ(RankManager::Instance()->RankDataList().size(), 101u);
  EXPECT_EQ(panel->rankListView.Get()->listCount, 98);
  // Using the expected place as a position works because the list is at its top and the place is
  // among the first few rows.
  RankItem* row = Rows(panel)[static_cast<size_t>(expected)];
  EXPECT_EQ(Text(row->textName), "You");
  EXPECT_EQ(row->textName.Get()->color(), RankItem::kMyNameColor);
  EXPECT_EQ(row->avatar.Get()->sprite(), ListArt::kDefaultAvatar);
  char pts[32];
  // Pads the last three digits: 31045 splits into 31 and 045 and gives "31,045 pts". This form
  // fits scores from 1,000 to 999,999.
  std::snprintf(pts, sizeof pts, "%d,%03d pts", best / 1000, best % 1000);
  EXPECT_EQ(Text(row->textScore), pts);

  // A later best leaves the row where it is.
  song->SetLevelScore(board[0].Score() + 10);
  panel = Open();
  EXPECT_EQ(Text(Rows(panel)[static_cast<size_t>(expected)]->textName), "You");
  EXPECT_NE(Text(Rows(panel)[0]->textName), "You");
  EXPECT_EQ(RankManager::Instance()->RankDataList().size(), 101u);
}

TEST_F(RankPanelTest, ARowMergedNearTheBottomMayFallAmongTheRowsLeftOff) {
  const std::vector<RankData> board = Board();
  RankData mine;
  // Ten points above the lowest score puts the row near the end of the board, out of the listed
  // range.
  mine.SetScore(board.back().Score() + 10);
  mine.Person().SetUserId(GameConfig::myLocalId);
  RankManager::Instance()->AddMyRank(mine);
  RankPanel* panel = Open();
  const auto& merged = RankManager::Instance()->RankDataList();
  ASSERT_EQ(merged.size(), 101u);
  const auto at = std::find_if(merged.begin(), merged.end(),
                               [](const RankData& r) { return r.Person().UserId() == GameConfig::myLocalId; });
  // With 101 rows, indexes 0 to 97 are listed and 98 to 100 are left off.
  ASSERT_GE(at - merged.begin(), 98) << "the fixture puts the row among the last three";
  EXPECT_EQ(panel->rankListView.Get()->listCount, 98) << "the list is not stretched to reach the player";
}

TEST_F(RankPanelTest, OpeningTwiceShowsTheSameBoard) {
  RankPanel* panel = Open();
  // The panel pointer is captured by reference, so after the second `Open` the same lambda reads
  // the panel that call returned.
  auto snapshot = [&] {
    std::vector<std::string> seen;
    for (RankItem* row : Rows(panel))
      seen.push_back(Text(row->textName) + "|" + Text(row->textScore) + "|" + row->avatar.Get()->sprite());
    return seen;
  };
  const auto first = snapshot();
  std::vector<std::string> avatars;
  // Covers the whole board, including rows that were not on screen, so a second opening that
  // redraws any avatar is noticed.
  for (const RankData& r : RankManager::Instance()->RankDataList()) avatars.push_back(r.Person().Avatar());
  UIManager::Instance()->HidePanel(UIType::RANK, false);
  panel = Open();
  EXPECT_EQ(snapshot(), first);
  std::vector<std::string> again;
  for (const RankData& r : RankManager::Instance()->RankDataList()) again.push_back(r.Person().Avatar());
  EXPECT_EQ(again, avatars);
}

TEST_F(RankPanelTest, BoardsShorterThanTheScreen) {
  // A copy, because `SetRankDataList` replaces the manager's list in each case below.
  const std::vector<RankData> full = Board();
  struct Case {
    size_t rows;
    // Rows less three, but not below zero: 5 gives 2, 3 gives 0, and 1 gives 0 rather than -2.
    int listed;
  } cases[] = {{5, 2}, {3, 0}, {1, 0}};
  for (const Case& c : cases) {
    RankManager::Instance()->SetRankDataList({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.rows)});
    RankPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rankListView.Get()->listCount, c.listed) << c.rows;
    // The same panel serves the cases in turn, so this also shows that the two rows of the first
    // case are gone in the second.
    EXPECT_EQ(panel->rankListView.Get()->LiveRows().size(), static_cast<size_t>(c.listed)) << c.rows;
  }
}

TEST_F(RankPanelTest, TheSongRowAndTheBackKeyOpenAndCloseIt) {
  // Goes through the `ISongBoard` interface and `ShowSong` instead of `InitData`, the route a song
  // row takes; the panel must end up with the same shared song object.
  auto* board = UIManager::Instance()->ShowPanel<ISongBoard>(UIType::RANK, false);
  ASSERT_TRUE(board) << "the song rows hand the leaderboard its song as a song board";
  board->ShowSong(song);
  auto* panel = UIManager::Instance()->GetPanel<RankPanel>(UIType::RANK);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->curSong, song);
  EXPECT_EQ(panel->rankListView.Get()->listCount, 97);
  host->Step();
  host->PressBack();
  host->StepSeconds(0.5f);
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::RANK));
}

}  // namespace
}  // namespace tempodash::test
