// Bringing the game up: the version check against the content server and the
// refresh of the stored song lists, the time the splash waits, and the start
// panel's way into the game for a new and for a returning player.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "ads/AdController.h"
#include "ads/AdmobManager.h"
#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "data/DataManager.h"
#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/web/NetworkReachability.h"
#include "menus/DownLoadPanel.h"
#include "net/ContentManifest.h"
#include "net/DownloadFileMac.h"
#include "net/DownloadMgr.h"
#include "platform/AnalyticsLog.h"
#include "platform/DesktopPrimaryAdSdk.h"
#include "startup/LoadScene.h"
#include "startup/LoginPanel.h"
#include "startup/ProtocolPanel.h"
#include "startup/StartScene.h"
#include "tests/support/GameHost.h"
#include "tests/support/LocalContentServer.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNext = "StartupTestNext";
constexpr const char* kVersion = "/TempoDash/conf/version_v2.json";
constexpr const char* kSongs = "/TempoDash/conf/SongList_v2.json";
constexpr const char* kDaily = "/TempoDash/conf/DailySongList.json";
constexpr const char* kNewSongs = "new song list";
constexpr const char* kNewDaily = "new daily list";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string VersionText(const std::string& md5, const std::string& daily, const std::string& update = "false",
                        const std::string& version = "9.9.9") {
  return R"({"version":")" + version + R"(","md5":")" + md5 + R"(","dailysongmd5":")" + daily + R"(","update":")" +
         update + R"("})";
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Serve(kSongs, {kNewSongs});
    server.Serve(kDaily, {kNewDaily});
    host = std::make_unique<GameHost>();
    PlayerLocalData::InitData();
    AnalyticsLog::Clear();
    if (!engine::SceneManager::IsRegistered(kNext)) engine::SceneManager::Register(kNext, [](engine::Scene&) {});
  }
  void TearDown() override {
    host.reset();
    DownloadMgr::DestroyInstance();
  }

  // A start-up controller alone, leading to an empty scene.
  LoadScene* Controller(const std::string& next = kNext) {
    auto* c = engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
    c->nextScene = next;
    return c;
  }
  // Frames of no game time, in real time, until `done` holds (the web and the downloads run on threads).
  bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      host->Step(1, 0.0f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool SentFail() const {
    for (const auto& e : AnalyticsLog::Events())
      if (e.name == "down_version_fail") return true;
    return false;
  }
  std::string ActiveScene() { return host->engine().Scenes().ActiveScene().name(); }
  std::string TipText() {
    auto* tip = UIManager::Instance()->GetPanel<TipPanel>(UIType::TIP);
    return tip && tip->gameObject()->activeInHierarchy() && tip->tipText() ? tip->tipText()->text() : "";
  }

  LocalContentServer server;
  std::unique_ptr<GameHost> host;
};

// Which stored lists a version answer refreshes. Each row: what is on the
// device beforehand and what the version file says.
struct RefreshCase {
  const char* name;
  const char* storedSongs;  // nullptr: no file
  const char* storedDaily;
  bool upperCaseDigest;  // the version file's digests in upper-case hex
  bool songsFetched;
  bool dailyFetched;
};

class StartupRefreshTest : public StartupTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(StartupRefreshTest, RefreshesExactlyTheChangedOrMissingLists) {
  const RefreshCase& c = GetParam();
  if (c.storedSongs) WriteFile(GameConfig::songlistPatch(), c.storedSongs);
  if (c.storedDaily) WriteFile(GameConfig::dailySongPatch(), c.storedDaily);
  WriteFile(GameConfig::versionPatch(), "a copy from the last launch");
  std::string songsMd5 = MD5Utils::GetMD5HashFromBytes("current songs");
  std::string dailyMd5 = MD5Utils::GetMD5HashFromBytes("current daily");
  if (c.upperCaseDigest) {
    for (char& ch : songsMd5) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (char& ch : dailyMd5) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  const std::string version = VersionText(songsMd5, dailyMd5);
  server.Serve(kVersion, {version});

  LoadScene* c0 = Controller();
  ASSERT_TRUE(WaitFor([&] { return c0->isDownFinish; }));
  EXPECT_EQ(c0->versionData.md5, songsMd5);
  EXPECT_EQ(c0->versionData.dailysongmd5, dailyMd5);
  EXPECT_FALSE(c0->versionData.isNeedUpdate);
  EXPECT_EQ(ReadFile(GameConfig::versionPatch()), version);  // this launch's answer replaces the old copy
  // Wait for the downloads asked for; then give a stray one time to show itself.
  WaitFor([&] {
    return (!c.songsFetched || ReadFile(GameConfig::songlistPatch()) == kNewSongs) &&
           (!c.dailyFetched || ReadFile(GameConfig::dailySongPatch()) == kNewDaily);
  });
  WaitFor([] { return false; }, 150);
  EXPECT_EQ(server.Gets(kSongs) > 0, c.songsFetched);
  EXPECT_EQ(server.Gets(kDaily) > 0, c.dailyFetched);
  EXPECT_EQ(ReadFile(GameConfig::songlistPatch()), c.songsFetched ? kNewSongs : c.storedSongs);
  EXPECT_EQ(ReadFile(GameConfig::dailySongPatch()), c.dailyFetched ? kNewDaily : c.storedDaily);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StartupRefreshTest,
    ::testing::Values(RefreshCase{"FirstLaunch", nullptr, nullptr, false, true, true},
                      RefreshCase{"Unchanged", "current songs", "current daily", false, false, false},
                      RefreshCase{"BothChanged", "old songs", "old daily", false, true, true},
                      RefreshCase{"OnlyDailyChanged", "current songs", "old daily", false, false, true},
                      RefreshCase{"UpperCaseDigestNeverMatches", "current songs", "current daily", true, true, true}),
    [](const auto& row) { return std::string(row.param.name); });

// A version file that names a manifest: the lists it refreshes must match it,
// so a song list altered on the way never replaces the player's.
TEST_F(StartupTest, TheManifestKeepsAnAlteredListOffTheDevice) {
  const std::string manifest =
      ContentManifest::Write({{std::string(kSongs).substr(1), {13, MD5Utils::GetMD5HashFromBytes(kNewSongs)}},
                              {std::string(kDaily).substr(1), {14, MD5Utils::GetMD5HashFromBytes(kNewDaily)}}});
  server.Serve(ContentServer::kManifestPath, {manifest});
  ServedFile altered{kNewSongs};
  altered.flipByteAt = 4;
  server.Serve(kSongs, altered);
  std::string version = VersionText("", "");
  version.insert(version.size() - 1, R"(,"manifestmd5":")" + MD5Utils::GetMD5HashFromBytes(manifest) + "\"");
  server.Serve(kVersion, {version});

  LoadScene* c = Controller();
  ASSERT_TRUE(WaitFor([&] { return ReadFile(GameConfig::dailySongPatch()) == kNewDaily && server.Gets(kSongs) >= 4; }));
  EXPECT_FALSE(fs::exists(GameConfig::songlistPatch())) << "the altered list is refused, again and again";
  EXPECT_EQ(server.Gets(ContentServer::kManifestPath), 1) << "the manifest is fetched once";

  server.Serve(kSongs, {kNewSongs});  // the server is put right: the next attempt lands
  ASSERT_TRUE(WaitFor([&] { return ReadFile(GameConfig::songlistPatch()) == kNewSongs; }));
  EXPECT_TRUE(c->isDownFinish);
}

TEST_F(StartupTest, UpdateTipOnlyWhenAskedAndTheVersionDiffers) {
  struct Row {
    const char* update;
    std::string version;
    bool tip;
  };
  for (const Row& row : {Row{"true", "9.9.9", true}, Row{"true", LoadScene::appVersion, false},
                         Row{"True", "9.9.9", false}, Row{"false", "9.9.9", false}}) {
    SCOPED_TRACE(std::string(row.update) + " " + row.version);
    TearDown();
    SetUp();
    server.Serve(kVersion, {VersionText("", "", row.update, row.version)});
    LoadScene* c = Controller();
    ASSERT_TRUE(WaitFor([&] { return c->isDownFinish; }));
    host->Step();
    EXPECT_EQ(TipText() == LoadScene::kUpdateTip, row.tip) << TipText();
  }
}

TEST_F(StartupTest, DamagedVersionFileRefreshesNothingAndEntryWaitsForTheLimit) {
  WriteFile(GameConfig::songlistPatch(), "old songs");
  WriteFile(GameConfig::dailySongPatch(), "old daily");
  server.Serve(kVersion, {"{\"version\": \"1.0\", \"md5\": "});
  LoadScene* c = Controller();
  c->activatesScene = true;
  ASSERT_TRUE(WaitFor([&] { return server.Gets(kVersion) > 0; }));
  WaitFor([] { return false; }, 200);
  EXPECT_FALSE(c->isDownFinish);
  EXPECT_FALSE(fs::exists(GameConfig::versionPatch()));
  EXPECT_EQ(server.Gets(kSongs) + server.Gets(kDaily), 0);
  EXPECT_EQ(ReadFile(GameConfig::songlistPatch()), "old songs");
  EXPECT_FALSE(SentFail());
  // Entry still comes, after the version check is given up at five seconds.
  host->StepSeconds(4.9f);
  EXPECT_NE(ActiveScene(), kNext);
  host->StepSeconds(0.3f);
  EXPECT_EQ(ActiveScene(), kNext);
}

TEST_F(StartupTest, VersionTextThatIsNotAnObjectGoesOnLikeAFailureButKeepsTheCopy) {
  WriteFile(GameConfig::songlistPatch(), "old songs");
  server.Serve(kVersion, {"[1, 2]"});
  LoadScene* c = Controller();
  ASSERT_TRUE(WaitFor([&] { return c->isDownFinish; }));
  EXPECT_EQ(ReadFile(GameConfig::versionPatch()), "[1, 2]");
  EXPECT_FALSE(SentFail());
  ASSERT_TRUE(WaitFor([&] { return ReadFile(GameConfig::dailySongPatch()) == kNewDaily; }));
  EXPECT_EQ(server.Gets(kSongs), 0);  // a stored list with no digest to compare is kept
}

TEST_F(StartupTest, NoServerGoesOnWithTheListsAtHandAndFetchesOnlyMissingOnes) {
  Settings::Mutable().contentUrl = "http://127.0.0.1:1";  // nothing listens there
  WriteFile(GameConfig::songlistPatch(), "old songs");
  LoadScene* c = Controller();
  c->activatesScene = true;
  ASSERT_TRUE(WaitFor([&] { return c->isDownFinish; }));
  EXPECT_TRUE(SentFail());
  EXPECT_FALSE(fs::exists(GameConfig::versionPatch()));
  EXPECT_EQ(ReadFile(GameConfig::songlistPatch()), "old songs");
  EXPECT_GE(DownloadMgr::Instance().RunningCount() + DownloadMgr::Instance().ReadyCount(), 1u);  // the daily list
  // The splash still lasts its minimum, then the next scene comes.
  host->StepSeconds(2.4f);
  EXPECT_NE(ActiveScene(), kNext);
  host->StepSeconds(0.2f);
  EXPECT_EQ(ActiveScene(), kNext);
}

TEST_F(StartupTest, NoNetworkShowsTheTip) {
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  Settings::Mutable().contentUrl = "http://127.0.0.1:1";
  Controller();
  host->Step();
  EXPECT_EQ(TipText(), LoadScene::kNoNetworkTip);
}

TEST_F(StartupTest, TheSplashAsksForAHundredAndTwentyFramesUnlessALowerCapIsSet) {
  const int saved = engine::Application::targetFrameRate();
  for (auto [before, after] : {std::pair{-1, 120}, std::pair{240, 120}, std::pair{30, 30}}) {
    SCOPED_TRACE(before);
    engine::Application::SetTargetFrameRate(before);
    Controller();
    host->Step();
    EXPECT_EQ(engine::Application::targetFrameRate(), after);
  }
  engine::Application::SetTargetFrameRate(saved);
}

TEST_F(StartupTest, EmptyNextSceneDoesNothing) {
  server.Serve(kVersion, {VersionText("", "")});
  LoadScene* c = Controller("");
  WaitFor([] { return false; }, 300);
  host->StepSeconds(6.0f);
  EXPECT_EQ(server.Gets(kVersion), 0);
  EXPECT_FALSE(c->asyScene);
  EXPECT_FALSE(fs::exists(GameConfig::songlistPatch()));
}

// The start scene as the game builds it: the panel decides when to enter.
class StartPanelTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    server.Serve(kVersion, {VersionText("", "")});
  }
  LoginPanel* Panel() {
    engine::GameObject* o = host->Find("UIManager/LoginPanel");
    return o ? o->GetComponent<LoginPanel>() : nullptr;
  }
  void Launch() {
    host->engine().Scenes().LoadScene(StartScene::kName);
    host->Step();
  }
};

TEST_F(StartPanelTest, FirstLaunchAsksForTheTermsThenGoesStraightIntoTheFirstSong) {
  ASSERT_TRUE(PlayerLocalData::IsFirstPlay());
  Launch();
  ASSERT_TRUE(Panel());
  EXPECT_FALSE(host->IsVisible("UIManager/LoginPanel/facebookBtn"));
  // The title's entrance plays on the bare splash; the terms come up over it.
  EXPECT_TRUE(host->IsVisible("UIManager/LoginPanel/title"));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::PROTOCOl));
  host->StepSeconds(0.7f);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::PROTOCOl));
  // Nothing goes on behind the terms.
  host->StepSeconds(10.0f);
  EXPECT_EQ(ActiveScene(), StartScene::kName);
  EXPECT_FALSE(Panel()->isSceneLoaded);

  UIManager::Instance()->GetPanel<ProtocolPanel>(UIType::PROTOCOl)->AcceptTouch();
  EXPECT_TRUE(PlayerLocalData::IsAcceptProctol());
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));  // no loading screen over a first splash
  host->StepSeconds(5.5f);
  EXPECT_EQ(ActiveScene(), StartScene::kName);
  host->StepSeconds(1.5f);
  ASSERT_EQ(ActiveScene(), "MainScene");
  host->Step();
  EXPECT_FALSE(Panel());  // the start-up controller removed the splash
  auto* download = UIManager::Instance()->GetPanel<DownLoadPanel>(UIType::DOWNLOAD);
  ASSERT_TRUE(download && UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_EQ(download->songDifficulty(), "normal");
  EXPECT_EQ(download->curSong().SongName(), DataManager::Instance()->GetAllSongList("normal").front()->SongName());
}

TEST_F(StartPanelTest, ReturningPlayerSkipsTheTermsAndLandsOnTheMainView) {
  PlayerLocalData::SetAcceptProctol(1);
  PlayerLocalData::SetIsFirstPlay(false);
  Launch();
  EXPECT_FALSE(UIManager::Instance()->GetPanel(UIType::PROTOCOl));
  // The title shows on every launch; the finished dial comes over the splash once it has.
  EXPECT_TRUE(host->IsVisible("UIManager/LoginPanel/title"));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  host->Step(3);
  ASSERT_TRUE(Panel()->isSceneLoaded);
  host->StepSeconds(0.7f);
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
  // No interstitial ever loads: entry at the sixth check.
  host->StepSeconds(5.1f);
  EXPECT_EQ(ActiveScene(), StartScene::kName);
  host->StepSeconds(0.4f);
  ASSERT_EQ(ActiveScene(), "MainScene");
  host->Step();
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_FALSE(UIManager::Instance()->IsActive(UIType::DOWNLOAD));
}

TEST_F(StartPanelTest, ReturningPlayerWithAnInterstitialAtHandEntersOnceTheSplashHasShown) {
  // A primary network that has an interstitial at hand at once.
  auto& network = DesktopPrimaryAdSdk::Install(host->engine());
  network.loadSeconds = 0.0f;
  engine::GameObject* services = engine::GameObject::Create("SDKManager");
  host->engine().Scenes().DontDestroyOnLoad(services);
  AdController::CreateOn(services);
  AdmobManager::CreateOn(services);
  PlayerLocalData::SetAcceptProctol(1);
  PlayerLocalData::SetIsFirstPlay(false);
  Launch();
  // The version answer comes at once (in real time, with no game time passing).
  auto* startUp = host->Find(StartScene::kControllerName)->GetComponent<LoadScene>();
  ASSERT_TRUE(WaitFor([&] { return startUp->isDownFinish; }));
  host->Step(3);
  ASSERT_TRUE(Panel()->isSceneLoaded);
  // The first check finds the interstitial (about 1 s in), but the splash shows for 2.5 s.
  host->StepSeconds(2.35f);
  EXPECT_EQ(ActiveScene(), StartScene::kName);
  host->StepSeconds(0.25f);
  ASSERT_EQ(ActiveScene(), "MainScene");
  host->Step();
  EXPECT_TRUE(UIManager::Instance()->IsActive(UIType::MAIN));
  EXPECT_TRUE(AdController::Instance()->IsInterstitialLoaded());
  EXPECT_FALSE(network.IsShowing());  // the start of the game shows no ad
}

TEST_F(StartPanelTest, LoadingTextCycles) {
  PlayerLocalData::SetAcceptProctol(0);
  Launch();
  std::string seen;
  for (float t : {0.6f, 0.5f, 0.5f, 0.5f}) {
    host->StepSeconds(t);
    seen += Panel()->loadingText.Get()->text() + "|";
  }
  EXPECT_EQ(seen, "Loading.|Loading..|Loading...|Loading.|");
}

}  // namespace
}  // namespace tempodash::test
