// The song list drawn on its own at the two screen shapes the game must read
// well on: covers, names, stars and buttons where the rows put them, the tab
// bar over the rows, and rows clipped to the list's area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Canvas.h"
#include "menus/SongItem.h"
#include "menus/SongListView.h"
#include "tests/render/PanelRenderFixture.h"
#include "tests/render/SongListStage.h"
#include "ui/UIStyle.h"

namespace tempodash::test {
namespace {

class SongListRenderTest : public PanelRenderTest {};

TEST_P(SongListRenderTest, RowsReadAtBothShapes) {
  const glm::ivec2 size = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(size));
  // The six built-in songs (their covers are built in), then more than fit.
  const char* names[] = {"NeonSkyline", "CoralDrift", "EmberRush", "GlacierPulse", "SolarTide", "VelvetOrbit"};
  Json songs = Json::array();
  for (int i = 0; i < 12; ++i) songs.push_back(ListSong(1001 + i, names[i % 6], i == 1, i == 2));
  songs[3][1] = "Glacier Pulse Extended Midnight Mix";  // too long for the line at the usual size
  SongListView* list = StageSongList(*host, size, songs);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->curSongType, 1) << "standing alone the list opens on all songs";
  list->songList[0]->SetLevelStar(5);
  list->RefreshItems();
  host->StepSeconds(1.6f);  // past the slide-in
  render::CapturedFrame frame = Capture("songlist_" + tag + ".png");

  std::vector<SongItem*> rows;
  for (engine::GameObject* o : list->LiveRows()) rows.push_back(o->GetComponent<SongItem>());
  ASSERT_GE(rows.size(), 2u);
  SongItem* first = rows[0];
  ASSERT_EQ(first->idx, 0);

  // The cover: its own colours fill the middle of its disc, nothing of the card shows there.
  Box cover = BoxOf(first->songPic.Get());
  Box middle{cover.x0 + (cover.x1 - cover.x0) / 4, cover.y0 + (cover.y1 - cover.y0) / 4,
             cover.x1 - (cover.x1 - cover.x0) / 4, cover.y1 - (cover.y1 - cover.y0) / 4};
  EXPECT_LT(Count(frame, middle, glm::vec3(UIStyle::kPanelInner), 6), Area(middle) / 10);
  // ...and the corners of its square show the card: the cover is round.
  Box corner{cover.x0 + 1, cover.y0 + 1, cover.x0 + 5, cover.y0 + 5};
  EXPECT_GT(Count(frame, corner, glm::vec3(UIStyle::kPanelInner), 10), Area(corner) / 2);

  // The name in white inside its rectangle.
  Box name = BoxOf(first->songNameText.Get()->gameObject());
  EXPECT_GT(Count(frame, name, glm::vec3(UIStyle::kText), 40), 80);
  // A long name is set smaller and stays on its line, clear of the buttons.
  SongItem* longName = rows[3];
  Box line4 = BoxOf(longName->songNameText.Get()->gameObject());
  EXPECT_LT(longName->songNameText.Get()->fontSize(), SongItem::kNameSize);
  Box wide{line4.x0, line4.y0 - 30, line4.x1 + 20, line4.y1 + 4};  // up to the heart, above the stars
  EXPECT_EQ(Count(frame, wide, glm::vec3(UIStyle::kText), 40), Count(frame, line4, glm::vec3(UIStyle::kText), 40));
  EXPECT_GT(Count(frame, line4, glm::vec3(UIStyle::kText), 40), 80);
  // Five stars: two second-tier (cyan) and one full first-tier (yellow).
  const glm::vec3 grades[3] = {UIStyle::kCyan, UIStyle::kCyan, UIStyle::kYellow};
  for (size_t k = 0; k < 3; ++k) {
    Box star = BoxOf(first->gradeObj[k].Get());
    EXPECT_GT(Count(frame, star, grades[k], 30), Area(star) / 5) << "star " << k;
  }
  // The teal play button with its dark triangle.
  Box play = BoxOf(first->btnPlay.Get());
  EXPECT_GT(Count(frame, play, glm::vec3(UIStyle::kTeal), 8), Area(play) / 2);
  Box triangle = BoxOf(first->btnPlay.Get()->FindChild("Image"));
  EXPECT_GT(Count(frame, triangle, {0.05f, 0.07f, 0.14f}, 30), Area(triangle) / 8);
  // The hot badge of the second row.
  Box badge = BoxOf(rows[1]->jiaoBiaoHot.Get());
  EXPECT_GT(Count(frame, badge, glm::vec3(UIStyle::kPink), 8), Area(badge) / 2);

  // The underline under the open tab, the open tab's label in white.
  Box tab = BoxOf(list->tabs[1].Get());
  Box line = BoxOf(list->underline.Get());
  EXPECT_GT(Count(frame, line, glm::vec3(UIStyle::kTeal), 30), Area(line) / 3);
  EXPECT_GE(line.x0, tab.x0);
  EXPECT_LE(line.x1, tab.x1);
  EXPECT_GT(Count(frame, tab, glm::vec3(UIStyle::kText), 40), 50);
  // The tabs share the bar evenly.
  Box bar = BoxOf(list->tabs[0].Get()->parent());
  const int tabs = SongListView::kTabCount;
  for (size_t i = 0; i < static_cast<size_t>(tabs); ++i) {
    Box t = BoxOf(list->tabs[i].Get());
    EXPECT_NEAR((t.x0 + t.x1) / 2, bar.x0 + (bar.x1 - bar.x0) * (2 * static_cast<int>(i) + 1) / (2 * tabs), 2)
        << "tab " << i;
  }

  // Rows below the list's area are cut at its edge: under it only the backdrop shows.
  Box areaBox = BoxOf(host->Find("Canvas/Area"));
  Box below{areaBox.x0, areaBox.y1 + 2, areaBox.x1, std::min(areaBox.y1 + 40, frame.height)};
  if (below.y1 > below.y0) {
    EXPECT_EQ(Count(frame, below, {0.02f, 0.03f, 0.08f}, 3), Area(below));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SongListRenderTest, PanelRenderTest::Screens(), PanelRenderTest::ScreenName);

}  // namespace
}  // namespace tempodash::test
