// pack-server: the content-server tree made from a resources folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "core/AESUtils.h"
#include "core/ContentServer.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Text.h"
#include "net/ContentManifest.h"
#include "startup/LoadScene.h"
#include "startup/ProtocolPanel.h"
#include "tests/support/GameHost.h"
#include "tests/support/LocalContentServer.h"
#include "tests/support/TestEnvironment.h"
#include "tools/ContentTool.h"
#include "ui/TipPanel.h"
#include "ui/UIManager.h"

using namespace tempodash;

namespace {

namespace fs = std::filesystem;

// Records whose URLs start with this belong to the packed server, and the rest of the URL decides
// where the file goes in the tree.
const std::string kBase = "http://127.0.0.1:8765";

// One song-list record: the 17 values by position.
Json Record(const std::string& levelId, const std::string& name, const std::string& songUrl,
            const std::string& imgUrl) {
  // The values are strings and their order is fixed. The song URL is at index 6 and the picture
  // URL at index 8.
  return Json::array({levelId, name, "Tester", "normal", "star", "", songUrl, "3", imgUrl, "", "120", "0", "30000",
                      "normal", "1", "", ""});
}

// Each test gets an empty resources folder and an empty parent for the output. The output goes to
// a subfolder that does not exist yet, so a test can tell whether anything was written, and can
// look beside it for files that left the tree.
class ServerPack : public ::testing::Test {
 protected:
  void Put(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(res.path() / relative, bytes));
  }
  // Lists are stored encrypted with the game's key, as pack-server expects to find them. Plain
  // text in their place is refused.
  void PutList(const std::string& file, const Json& records) {
    Put("GameData/" + file, AESUtils::AESEncrypt(records.dump(), GameConfig::aesKey()));
  }
  // A song with every file built: levels, preview, audio and picture.
  void PutSong(const std::string& name, int songId) {
    // Each file's content names its kind and its song, so a file copied to the wrong place shows
    // up as the wrong text. The picture goes by the song's id, the others by its name.
    Put("Level/" + name + "-hard.json", "hard of " + name);
    Put("Level/" + name + "-terrain.json", "terrain of " + name);
    Put("Songs/" + name + ".mp3", "preview of " + name);
    Put("Musics/" + name + ".mp3", "audio of " + name);
    Put("Pictures/" + std::to_string(songId) + ".png", "picture of " + name);
  }
  int Pack(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"pack-server", "--resources", res.str(), "--base-url", kBase};
    // Extra options go before the output folder, which has to stay the last argument.
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back(outDir().string());
    // Clearing both streams first means that out and err hold only the messages of the latest run.
    out.str("");
    err.str("");
    return tools::ContentTool().Run(args, out, err);
  }
  fs::path outDir() const { return tree.path() / "site"; }
  std::string Served(const std::string& path) {
    // A missing file comes back as a marker with its path, so the comparison fails with a readable
    // message and the test can go on.
    return engine::FileUtil::ReadAll(outDir() / path).value_or("<missing " + path + ">");
  }

  test::TempDir res, tree;
  std::ostringstream out, err;
};

}  // namespace

TEST_F(ServerPack, LaysOutTheServerTreeWithMatchingDigests) {
  PutSong("FirstLight", 1);
  PutSong("Night Drive", 2);
  PutSong("Wait...", 3);  // dots inside a name are letters, not a step out of the folder
  PutList("SongList_v2.json",
          Json::array({Record("1001", "FirstLight", kBase + "/music/FirstLight.mp3", kBase + "/pictures/1.png"),
                       Record("1002", "Night Drive", kBase + "/music/Night%20Drive.mp3", kBase + "/pictures/2.png"),
                       Record("1003", "Wait...", kBase + "/music/Wait....mp3", kBase + "/pictures/3.png")}));
  PutList("DailySongList.json",
          Json::array({Record("2002", "Night Drive", kBase + "/music/Night%20Drive.mp3", kBase + "/pictures/2.png")}));
  Put("protocol/tos.txt", "the terms");
  Put("protocol/privacy.txt", "the policy");
  ASSERT_EQ(Pack({"--app-version", "1.2.3", "--update"}), 0) << err.str();
  EXPECT_EQ(err.str(), "") << "nothing is missing, so nothing to warn about";
  // The legal texts where the terms panel's links point on this host.
  EXPECT_EQ(Served(std::string(ProtocolPanel::kTermsPath).substr(1)), "the terms");
  // Dropping the leading slash keeps the path relative. Joined to the output folder with the
  // slash, it would count as absolute and replace the folder.
  EXPECT_EQ(Served(std::string(ProtocolPanel::kPrivacyPath).substr(1)), "the policy");

  // The URLs spell the second song's audio as "Night%20Drive.mp3", yet the file must be "Night
  // Drive.mp3": the path is decoded before it is used as a file name.
  for (std::string name : {"FirstLight", "Night Drive", "Wait..."}) {
    EXPECT_EQ(Served("TempoDash/level/" + name + "-hard.json"), "hard of " + name);
    EXPECT_EQ(Served("TempoDash/level/" + name + "-terrain.json"), "terrain of " + name);
    EXPECT_EQ(Served("music/audition/" + name + ".mp3"), "preview of " + name);
    EXPECT_EQ(Served("music/" + name + ".mp3"), "audio of " + name) << "the audio lands where SongUrl points";
  }
  EXPECT_EQ(Served("pictures/1.png"), "picture of FirstLight");
  EXPECT_EQ(Served("pictures/2.png"), "picture of Night Drive");

  // The lists are served byte for byte, and the version file names their digests.
  std::string songList = Served("TempoDash/conf/SongList_v2.json");
  std::string daily = Served("TempoDash/conf/DailySongList.json");
  EXPECT_EQ(songList, engine::FileUtil::ReadAll(res.path() / "GameData/SongList_v2.json").value_or(""));
  EXPECT_EQ(daily, engine::FileUtil::ReadAll(res.path() / "GameData/DailySongList.json").value_or(""));
  Json version = JsonText::Parse(Served("TempoDash/conf/version_v2.json"));
  // The digest is taken over the list as served, in its encrypted form, so it can be checked
  // without opening the list.
  EXPECT_EQ(JsonText::CellText(version["md5"]),
            MD5Utils::GetMD5HashFromFile((outDir() / "TempoDash/conf/SongList_v2.json").string()));
  EXPECT_EQ(JsonText::CellText(version["dailysongmd5"]),
            MD5Utils::GetMD5HashFromFile((outDir() / "TempoDash/conf/DailySongList.json").string()));
  EXPECT_EQ(JsonText::CellText(version["version"]), "1.2.3");
  EXPECT_EQ(JsonText::CellText(version["update"]), "true");

  // The manifest lists every other file of the tree with its true size and
  // digest, and the version file vouches for the manifest.
  const std::string manifestText = Served(std::string(ContentServer::kManifestPath).substr(1));
  EXPECT_EQ(JsonText::CellText(version["manifestmd5"]), MD5Utils::GetMD5HashFromBytes(manifestText));
  auto manifest = ContentManifest::Read(manifestText);
  ASSERT_TRUE(manifest);
  size_t files = 0;
  for (auto& entry : fs::recursive_directory_iterator(outDir())) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), outDir()).generic_string();
    // These two cannot be in the manifest: it would have to contain its own digest, and the
    // version file contains the manifest's.
    if ("/" + rel == ContentServer::kVersionPath || "/" + rel == ContentServer::kManifestPath) continue;
    ++files;
    SCOPED_TRACE(rel);
    ASSERT_TRUE(manifest->count(rel));
    EXPECT_EQ(manifest->at(rel).size, static_cast<int64_t>(entry.file_size()));
    EXPECT_EQ(manifest->at(rel).md5, MD5Utils::GetMD5HashFromFile(entry.path().string()));
  }
  // The loop only sees files that exist. Equal counts also rule out manifest entries that have no
  // file in the tree.
  EXPECT_EQ(manifest->size(), files);

  // Packing again over the tree gives the same version file; without --update it says "false".
  ASSERT_EQ(Pack(), 0) << err.str();
  EXPECT_EQ(JsonText::CellText(JsonText::Parse(Served("TempoDash/conf/version_v2.json"))["update"]), "false");
}

TEST_F(ServerPack, WarnsAboutWhatIsNotBuiltAndPacksTheRest) {
  // Only the level files are there: no preview, no picture, no audio and no SongList_v2.
  Put("Level/FirstLight-hard.json", "hard");
  Put("Level/FirstLight-terrain.json", "terrain");
  PutList(
      "DailySongList.json",
      Json::array({Record("2001", "FirstLight", "https://cdn.example.com/FirstLight.mp3", kBase + "/pictures/1.png")}));
  // What is not built yet leads to warnings, not to failure, so the exit code stays 0.
  ASSERT_EQ(Pack(), 0) << err.str();
  EXPECT_EQ(Served("TempoDash/level/FirstLight-hard.json"), "hard");
  EXPECT_FALSE(fs::exists(outDir() / "TempoDash/conf/SongList_v2.json"));
  EXPECT_NE(err.str().find("SongList_v2"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("preview"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("picture"), std::string::npos) << err.str();
  // The absent list has no digest to announce, so its md5 reads as empty.
  EXPECT_EQ(JsonText::CellText(JsonText::Parse(Served("TempoDash/conf/version_v2.json"))["md5"]), "");

  // Audio hosted elsewhere is not this server's to serve.
  Put("Musics/FirstLight.mp3", "audio");
  // The audio now exists locally, but its URL lies on another host. It is left out with a warning
  // that names the base URL.
  ASSERT_EQ(Pack(), 0);
  EXPECT_NE(err.str().find("not below " + kBase), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(outDir() / "FirstLight.mp3"));

  // Previews made outside the resources folder.
  test::TempDir previews;
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(previews.path() / "FirstLight.mp3", "clip"));
  // The resources folder still holds no preview, so the served one can only come from --previews.
  ASSERT_EQ(Pack({"--previews", previews.str()}), 0);
  EXPECT_EQ(Served("music/audition/FirstLight.mp3"), "clip");
}

TEST_F(ServerPack, RefusesListsThatWouldLeaveTheTreeAndWritesNothing) {
  struct Case {
    std::string name, songUrl, imgUrl;
  };
  // The first cases put a path, nothing, or a control character in the name. The next ones try the
  // same through URLs, also written as %2e for a dot and %2F for a slash, so the check has to look
  // at the decoded path. A query, a doubled slash and an escape that is not hexadecimal are
  // refused as well.
  const std::vector<Case> cases = {
      {"../escape", kBase + "/music/a.mp3", ""},
      {"sub/dir", kBase + "/music/a.mp3", ""},
      {"..", "", ""},
      {"", "", ""},
      {"Tab\tName", "", ""},
      {"Fine", kBase + "/music/../../escape.mp3", ""},
      {"Fine", kBase + "/music/%2e%2e/%2e%2e/escape.mp3", ""},
      {"Fine", kBase + "/music%2F..%2F..%2Fescape.mp3", ""},
      {"Fine", kBase + "//escape.mp3", ""},
      {"Fine", kBase + "/music/a.mp3?x=1", ""},
      {"Fine", "", kBase + "/pictures/../../escape.png"},
      {"Fine", kBase + "/music/bad%zzescape.mp3", ""},
      // URLs into the layout's own folders would replace its files.
      {"Fine", "", kBase + "/TempoDash/conf/SongList_v2.json"},
      {"Fine", kBase + "/music/audition/Fine.mp3", ""},
  };
  // Refused whether or not the song's files are built.
  for (bool built : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("name \"" + c.name + "\", audio " + c.songUrl + ", picture " + c.imgUrl +
                   (built ? ", files built" : ", nothing built"));
      // Every case starts with no resources and no output, so files from the case before can
      // neither satisfy nor spoil the checks.
      fs::remove_all(res.path());
      fs::remove_all(outDir());
      // Only the cases named "Fine" have built files in the second pass. For the others it adds an
      // unrelated song.
      if (built) PutSong("Fine", 1);
      PutList("SongList_v2.json", Json::array({Record("1001", c.name, c.songUrl, c.imgUrl)}));
      EXPECT_EQ(Pack(), 1);
      EXPECT_NE(err.str().find("refusing"), std::string::npos) << err.str();
      // The list is judged as a whole before anything is written, so not even the output folder
      // may appear.
      EXPECT_FALSE(fs::exists(outDir())) << "a refused list writes nothing";
      // Where "/music/../../escape.mp3" would end up: one step up leaves music, the next leaves
      // the output folder and lands beside it.
      EXPECT_FALSE(fs::exists(tree.path() / "escape.mp3"));
    }
  }
}

TEST_F(ServerPack, RefusesDamagedListsAndBadUsage) {
  // This text cannot be decrypted. The second list below is properly encrypted, but its record has
  // 2 values instead of 17, so each of the two checks is reached on its own.
  Put("GameData/SongList_v2.json", "not an envelope");
  EXPECT_EQ(Pack(), 1);
  EXPECT_NE(err.str().find("does not open"), std::string::npos) << err.str();
  PutList("SongList_v2.json", Json::array({Json::array({"1001", "Short"})}));
  EXPECT_EQ(Pack(), 1);
  EXPECT_NE(err.str().find("17 values"), std::string::npos) << err.str();
  // Checked after both runs, so neither damaged list has created the output folder.
  EXPECT_FALSE(fs::exists(outDir()));

  std::ostringstream o, e;
  // Missing arguments are a usage error and give 2. A complete command line that names a resources
  // folder that does not exist gives 1.
  EXPECT_EQ(tools::ContentTool().Run({"pack-server"}, o, e), 2);
  EXPECT_EQ(tools::ContentTool().Run({"pack-server", "--resources", (res.path() / "none").string(), "x"}, o, e), 1);
  // The data key never shows in any message.
  EXPECT_EQ(err.str().find(GameConfig::aesKey()), std::string::npos);
}

// The tree works behind an ordinary static file server, fetched at the URLs
// the game itself builds from the base URL.
TEST_F(ServerPack, AStaticServerServesTheTreeAtTheGamesUrls) {
  httplib::Server server;
  // The port must be known before packing, because the base URL is part of the records' URLs. That
  // is why the server is bound first, then the tree packed, and only then served.
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  PutSong("Night Drive", 2);
  PutList("SongList_v2.json",
          Json::array({Record("1002", "Night Drive", base + "/music/Night%20Drive.mp3", base + "/pictures/2.png")}));
  PutList("DailySongList.json", Json::array());
  // Built by hand instead of through Pack, which would use the fixed base URL.
  std::vector<std::string> args = {"pack-server", "--resources", res.str(), "--base-url", base, outDir().string()};
  ASSERT_EQ(tools::ContentTool().Run(args, out, err), 0) << err.str();

  // Mounting fails if the folder does not exist, so it comes after the packing.
  ASSERT_TRUE(server.set_mount_point("/", outDir().string()));
  // Listening blocks until the server is stopped, so it runs on a thread of its own.
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Stops the server and restores the base URL however the test ends.
  struct Restore {
    httplib::Server& server;
    std::thread& thread;
    // Filled in when the object is created, which has to happen before the setting is changed
    // below; otherwise the test's own URL would be restored.
    std::string url = Settings::Get().contentUrl;
    ~Restore() {
      Settings::Mutable().contentUrl = url;
      // The stop has to come before the join, because the thread ends only when listening does.
      server.stop();
      thread.join();
    }
  } restore{server, thread};
  // The game's URL helpers used below start from this setting, so from here on they point to the
  // local server.
  Settings::Mutable().contentUrl = base;
  httplib::Client client("127.0.0.1", port);
  auto get = [&](const std::string& url) -> std::string {
    // Each address must start with the base URL, because only what follows it is sent to the
    // client.
    EXPECT_EQ(url.rfind(base, 0), 0u) << url;
    auto answer = client.Get(url.substr(base.size()));
    // A failed request gives a marker text in place of the body, so the comparison that uses it
    // fails and shows the URL.
    if (!answer || answer->status != 200) return "<no answer for " + url + ">";
    return answer->body;
  };
  Json version = JsonText::Parse(get(GameConfig::versionURL()));
  // Both the digest and the list come over HTTP, so this is the same comparison a game can make
  // after a download.
  EXPECT_EQ(JsonText::CellText(version["md5"]), MD5Utils::GetMD5HashFromBytes(get(GameConfig::songlistURL())));
  EXPECT_EQ(JsonText::CellText(version["dailysongmd5"]),
            MD5Utils::GetMD5HashFromBytes(get(GameConfig::dailySongURL())));
  EXPECT_EQ(get(ContentServer::NoteFileUrl("Night Drive")), "hard of Night Drive");
  EXPECT_EQ(get(ContentServer::TerrainFileUrl("Night Drive")), "terrain of Night Drive");
  EXPECT_EQ(get(ContentServer::PreviewUrl("Night Drive")), "preview of Night Drive");
  // Takes the URL as the record spells it, so the server's decoding of %20 has to lead to the file
  // that was packed.
  EXPECT_EQ(get(base + "/music/Night%20Drive.mp3"), "audio of Night Drive");
  EXPECT_EQ(get(base + "/pictures/2.png"), "picture of Night Drive");
}

TEST_F(ServerPack, ServesThePromotionFolderBesideTheSongs) {
  PutSong("FirstLight", 1);
  // A record without audio or picture URL is accepted, and packing still succeeds.
  PutList("SongList_v2.json", Json::array({Record("1001", "FirstLight", "", "")}));
  PutList("DailySongList.json", Json::array());
  test::TempDir promo;
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(promo.path() / "V2/GameAndroid.xml", "<gifts/>"));
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(promo.path() / "V2/icon/io.a.b.png", "icon"));
  ASSERT_EQ(Pack({"--promotion", promo.str()}), 0) << err.str();
  EXPECT_EQ(Served("Promotion/V2/GameAndroid.xml"), "<gifts/>");
  EXPECT_EQ(Served("Promotion/V2/icon/io.a.b.png"), "icon");
  // Unlike song files that are not built, a promotion folder that was named but is missing makes
  // the run fail.
  EXPECT_EQ(Pack({"--promotion", (promo.path() / "missing").string()}), 1)
      << "a folder asked for by name must be there";
}

// The version a tree announces is the game's own, so packing with --update
// asks only games of another version to update.
TEST_F(ServerPack, TheAnnouncedVersionIsTheGamesOwn) {
  // Empty lists are enough here, as only the version file matters.
  PutList("SongList_v2.json", Json::array());
  PutList("DailySongList.json", Json::array());
  struct Row {
    std::vector<std::string> args;
    bool tip;
  };
  // The first row leaves the version to the tool's default and expects no tip, which holds only if
  // that default is the game's own version. The second announces 99.0.0 and must bring up the tip.
  for (const Row& row : {Row{{"--update"}, false}, Row{{"--app-version", "99.0.0", "--update"}, true}}) {
    SCOPED_TRACE(row.args.size());
    ASSERT_EQ(Pack(row.args), 0) << err.str();
    test::LocalContentServer server;
    // Only the packed version file is handed to the server, so the game reads exactly what
    // pack-server wrote.
    server.Serve(ContentServer::kVersionPath, {Served(std::string(ContentServer::kVersionPath).substr(1))});
    test::GameHost host;
    // The loop runs twice in one process, so the empty follow-up scene is registered only the
    // first time.
    if (!engine::SceneManager::IsRegistered("ServerPackNext"))
      engine::SceneManager::Register("ServerPackNext", [](engine::Scene&) {});
    auto* startUp = engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
    startUp->nextScene = "ServerPackNext";
    startUp->activatesScene = false;
    // The tip is looked for only after the start-up has finished. Checked earlier, the row that
    // expects no tip could pass just because the version had not been read.
    ASSERT_TRUE(host.StepUntil([&] { return startUp->isDownFinish; }));
    auto* tip = UIManager::Instance()->GetPanel<TipPanel>(UIType::TIP);
    // A panel that was not created counts as not shown. Comparing the text keeps a tip about
    // something else from being taken for the update tip.
    const bool shown = tip && tip->gameObject()->activeInHierarchy() && tip->tipText()->text() == LoadScene::kUpdateTip;
    EXPECT_EQ(shown, row.tip);
  }
}
