// The import of the player's own songs inside the game, through the real
// import program as a child process: a song arrives in the All and Mine tabs
// with a cover of its own and a song id no built-in song shares; files that
// are no song leave the list as it was and say why on the card; MyMusic/ is
// looked through once per file, whatever its name; the card put away while
// the import works comes back with the outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunSession.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ImportCard.h"
#include "menus/ImportController.h"
#include "tests/support/TestAudio.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

class ImportControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ImportController::programPath() = ImportProgramPath();
    imports = ImportController::Instance();
    songs = DataManager::Instance();
  }
  fs::path Data() const { return engine::Application::persistentDataPath(); }
  // Frames until the import queue is empty; false after 30 s of real time.
  bool RunImports() {
    return StepUntil([&] { return !imports->busy() && imports->queued() == 0; }, 30000);
  }
  std::string CardTitle() const { return imports->card() ? imports->card()->title()->text() : std::string(); }
  std::string CardMessage() const { return imports->card() ? imports->card()->message()->text() : std::string(); }

  ImportController* imports = nullptr;
  DataManager* songs = nullptr;
};

TEST_F(ImportControllerTest, ASongJoinsAllAndMineWithItsOwnCoverWhileTheFramesRunOn) {
  const fs::path file = dataDir->path() / "Night Drive.wav";
  ASSERT_TRUE(WriteBeatWav(file, 30.0));
  const size_t allBefore = songs->GetAllSongList(SongDifficulty::Normal).size();
  ASSERT_TRUE(songs->GetMineSongList().empty());

  imports->Enqueue(file.string());
  Step();
  ASSERT_TRUE(imports->busy()) << "the import runs beside the frames";
  ASSERT_NE(imports->card(), nullptr);
  EXPECT_TRUE(imports->card()->shown());
  EXPECT_EQ(CardTitle(), "Importing Night Drive.wav");
  bool midway = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        const float fill = imports->card()->bar()->fillAmount();
        midway = midway || (imports->busy() && fill > 0.0f && fill < 1.0f);
        return !imports->busy();
      },
      30000));
  EXPECT_TRUE(midway) << "the bar filled as the import went";

  ASSERT_TRUE(imports->last().ok) << imports->last().message;
  EXPECT_EQ(CardTitle(), "Added to Mine");
  EXPECT_EQ(CardMessage(), "\"Night_Drive\" is in the Mine tab");
  const auto& mine = songs->GetMineSongList();
  ASSERT_EQ(mine.size(), 1u);
  const auto song = mine.front();
  EXPECT_EQ(song->SongName(), "Night_Drive");
  EXPECT_EQ(song->LevelID(), SongData::kFirstMineLevelId);
  const auto& all = songs->GetAllSongList(SongDifficulty::Normal);
  ASSERT_EQ(all.size(), allBefore + 1);
  EXPECT_EQ(all.back(), song);
  EXPECT_EQ(song->listIndex, static_cast<int>(allBefore));
  // Its own song: no built-in song's levels, cover or leaderboard are taken for it.
  EXPECT_EQ(song->SongID(), song->LevelID());
  ASSERT_EQ(songs->GetLevelListBySongID(song->SongID()).size(), 1u);
  EXPECT_EQ(songs->GetLevelListBySongID(song->SongID()).front(), song);
  EXPECT_TRUE(fs::exists(Data() / "pictures" / (std::to_string(song->SongID()) + ".png")));
  // A run started by name (the window's --song) plays its stored audio.
  const auto clip = RunSession::SongClip(song->SongName());
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 30.0, 0.01);
  EXPECT_EQ(RunSession::SongClip("NoSuchSong"), nullptr);

  // The card of a song that arrived goes away by itself.
  Step(60 * 5);
  EXPECT_FALSE(imports->card()->shown());
}

TEST_F(ImportControllerTest, FilesThatAreNoSongSayWhyAndLeaveTheListAsItWas) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: a 3-second song
    const char* reason;
  };
  const Case cases[] = {
      {"letter.mp3", "Dear player, this is no song at all.", "it is not an MP3, WAV, OGG or FLAC song"},
      {"empty.ogg", std::string(1, '\0'), "it is not an MP3, WAV, OGG or FLAC song"},
      {"short.wav", "", "the song is too short"},
  };
  const size_t allBefore = songs->GetAllSongList(SongDifficulty::Normal).size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dataDir->path() / c.name;
    if (std::string(c.bytes).empty()) {
      ASSERT_TRUE(WriteBeatWav(file, 3.0));
    } else {
      std::ofstream(file, std::ios::binary) << c.bytes;
    }
    imports->Enqueue(file.string());
    ASSERT_TRUE(RunImports());
    EXPECT_FALSE(imports->last().ok);
    EXPECT_EQ(CardTitle(), "Not imported");
    EXPECT_NE(CardMessage().find(std::string("cannot import ") + c.name), std::string::npos) << CardMessage();
    EXPECT_NE(CardMessage().find(c.reason), std::string::npos) << CardMessage();
    Step(60 * 5);
    EXPECT_TRUE(imports->card()->shown()) << "a failure stays until the player has read it";
  }
  EXPECT_EQ(songs->GetAllSongList(SongDifficulty::Normal).size(), allBefore);
  EXPECT_TRUE(songs->GetMineSongList().empty());
  EXPECT_FALSE(fs::exists(GameConfig::songlistPatch())) << "no song list was stored";
}

TEST_F(ImportControllerTest, EachFileOfMyMusicIsTriedOnceWhateverItsName) {
  const fs::path folder = Data() / ImportController::kFolder;
  fs::create_directories(folder);
  ASSERT_TRUE(WriteBeatWav(folder / "Löwe & 'Co' $(rm -rf x); \"live\".wav", 25.0));
  std::ofstream(folder / "broken.flac", std::ios::binary) << "fLaC but nothing after it";
  std::ofstream(folder / "cover.jpg", std::ios::binary) << "not audio, not looked at";

  imports->ScanMyMusic();
  imports->ScanMyMusic();
  EXPECT_EQ(imports->queued(), 2u) << "the two audio files, once each";
  ASSERT_TRUE(RunImports());
  ASSERT_EQ(songs->GetMineSongList().size(), 1u);
  EXPECT_EQ(songs->GetMineSongList().front()->SongName(), "L_we_Co_rm_-rf_x_live");

  imports->ScanMyMusic();
  EXPECT_EQ(imports->queued(), 0u);
  // The next launch remembers them too, the one that failed among them.
  engine::GameObject::Destroy(imports->gameObject());
  Step();
  imports = ImportController::Instance();
  imports->ScanMyMusic();
  EXPECT_EQ(imports->queued(), 0u);
  // A file changed since is tried again.
  ASSERT_TRUE(WriteBeatWav(folder / "broken.flac", 1.0));
  imports->ScanMyMusic();
  EXPECT_EQ(imports->queued(), 1u);
}

TEST_F(ImportControllerTest, TheCardPutAwayComesBackWithTheOutcome) {
  const fs::path file = dataDir->path() / "Away.wav";
  ASSERT_TRUE(WriteBeatWav(file, 30.0));
  imports->Enqueue(file.string());
  Step();
  ASSERT_TRUE(imports->busy());
  EXPECT_EQ(imports->card()->button()->gameObject()->FindChild("Text")->GetComponent<engine::Text>()->text(), "Hide");
  imports->card()->button()->onClick.Emit();
  EXPECT_FALSE(imports->card()->shown());
  Step(3);
  EXPECT_FALSE(imports->card()->shown()) << "the import goes on without its card";
  ASSERT_TRUE(RunImports());
  EXPECT_TRUE(imports->last().ok) << imports->last().message;
  EXPECT_TRUE(imports->card()->shown());
  EXPECT_EQ(CardTitle(), "Added to Mine");
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

TEST_F(ImportControllerTest, QuittingDuringAnImportLeavesNoSongAndNoStrayFile) {
  const fs::path file = dataDir->path() / "Long One.wav";
  ASSERT_TRUE(WriteBeatWav(file, 14 * 60.0));
  imports->Enqueue(file.string());
  ASSERT_TRUE(StepUntil([&] { return imports->busy() && imports->card()->bar()->fillAmount() > 0.0f; }, 20000));
  engine::GameObject::Destroy(imports->gameObject());
  Step();
  EXPECT_EQ(ImportController::Existing(), nullptr);
  EXPECT_FALSE(fs::exists(GameConfig::songlistPatch()));
  for (const auto& entry : fs::recursive_directory_iterator(Data()))
    EXPECT_EQ(entry.path().string().find(".import-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tempodash::test
