// The loading screen: where a song's three inputs come from (built in, the
// device, the content server on a loopback port), the 1.5 s minimum before the
// game scene, the dial that never goes back, the audio length check, the retry
// and the close button.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/web/NetworkReachability.h"
#include "level/GameManager.h"
#include "level/GameScene.h"
#include "menus/DownLoadPanel.h"
#include "menus/MainScene.h"
#include "net/DownloadFileMac.h"
#include "net/DownloadMgr.h"
#include "tests/support/GameHost.h"
#include "tests/support/LocalContentServer.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class DownLoadPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLocalData::InitData(); }
  // Transfers stop before the game they report to goes.
  void TearDown() override { DownloadMgr::DestroyInstance(); }

  DownLoadPanel* Open(const SongData& song, const std::string& mode = "endless") {
    auto* panel = UIManager::Instance()->ShowPanel<DownLoadPanel>(UIType::DOWNLOAD, true);
    EXPECT_TRUE(panel);
    if (panel) panel->InitData(song, mode);
    return panel;
  }
  static SongData BuiltIn(size_t index = 0) { return *DataManager::Instance()->GetAllSongList("normal").at(index); }
  // A song of the built-in list under a name nothing is built in for.
  SongData Elsewhere(const std::string& name) {
    SongData song = BuiltIn();
    song.SetSongName(name);
    song.SetSongUrl(server.Url("/music/" + name + ".mp3"));
    return song;
  }
  // The level files of the first built-in song, served under `name`.
  void ServeLevel(const std::string& name) {
    const std::string real = BuiltIn().SongName();
    for (const char* part : {"-hard", "-terrain"}) {
      auto file = engine::Resources::FilePath("Level/" + real + part);
      ASSERT_TRUE(file);
      server.Serve(std::string(ContentServer::kLevelFolder) + name + part + ".json", {ReadFile(*file)});
    }
  }
  std::string BuiltInAudioBytes() {
    auto file = engine::Resources::FilePath("Musics/" + BuiltIn().SongName());
    EXPECT_TRUE(file);
    return file ? ReadFile(*file) : std::string();
  }
  std::string ActiveScene() { return host.engine().Scenes().ActiveScene().name(); }

  LocalContentServer server;
  GameHost host;
};

TEST_F(DownLoadPanelTest, BuiltInSongAsksNothingAndPlaysAfterTheMinimumWait) {
  const SongData song = BuiltIn();
  DownLoadPanel* panel = Open(song);
  EXPECT_TRUE(panel->downMusicFinish && panel->loadAudioFinish && panel->downJsonFinish && panel->downTerrainFinish);
  EXPECT_EQ(DownloadMgr::Instance().ReadyCount() + DownloadMgr::Instance().RunningCount(), 0u);

  host.StepSeconds(1.05f);  // the dial fills in one second
  EXPECT_FLOAT_EQ(panel->imProgress()->fillAmount(), 1.0f);
  EXPECT_NEAR(panel->NeedleAngle(), DownLoadPanel::kNeedleFull, 0.5f);
  EXPECT_EQ(panel->progressText()->text(), "100%");
  host.StepSeconds(0.35f);  // 1.4 s: still the loading screen
  EXPECT_FALSE(panel->isStartGame);
  EXPECT_EQ(GameManager::Instance(), nullptr);

  host.StepSeconds(0.3f);
  ASSERT_TRUE(
      host.StepUntil([] { return GameManager::Instance() && !GameManager::Instance()->PathList.empty(); }, 3000));
  EXPECT_EQ(ActiveScene(), GameScene::kName);
  GameManager* game = GameManager::Instance();
  EXPECT_EQ(game->CurrentSong.SongName(), song.SongName());
  EXPECT_EQ(game->CurSongDiff, "endless");
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
}

TEST_F(DownLoadPanelTest, MissingLevelFilesComeFromTheServerAndRetryWhileRunningDoesNothing) {
  const std::string name = "Probe";
  // Built-in audio under the new name; the level files only on the server.
  engine::Resources::AddMemory("Musics/" + name, "");
  engine::AudioClip::Register("Musics/" + name, engine::AudioClip::Load("Musics/" + BuiltIn().SongName()));
  ServeLevel(name);
  ServedFile slow{ReadFile(*engine::Resources::FilePath("Level/" + BuiltIn().SongName() + "-terrain"))};
  slow.stallAfter = 10;
  slow.stallMs = 150;
  server.Serve(std::string(ContentServer::kLevelFolder) + name + "-terrain.json", slow);
  DownLoadPanel* panel = Open(Elsewhere(name));

  host.Step();
  panel->Redownload();  // pressed while preparing: ignored
  ASSERT_TRUE(host.StepUntil([] { return GameManager::Instance() && !GameManager::Instance()->PathList.empty(); }));
  const std::string level = ContentServer::kLevelFolder + name;
  EXPECT_EQ(server.Gets(level + "-hard.json"), 1);
  EXPECT_EQ(server.Gets(level + "-terrain.json"), 1);
  EXPECT_EQ(server.Gets("/music/" + name + ".mp3"), 0);
  EXPECT_TRUE(fs::exists(ContentServer::NoteFileDevicePath(name)));
  EXPECT_TRUE(fs::exists(ContentServer::TerrainFileDevicePath(name)));
  EXPECT_EQ(GameManager::Instance()->CurrentSong.SongName(), name);
}

TEST_F(DownLoadPanelTest, DownloadedAudioDialNeverGoesBack) {
  const std::string name = "Fresh";
  ServeLevel(name);
  // The first answer drops at 40 %; the retry's server ignores the range, so
  // the job starts over and reports smaller fractions than were already shown.
  const std::string path = "/music/" + name + ".mp3";
  ServedFile audio{BuiltInAudioBytes()};
  audio.dropAfter = static_cast<long>(audio.body.size() * 2 / 5);
  server.Serve(path, audio);
  DownLoadPanel* panel = Open(Elsewhere(name), "online");
  std::vector<float> fills;
  auto record = [&] {
    if (panel->gameObject()->activeSelf()) fills.push_back(panel->imProgress()->fillAmount());
  };
  ASSERT_TRUE(host.StepUntil([&] {
    record();
    return panel->progress >= 0.39f;
  }));
  ServedFile restart{audio.body};
  restart.honourRange = false;
  restart.stallAfter = static_cast<long>(audio.body.size() / 10);
  restart.stallMs = 100;
  server.Serve(path, restart);
  ASSERT_TRUE(host.StepUntil(
      [&] {
        record();
        return GameManager::Instance() != nullptr;
      },
      15000));
  EXPECT_GE(server.Gets(path), 2);
  ASSERT_FALSE(fills.empty());
  for (size_t i = 1; i < fills.size(); ++i) ASSERT_GE(fills[i], fills[i - 1]) << "frame " << i;
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](float f) { return f > 0.0f && f < 1.0f; }));
  ASSERT_TRUE(panel->audioClip);
  EXPECT_GE(panel->audioClip->length() * 1000.0f, static_cast<float>(panel->curSong().EndTime()));
  EXPECT_EQ(GameManager::Instance()->CurSongDiff, "online");
}

// The previous song's start prefetched this one's audio, and that transfer is
// still writing when the player picks the song: the panel's fresh request is
// the only writer from then on, and the song on the device is the one served.
TEST_F(DownLoadPanelTest, APrefetchStillRunningNeverCorruptsTheSong) {
  const std::string name = "Prefetched";
  ServeLevel(name);
  const std::string path = "/music/" + name + ".mp3";
  const std::string bytes = BuiltInAudioBytes();
  // Shorter than the stall time-out: the prefetch would write again.
  ServedFile audio = Stalling(bytes, static_cast<long>(bytes.size() / 3), 150, 1);
  server.Serve(path, audio);
  const SongData song = Elsewhere(name);
  const std::string device = engine::Application::persistentDataPath() + "/" + name + ".mp3";
  DownloadMgr::Instance().DownloadAsync(std::make_shared<DownloadUnit>(name, song.SongUrl(), device));
  ASSERT_TRUE(host.StepUntil([&] {
    std::error_code ec;
    auto size = fs::file_size(device + ".temp", ec);
    return !ec && size >= static_cast<uintmax_t>(audio.stallAfter - 20000);  // written, short of the stall
  }));
  // The panel's answer holds its first byte until the prefetch, were it still
  // running, would have finished and stored the file.
  server.Serve(path, Stalling(bytes, 0, 350, 1));

  DownLoadPanel* panel = Open(song);
  ASSERT_TRUE(host.StepUntil([] { return GameManager::Instance() != nullptr; }, 15000));
  EXPECT_EQ(ReadFile(device), audio.body);
  EXPECT_FALSE(fs::exists(device + ".temp"));
  ASSERT_TRUE(panel->audioClip);
}

TEST_F(DownLoadPanelTest, ShortStoredAudioFailsAtOnceAndAgainOnRetry) {
  const std::string name = "Short";
  ServeLevel(name);
  const fs::path stored = fs::path(engine::Application::persistentDataPath()) / (name + ".mp3");
  std::ofstream(stored, std::ios::binary) << BuiltInAudioBytes();
  SongData song = Elsewhere(name);
  auto clip = engine::AudioClip::FromFile(stored);
  ASSERT_TRUE(clip);
  song.SetEndTime(static_cast<int>(clip->length() * 1000.0f) + 2000);
  DownLoadPanel* panel = Open(song);
  host.Step();

  EXPECT_FALSE(panel->isDownload);
  EXPECT_EQ(panel->tipText()->text(), "Failed to loading,\n please check the network.");
  EXPECT_TRUE(panel->btnDown()->activeSelf());
  EXPECT_TRUE(panel->closeBtn()->activeSelf());
  EXPECT_EQ(server.Gets("/music/" + name + ".mp3"), 0);
  host.StepSeconds(2.0f);
  EXPECT_EQ(GameManager::Instance(), nullptr);

  // The stored file stays and fails the check again.
  EXPECT_TRUE(host.Tap("UIManager/DownLoadPanel/bg/btnDown"));
  EXPECT_FALSE(panel->isDownload);
  EXPECT_TRUE(panel->btnDown()->activeSelf());
  EXPECT_TRUE(fs::exists(stored));
}

TEST_F(DownLoadPanelTest, UnsafeSongNameFailsWithoutTouchingDiskOrNetwork) {
  SongData song = Elsewhere("../../escape");
  DownLoadPanel* panel = Open(song);
  host.Step();
  EXPECT_FALSE(panel->isDownload);
  EXPECT_EQ(DownloadMgr::Instance().ReadyCount() + DownloadMgr::Instance().RunningCount(), 0u);
  EXPECT_TRUE(panel->btnDown()->activeSelf());
}

TEST_F(DownLoadPanelTest, CloseReturnsToTheMainView) {
  struct Case {
    const char* from;
  };
  for (const Case& c : {Case{MainScene::kName}, Case{GameScene::kName}}) {
    SCOPED_TRACE(c.from);
    host.engine().Scenes().LoadScene(c.from);
    host.Step();
    DownLoadPanel* panel = Open(BuiltIn());
    host.Step();
    panel->CloseClick();
    ASSERT_TRUE(host.StepUntil([] { return UIManager::Instance()->IsActive(UIType::MAIN); }, 3000));
    host.StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), MainScene::kName);
    EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
    host.StepSeconds(2.0f);  // the preparation is not withdrawn, but nothing loads the game scene
    EXPECT_EQ(ActiveScene(), MainScene::kName);
  }
}

TEST_F(DownLoadPanelTest, OfflinePreparationOffersCloseAfterFiveSecondsAndGivesUpAfterSixty) {
  // Offline the download manager keeps its jobs queued and reports nothing.
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  DownLoadPanel* panel = Open(Elsewhere("Offline"));
  host.StepSeconds(4.9f);
  EXPECT_FALSE(panel->closeBtn()->activeSelf());
  EXPECT_EQ(panel->loadingText()->text().rfind("Loading", 0), 0u);
  host.StepSeconds(0.2f);
  EXPECT_TRUE(panel->closeBtn()->activeSelf());
  EXPECT_TRUE(panel->isDownload);
  EXPECT_FALSE(panel->btnDown()->activeSelf());
  host.StepSeconds(54.8f);
  EXPECT_TRUE(panel->isDownload);
  host.StepSeconds(0.3f);
  EXPECT_FALSE(panel->isDownload);
  EXPECT_EQ(panel->tipText()->text(), DownLoadPanel::kFailText);
  EXPECT_TRUE(panel->btnDown()->activeSelf());
}

}  // namespace
}  // namespace tempodash::test

namespace tempodash::test {
namespace {

// Dots inside a title are letters; only a whole "." or ".." step, or a
// separator, would lead a song's files out of their folder.
TEST_F(DownLoadPanelTest, ATitleWithDotsDownloadsAndPlaysWhileFolderStepsAreRefused) {
  for (const char* refused : {"..", "../Wait", "Wait/..", "a\\b"}) {
    SCOPED_TRACE(refused);
    DownLoadPanel* panel = Open(Elsewhere(refused));
    host.Step();
    EXPECT_FALSE(panel->isDownload);
    EXPECT_TRUE(panel->btnDown()->activeSelf());
    UIManager::Instance()->HidePanel(UIType::DOWNLOAD, false);
  }
  EXPECT_EQ(DownloadMgr::Instance().ReadyCount() + DownloadMgr::Instance().RunningCount(), 0u);

  const std::string name = "Wait...";
  engine::Resources::AddMemory("Musics/" + name, "");
  engine::AudioClip::Register("Musics/" + name, engine::AudioClip::Load("Musics/" + BuiltIn().SongName()));
  ServeLevel(name);
  Open(Elsewhere(name));
  ASSERT_TRUE(host.StepUntil([] { return GameManager::Instance() && !GameManager::Instance()->PathList.empty(); }));
  EXPECT_EQ(GameManager::Instance()->CurrentSong.SongName(), name);
  EXPECT_EQ(fs::path(ContentServer::NoteFileDevicePath(name)).parent_path(),
            fs::path(GameConfig::songLevelPatch()).parent_path());
  EXPECT_TRUE(fs::exists(ContentServer::NoteFileDevicePath(name)));
  EXPECT_TRUE(fs::exists(ContentServer::TerrainFileDevicePath(name)));
}

}  // namespace
}  // namespace tempodash::test
