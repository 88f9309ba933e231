// The player's own song, dropped on the window: the import card with its bar
// over the main view, the song in the Mine tab with its own row, played from
// there to the results with its best score kept under its own level; a song
// dropped during a run is in the open tab and the Mine tab back home; a file
// that is no song gets its reason on the card and the tab stays empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/SongData.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/ImportController.h"
#include "menus/MainView.h"
#include "menus/SongItem.h"
#include "menus/SongListView.h"
#include "tests/journeys/JourneyHost.h"
#include "tests/support/TestAudio.h"
#include "tests/support/TestEnvironment.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";
constexpr const char* kCard = "UIManager/ImportCard";
constexpr const char* kMineTab = "UIManager/MainView/SongListArea/tabs/tabMine";

using State = GameManager::GameState;

class ImportJourney : public ::testing::Test {
 protected:
  // The probe server and the program path are set before the launch, so the game starts with both
  // in place. A failed assertion here ends the test before its body runs.
  void SetUp() override {
    ImportController::programPath() = ImportProgramPath();
    j.Online();
    ASSERT_TRUE(j.LaunchHome());
    j.Frames(30);
  }
  // True once the controller exists, works on nothing and has an empty queue. It says nothing of
  // success: a refused file ends here as well, so each test checks the outcome on the card, in the
  // rows or through last().
  bool ImportDone() {
    ImportController* imports = ImportController::Existing();
    return imports && !imports->busy() && imports->queued() == 0;
  }
  // Collects the song rows of whichever tab is open, leaving out inactive rows, rows without a
  // song and ads. The pointers belong to the live list, so the tests call this again after a tab
  // change or a return from a run.
  std::vector<SongItem*> Rows() {
    std::vector<SongItem*> rows;
    for (auto* item : j.host().Find(kView)->GetComponentsInChildren<SongItem>())
      if (item->gameObject()->activeInHierarchy() && item->curSong && !item->curSong->isAd) rows.push_back(item);
    return rows;
  }

  // Declared before the host, so it is destroyed after it: the dropped files outlast the game that
  // reads them.
  TempDir files;
  JourneyHost j;
};

TEST_F(ImportJourney, ADroppedSongPlaysFromTheMineTabToTheResults) {
  const auto song = files.path() / "Road Trip.wav";
  ASSERT_TRUE(WriteBeatWav(song, 40.0));
  j.host().DropFile(song.string());
  j.Frames(1);
  ASSERT_TRUE(j.host().IsVisible(kCard)) << "the card shows the import";
  EXPECT_EQ(j.host().Text(std::string(kCard) + "/Title"), "Importing Road Trip.wav");
  // The limit is 30,000 ms of wall-clock time, not game seconds as in Until, while game frames go
  // on being stepped.
  ASSERT_TRUE(j.UntilReal([&] { return ImportDone(); }, 30000));
  EXPECT_EQ(j.host().Text(std::string(kCard) + "/Title"), "Added to Mine");

  ASSERT_TRUE(j.Tap(kMineTab));
  j.Frames(90);  // the rows slide in
  std::vector<SongItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 1u) << "the one song of the player's own";
  SongItem* row = rows.front();
  // The name comes from the file name: the extension goes and the space turns into an underscore.
  EXPECT_EQ(row->curSong->SongName(), "Road_Trip");
  // Copied now because the row belongs to the main view, and the level is still needed after the
  // game scene has replaced it.
  const int level = row->curSong->LevelID();
  EXPECT_TRUE(SongData::IsMine(level));
  j.Frames(60 * 5);  // the card of the song that arrived goes away
  ASSERT_FALSE(j.host().IsVisible(kCard));
  ASSERT_TRUE(j.Tap(*row->btnPlay.Get()));

  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 10.0f));
  EXPECT_EQ(j.game()->CurrentSong.SongName(), "Road_Trip");
  EXPECT_EQ(j.game()->CurrentSong.LevelID(), level);
  j.DragRoad();
  // The song lasts 40 s, so 120 s of game time leaves room for the start and the finish.
  ASSERT_TRUE(j.DriveUntil([&] { return j.game() && j.game()->gameState == State::Win; }, 120.0f));
  EXPECT_EQ(j.game()->missCount, 0);
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::GAMEOVER); }, 8.0f));
  j.Frames(60 * 3);
  // Read from the saved file under the level number followed by "LevelScore", the same form of key
  // that the built-in songs use.
  EXPECT_GT(j.RecordInt(std::to_string(level) + "LevelScore"), 0) << "the best score is kept for the song";
}

TEST_F(ImportJourney, ASongDroppedDuringARunIsInTheMineTabBackHome) {
  std::vector<SongItem*> rows = Rows();
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(j.Tap(*rows.front()->btnPlay.Get()));
  ASSERT_TRUE(j.Until([&] { return j.game() && j.Scene() == GameScene::kName; }, 10.0f));
  j.DragRoad();
  const auto song = files.path() / "Mid Run.wav";
  ASSERT_TRUE(WriteBeatWav(song, 30.0));
  j.host().DropFile(song.string());
  // The game keeps stepping during this wait, so the import and the run overlap.
  ASSERT_TRUE(j.UntilReal([&] { return ImportDone(); }, 30000));
  ASSERT_TRUE(ImportController::Existing()->last().ok) << ImportController::Existing()->last().message;
  ASSERT_TRUE(j.DriveUntil([&] { return j.game() && j.game()->gameState == State::Win; }, 300.0f));
  // Waits for the button itself, not just for the panel, because the results can be up before they
  // offer a way out.
  ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/GameOverPanel/bg/closeBtn"); }, 8.0f));
  // The rating question does not have to appear, hence a branch and not an assertion. When it
  // does, its own way out shows up later, and it is closed before the results are.
  if (j.Shown(UIType::RATE)) {
    ASSERT_TRUE(j.Until([&] { return j.host().IsVisible("UIManager/RatePanel/bg/notText"); }, 5.0f));
    ASSERT_TRUE(j.Tap("UIManager/RatePanel/bg/notText"));
    j.Frames(40);
  }
  ASSERT_TRUE(j.Tap("UIManager/GameOverPanel/bg/closeBtn"));
  ASSERT_TRUE(j.Until([&] { return j.Shown(UIType::MAIN); }, 5.0f));
  j.Frames(30);
  // The tab left open (All) holds the new song too, without being chosen again.
  auto* list = j.host().Find(kView)->GetComponentInChildren<SongListView>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(std::any_of(list->songList.begin(), list->songList.end(),
                          [](const auto& s) { return s && s->SongName() == "Mid_Run"; }));
  ASSERT_TRUE(j.Tap(kMineTab));
  j.Frames(90);
  // Fetched anew: the pointers from the start of the test date from before the run and the tab
  // change.
  rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front()->curSong->SongName(), "Mid_Run");
}

TEST_F(ImportJourney, ADroppedFileThatIsNoSongSaysWhyAndTheTabStaysEmpty) {
  const auto notes = files.path() / "shopping list.mp3";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // drop. The name ends in .mp3 but the content is plain text, so the refusal cannot rest on the
  // extension.
  std::ofstream(notes) << "eggs, milk, a new car";
  j.host().DropFile(notes.string());
  ASSERT_TRUE(j.UntilReal([&] { return ImportDone(); }, 30000));
  ASSERT_TRUE(j.host().IsVisible(kCard));
  EXPECT_EQ(j.host().Text(std::string(kCard) + "/Title"), "Not imported");
  EXPECT_EQ(j.host().Text(std::string(kCard) + "/Message"),
            "cannot import shopping list.mp3: it is not an MP3, WAV, OGG or FLAC song that can be read");
  ASSERT_TRUE(j.Tap(std::string(kCard) + "/Button"));
  EXPECT_FALSE(j.host().IsVisible(kCard));

  ASSERT_TRUE(j.Tap(kMineTab));
  j.Frames(90);
  EXPECT_TRUE(Rows().empty());
  auto* list = j.host().Find(kView)->GetComponentInChildren<SongListView>();
  ASSERT_NE(list, nullptr);
  // Rows() skips ads and inactive rows, so an empty result there would not prove an empty list;
  // the list's own count does.
  EXPECT_EQ(list->listCount, 0);
  EXPECT_TRUE(list->emptyHint.Get() && list->emptyHint.Get()->activeInHierarchy()) << "the tab says how songs get in";
}

}  // namespace
}  // namespace tempodash::test
