// The promotion catalogue: what the list keeps and refuses, the rotation the
// tiles draw from, the new marks, and the cache in front of the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ads/PromoManager.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/util/Random.h"
#include "platform/PlatformTool.h"
#include "tests/ads/PromoTestSupport.h"
#include "tests/support/GameHost.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Runs the real service against a local server. A test first serves a list, then calls Started;
// Restart followed by Started plays a second launch over the same data folder.
class PromoManagerTest : public ::testing::Test {
 protected:
  // The address must point at the local server before a test creates the service, which fetches
  // its list on starting.
  void SetUp() override {
    host = std::make_unique<GameHost>();
    savedSettings = Settings::Get();
    Settings::Mutable().promoUrl = server.Url("/promo/");
    Settings::Mutable().promoXmlUrl = "";
  }
  // Installed apps and settings are shared by the process, so they are put back for the next test.
  // The host is released here, while the server member still exists.
  void TearDown() override {
    PlatformTool::SetInstalledApps({});
    Settings::Mutable() = savedSettings;
    host.reset();
  }
  // Each file's body names its own path, so a test can tell from the saved bytes which file was
  // fetched.
  void ServeList(const std::vector<GiftEntry>& gifts) {
    server.Serve("/promo/V2/GameAndroid.xml", {GiftXml(gifts)});
    for (const GiftEntry& g : gifts)
      for (const std::string* p : {&g.icon, &g.gif, &g.banner}) server.Serve("/promo/" + *p, {"bytes of " + *p});
  }
  // A started service whose fetched list has been read.
  PromoManager* Started(size_t apps) {
    PromoManager* promo = CreatePromo();
    // Counting earlier requests makes a restarted service wait for its own fetch; without it, the
    // request of the previous launch would satisfy the condition.
    const int before = server.Gets("/promo/V2/GameAndroid.xml");
    // The wait also needs the expected number of apps, so a list that keeps too many or too few
    // fails here.
    EXPECT_TRUE(host->StepUntil(
        [&] { return server.Gets("/promo/V2/GameAndroid.xml") > before && promo->appList.size() == apps; }));
    host->Step(3);
    return promo;
  }
  // Ends the service but not the host or the server, so saved files and marks survive as between
  // launches. It does not create a new service; Started does.
  void Restart() {
    if (PromoManager* p = PromoManager::Instance()) engine::GameObject::Destroy(p->gameObject());
    host->Step();
  }

  std::unique_ptr<GameHost> host;
  LoopbackServer server;
  Settings savedSettings;
};

// Nine entries go in and two come out: one is installed, two have bad package ids and four have
// one bad path each. A single bad path drops the whole app, not just that picture.
TEST_F(PromoManagerTest, TheListKeepsSafeAppsThatAreNotInstalled) {
  // Set before the service starts, because installed apps are left out when the list is read.
  PlatformTool::SetInstalledApps({"io.test.installed"});
  GiftEntry parentPackage = Gift("Escape", "io.test.escape");
  parentPackage.package = "../../escape";
  GiftEntry slashPackage = Gift("Slash", "io.test.slash");
  slashPackage.package = "io.test/slash";
  GiftEntry upIcon = Gift("Up", "io.test.up");
  upIcon.icon = "V2/../../secret.png";
  GiftEntry rootGif = Gift("Root", "io.test.root");
  rootGif.gif = "/etc/passwd";
  GiftEntry otherHost = Gift("Elsewhere", "io.test.elsewhere");
  otherHost.banner = "http://elsewhere.example/banner.png";
  GiftEntry encoded = Gift("Encoded", "io.test.encoded");
  encoded.icon = "V2/%2e%2e/icon.png";
  ServeList({Gift("Alpha", "io.test.alpha"), Gift("Installed", "io.test.installed"), parentPackage, slashPackage,
             upIcon, rootGif, otherHost, encoded, Gift("Beta", "io.test.beta")});
  LogCapture log;
  PromoManager* promo = Started(2);
  ASSERT_EQ(promo->appList.size(), 2u);
  EXPECT_EQ(promo->appList[0].name, "Alpha");
  EXPECT_EQ(promo->appList[0].description, "About Alpha");
  EXPECT_EQ(promo->appList[0].appId, "io.test.alpha");
  EXPECT_EQ(promo->appList[0].iconPath_down, "V2/icon/io.test.alpha.png");
  EXPECT_EQ(promo->appList[1].name, "Beta");
  const std::string folder = host->dataDir() + "/Promotion/savePath/";
  // The package id becomes part of the local file name, which is why an id containing a slash or a
  // parent step must be refused.
  EXPECT_EQ(promo->appList[1].iconPath, folder + "io.test.beta_icon_.bytes");
  EXPECT_EQ(promo->appList[1].gifPath, folder + "io.test.beta_gif_.bytes");
  EXPECT_EQ(promo->appList[1].bannerPath, folder + "io.test.beta_banner_.bytes");
  EXPECT_TRUE(log.Contains("malformed package id"));
  EXPECT_TRUE(log.Contains("leaves the promotion folder"));
  EXPECT_TRUE(fs::is_regular_file(folder + "Game.xml")) << "the list is cached for the next launch";
}

TEST_F(PromoManagerTest, ServerPathsMustStayInTheFolder) {
  // The rule is strict about form, not about where a path ends up: "V2/./x.png" would stay inside
  // the folder and is still refused, as are empty segments, backslashes, queries and percent
  // signs.
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {
      {"V2/icon/a.png", true},   {"a-b_c.gif", true},     {"", false},
      {"/abs.png", false},       {"../x.png", false},     {"V2/../../x", false},
      {"V2/./x.png", false},     {"V2//x.png", false},    {"V2\\..\\x.png", false},
      {"http://h/x.png", false}, {"V2/x.png?q=1", false}, {"V2/%2e%2e/x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PromoManager::IsSafeServerPath(c.path), c.safe) << c.path;
}

TEST_F(PromoManagerTest, ADamagedListKeepsTheAppsReadBeforeTheDamage) {
  const std::string whole = GiftXml({Gift("Alpha", "io.test.alpha"), Gift("Beta", "io.test.beta")});
  // Cuts the text after "Be", inside the second entry, so Alpha is complete and Beta never closes.
  server.Serve("/promo/V2/GameAndroid.xml", {whole.substr(0, whole.find("Beta") + 2)});
  LogCapture log;
  PromoManager* promo = Started(1);
  ASSERT_EQ(promo->appList.size(), 1u);
  EXPECT_EQ(promo->appList[0].name, "Alpha");
  EXPECT_TRUE(log.Contains("promotion list is damaged"));
}

TEST_F(PromoManagerTest, TheRotationHandsOutEveryAppOncePerCycle) {
  ServeList({Gift("A", "io.test.a"), Gift("B", "io.test.b"), Gift("C", "io.test.c")});
  PromoManager* promo = Started(3);
  for (uint64_t seed : {1u, 7u, 42u, 1234u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    // Both pools are emptied so that each seed starts a new cycle and not the rest of the previous
    // one.
    promo->indexNums1.clear();
    promo->indexNums2.clear();
    // A braced list is evaluated from left to right, so first[2] is the latest draw, the one
    // appIndex must hold.
    std::vector<int> first = {promo->GetAppIndex(), promo->GetAppIndex(), promo->GetAppIndex()};
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 3u) << "three tiles, three different apps";
    EXPECT_EQ(promo->appIndex, first[2]);
    // The fourth request starts a new cycle from the order of the last one, whose last index
    // cannot come first (the draw never takes a pool's last position).
    const int fourth = promo->GetAppIndex();
    EXPECT_TRUE(fourth == first[0] || fourth == first[1]) << fourth;
    // A drawn index moves from the first pool to the second: after one draw of the new cycle, one
    // index is used and two are left.
    EXPECT_EQ(promo->indexNums2.size(), 1u);
    EXPECT_EQ(promo->indexNums1.size(), 2u);
  }
}

TEST_F(PromoManagerTest, APoolOfTwoHandsOutItsFirstIndexFirst) {
  ServeList({Gift("A", "io.test.a"), Gift("B", "io.test.b")});
  PromoManager* promo = Started(2);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::InitState(seed);
    // The draw leaves out the last position, so a pool of {1, 0} can give only 1, and then the 0
    // that remains. Twenty seeds show that chance plays no part.
    promo->indexNums1 = {1, 0};
    promo->indexNums2.clear();
    EXPECT_EQ(promo->GetAppIndex(), 1);
    EXPECT_EQ(promo->GetAppIndex(), 0);
  }
  promo->appList.clear();
  // This 0 is not a usable index, so a caller has to check that the list has entries.
  EXPECT_EQ(promo->GetAppIndex(), 0) << "an empty catalogue answers 0";
}

TEST_F(PromoManagerTest, CachedFilesAreFetchedOnceWhileTheListIsFetchedEveryStart) {
  ServeList({Gift("A", "io.test.a")});
  PromoManager* promo = Started(1);
  std::vector<std::string> calls;
  auto record = [&calls](bool icon, bool gif, bool banner) {
    EXPECT_EQ(int(icon) + int(gif) + int(banner), 1) << "one flag a call";
    calls.push_back(icon ? "icon" : gif ? "gif" : "banner");
  };
  promo->DownloadAppData(0, record);
  promo->DownloadAppData(0, record);  // while the first fetches run: they are shared, not repeated
  // Two requests for three files give six answers, although each file is fetched once.
  ASSERT_TRUE(host->StepUntil([&] { return calls.size() == 6; }));
  // A copy, because Restart below destroys the service together with its list.
  const AppData app = promo->appList[0];
  EXPECT_EQ(*engine::FileUtil::ReadAll(app.iconPath), "bytes of " + app.iconPath_down);
  EXPECT_EQ(*engine::FileUtil::ReadAll(app.bannerPath), "bytes of " + app.bannerPath_down);
  promo->DownloadAppData(0, record);
  // No step runs between the request and this check, so the callback is called from inside
  // DownloadAppData when the files are cached.
  EXPECT_EQ(calls.size(), 9u) << "cache hits answer at once";
  promo->DownloadAppData(5, record);
  EXPECT_EQ(calls.size(), 9u) << "an index past the list does nothing";

  Restart();
  Started(1);
  PromoManager::Instance()->DownloadAppData(0, record);
  EXPECT_EQ(calls.size(), 12u);
  // Counted over both launches: the second one took its three answers from the files on disk.
  for (const std::string* p : {&app.iconPath_down, &app.gifPath_down, &app.bannerPath_down})
    EXPECT_EQ(server.Gets("/promo/" + *p), 1) << *p;
  EXPECT_EQ(server.Gets("/promo/V2/GameAndroid.xml"), 2) << "every start fetches a fresh list";
}

TEST_F(PromoManagerTest, AFailedFetchStillAnswersAndLeavesNoFile) {
  ServeList({Gift("A", "io.test.a")});
  // Served after ServeList so that this answer replaces the good one for the same path.
  server.Serve("/promo/V2/gif/io.test.a.gif", {"", 404});
  PromoManager* promo = Started(1);
  bool gifAnswered = false;
  // The flag says which file was answered, not that it arrived: it is set for a failed fetch too,
  // so callers must look for the file itself.
  promo->DownloadAppGIF(promo->appList[0], [&](bool, bool gif, bool) { gifAnswered = gif; });
  ASSERT_TRUE(host->StepUntil([&] { return gifAnswered; }));
  EXPECT_FALSE(fs::exists(promo->appList[0].gifPath));
}

TEST_F(PromoManagerTest, NewMarksLastAcrossLaunches) {
  ServeList({Gift("A", "io.test.a"), Gift("B", "io.test.b")});
  PromoManager* promo = Started(2);
  EXPECT_EQ(promo->GetNewAppNum(), 2);
  EXPECT_TRUE(PromoManager::IsNewApp("io.test.b"));
  PromoManager::SetIsNewFasle("io.test.b");
  EXPECT_FALSE(PromoManager::IsNewApp("io.test.b"));
  EXPECT_EQ(promo->GetNewAppNum(), 1);
  // The service is created anew, so the count of 1 must come from stored marks and not from
  // memory; fetching the list again must not make the app new again.
  Restart();
  EXPECT_EQ(Started(2)->GetNewAppNum(), 1);
}

}  // namespace
}  // namespace tempodash::test
