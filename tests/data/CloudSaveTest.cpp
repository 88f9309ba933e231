/*
 * Runs the cloud save against a real HTTP server on the loopback address and checks the player
 * record, the local snapshot file and the recorded uploads. A sync test leaves a local document in
 * place, hands the server a packed copy and starts the fetch. The two version numbers then decide:
 * a newer copy is merged, an older one is answered with an upload, an equal one changes nothing,
 * and an unusable one is replaced by the local document. Requests are handled on other threads, so
 * the tests step the engine until an effect shows before they assert.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Settings.h"
#include "core/ZipUtils.h"
#include "data/HttpSever.h"
#include "data/PlayerLocalData.h"
#include "data/SaveData.h"
#include "data/SaveManager.h"
#include "engine/io/Application.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

using engine::PlayerPrefs;

// A user server on 127.0.0.1: GET /user/msg answers `answer`; every POST is
// recorded with its path and form fields and answered with a success envelope.
class UserServerStub {
 public:
  // One recorded POST. The fields sit in a map, so a repeated field keeps its last value and
  // comparisons do not depend on the order sent.
  struct Post {
    std::string path;
    std::map<std::string, std::string> fields;
  };

  // Binds to a free port chosen by the system before the listening thread starts, and returns once
  // the server runs, so Url() can be used at once and no fixed port can clash.
  UserServerStub() {
    server_.Get("/user/msg", [this](const httplib::Request& req, httplib::Response& res) {
      // Handlers run on the server's threads while the test reads from its own, so the answer, the
      // counter and the recorded requests are touched only under this lock.
      std::lock_guard lock(mutex_);
      ++gets_;
      query_ = {{"user_id", req.get_param_value("user_id")}, {"aim_user_id", req.get_param_value("aim_user_id")}};
      res.status = status_;
      res.set_content(answer_, "application/json");
    });
    // The pattern matches every path, so an upload to a wrong address is still recorded and fails
    // a path check instead of vanishing as a 404.
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      Post post{req.path, {}};
      for (auto& [k, v] : req.params) post.fields[k] = v;
      posts_.push_back(post);
      res.set_content(R"({"head":{"code":200}})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes the listening call return, which lets the thread end. The join must follow it and
  // finish before the members used by the handlers are destroyed.
  ~UserServerStub() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answer(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(body);
    status_ = status;
  }
  int Gets() const {
    std::lock_guard lock(mutex_);
    return gets_;
  }
  // Empty until the first GET, then the parameters of the latest one.
  std::map<std::string, std::string> Query() const {
    std::lock_guard lock(mutex_);
    return query_;
  }
  // Hands out a copy made under the lock, so the caller can walk it while further posts arrive.
  std::vector<Post> Posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  // Until Answer() is called, a GET succeeds with an empty per_data.
  std::string answer_ = R"({"head":{"code":"200"},"data":{"per_data":""}})";
  int status_ = 200;
  int gets_ = 0;
  std::map<std::string, std::string> query_;
  std::vector<Post> posts_;
};

// The ampersand, equals sign and space would split or break a query if the id were not escaped,
// and the last word is what the log check searches for.
constexpr const char* kUserId = "player&id=7 secret";

// The code is text here but a number in the stub's POST answers; the client has to accept both.
std::string ServerCopy(const std::string& perData) {
  Json answer = {{"head", {{"code", "200"}}}, {"data", {{"per_data", perData}}}};
  return answer.dump();
}

// A document as another device would have saved it.
SaveData Document(int version, int coin, int star, int power, std::vector<SongSaveData> songs = {},
                  std::vector<int> themes = {}) {
  SaveData d;
  d.version = version;
  d.person.SetCoin(coin);
  d.person.SetStar(star);
  d.person.SetPower(power);
  d.songList = std::move(songs);
  d.themeList = std::move(themes);
  return d;
}

// Points the user server setting at a stub of its own. The stub is a member, so it is listening
// before SetUp reads its address and stops only after TearDown.
class CloudSaveTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    previousUrl_ = Settings::Get().userUrl;
    Settings::Mutable().userUrl = server.Url();
    // 1001 and 2001 share a name, the second as the hard form, so the snapshot test can see that
    // only the normal three are saved.
    SetBuiltInSongList(Json::array({SongRecord(1001, "A"), SongRecord(2001, "A", "hard"), SongRecord(1002, "B"),
                                    SongRecord(1003, "C")})
                           .dump());
    PlayerPrefs::Close();
    PlayerLocalData::InitData();
  }
  void TearDown() override {
    Settings::Mutable().userUrl = previousUrl_;
    CatalogueTest::TearDown();
  }
  // Lets answers on their way arrive, for checks that nothing more happens.
  void Settle() {
    // The condition is never true, so this always steps until the limit runs out.
    StepUntil([] { return false; }, 300);
  }
  static std::string LocalFile() { return engine::FileUtil::ReadAll(SaveManager::Instance()->filePath()).value_or(""); }
  static SaveData LocalDocument() { return SaveData::Unpack(LocalFile()); }
  // Starts the sync with the server answering `perData` and waits for its GET.
  void Sync(const std::string& perData) {
    server.Answer(ServerCopy(perData));
    SaveManager* sm = SaveManager::Instance();
    // The id must be set before the fetch, because without one no request is sent.
    sm->SetuserId(kUserId);
    sm->GetGameDataFromHttp();
    // The count is not reset, so Sync works once per test. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    ASSERT_TRUE(StepUntil([this] { return server.Gets() == 1; }));
  }

  UserServerStub server;

 private:
  std::string previousUrl_;
};

TEST_F(CloudSaveTest, DocumentJsonFormAndPackedRoundTrip) {
  SaveData d = Document(3, 120, 9, 11, {{1001, 3, 4500, true, true}}, {1, 7});
  // Comparing the dumped text pins the member names and their order as well as the values.
  EXPECT_EQ(d.ToJson().dump(),
            R"({"isUpdate":false,"version":3,"person":{"name":"","avatar":"","userId":"","openId":"","coin":120,)"
            R"("star":9,"power":11},"themeList":[1,7],"songList":[{"id":1001,"star":3,"score":4500,"unlock":true,)"
            R"("fav":true}]})");
  SaveData back = SaveData::Unpack(d.Pack());
  EXPECT_EQ(back.ToJson(), d.ToJson());

  // These fail at different stages: the Base64 step, missing members, an array in place of an
  // object, and JSON that breaks off.
  for (const std::string& bad : {std::string("not base64 !"), ZipUtils::CompressString("{\"version\":1}"),
                                 ZipUtils::CompressString("[1,2]"), ZipUtils::CompressString("{\"isUpdate\":")}) {
    SCOPED_TRACE(bad);
    EXPECT_ANY_THROW(SaveData::Unpack(bad));
  }
}

TEST_F(CloudSaveTest, UnpackingStopsAtTheSizeLimit) {
  // Five megabytes of spaces pack into a few kilobytes: a small answer that would unpack huge.
  const std::string bomb = ZipUtils::CompressString(std::string(5u * 1024u * 1024u, ' '));
  // The packed size gives no hint of the unpacked one, so the limit has to be applied to the
  // unpacked bytes.
  ASSERT_LT(bomb.size(), 64u * 1024u);
  EXPECT_THROW(SaveData::UnpackText(bomb), std::runtime_error);
  EXPECT_EQ(ZipUtils::DecompressString(bomb).size(), 5u * 1024u * 1024u) << "the packed form itself is unchanged";

  // The limit is inclusive: exactly kMaxUnpackedBytes passes and one byte more throws.
  const std::string justFits(SaveData::kMaxUnpackedBytes, 'x');
  EXPECT_EQ(SaveData::UnpackText(ZipUtils::CompressString(justFits)), justFits);
  EXPECT_THROW(SaveData::UnpackText(ZipUtils::CompressString(justFits + "x")), std::runtime_error);
}

TEST_F(CloudSaveTest, EveryLaunchWritesASnapshotOfTheRecord) {
  PlayerLocalData::SetCoin(250);
  PlayerLocalData::SetPlayerStar(14);
  PlayerLocalData::SetThemeUnlock(3, 1);
  auto song = DataManager::Instance()->GetLevelDataByLevelID(1002);
  song->SetLevelScore(8000);
  song->SetLevelStar(2);
  song->SetFavorite(true);

  // This first use creates the manager, which writes version 1 from the values set above. Asking
  // for the manager earlier would have saved the record without them.
  SaveData first = LocalDocument();
  EXPECT_EQ(SaveManager::Instance()->filePath(), engine::Application::persistentDataPath() + "/SavaData/data.json");
  EXPECT_EQ(first.version, 1);
  EXPECT_EQ(first.person.Coin(), 250);
  EXPECT_EQ(first.person.Star(), 14);
  EXPECT_EQ(first.person.Power(), PlayerLocalData::Power());
  // Only theme 3 was unlocked here; 1 and 7 already belong to a fresh record.
  EXPECT_EQ(first.themeList, (std::vector<int>{1, 3, 7}));
  ASSERT_EQ(first.songList.size(), 3u) << "the normal songs only";
  EXPECT_EQ(first.songList[1].ToJson(), (SongSaveData{1002, 2, 8000, true, true}.ToJson()));

  // The next launch, with no change in between.
  engine::GameObject::DestroyImmediate(SaveManager::Instance()->gameObject());
  // A new manager stands for a new launch. It writes another snapshot, so the version goes from 1
  // to 2 although the record is the same.
  SaveManager::Instance();
  EXPECT_EQ(LocalDocument().version, 2);
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), 2);
  EXPECT_TRUE(std::filesystem::exists(SaveManager::Instance()->filePath()));
}

TEST_F(CloudSaveTest, NewerServerCopyIsAppliedAndLosesNothing) {
  PlayerLocalData::SetCoin(500);
  PlayerLocalData::SetPlayerStar(3);
  DataManager::Instance()->GetLevelDataByLevelID(1001)->SetLevelScore(9000);
  SaveManager* sm = SaveManager::Instance();
  // This document's version 5 is what the server's 7 is measured against.
  sm->SaveGameDataToJson(Document(5, 500, 3, 11));

  LogCapture log;
  // The merge works value by value. Coins of 500 against 200 stay 500, stars of 3 against 20
  // become 20, and song 1001 keeps its score of 9000 over 4000 yet gains three stars and the
  // favourite mark.
  Sync(Document(7, 200, 20, 30, {{1001, 3, 4000, true, true}, {1003, 2, 6000, true, false}}, {4, 99}).Pack());
  // Sync returns when the server has counted the GET, which can be before the game has handled the
  // answer, so the test waits for the merged version.
  ASSERT_TRUE(StepUntil([] { return PlayerLocalData::GetSaveVersion() == 7; }));
  EXPECT_EQ(server.Query().at("user_id"), kUserId) << "the id travels as one query value";
  EXPECT_EQ(server.Query().at("aim_user_id"), kUserId);
  EXPECT_EQ(PlayerLocalData::Coin(), 500) << "the larger value stays";
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 20);
  EXPECT_EQ(PlayerLocalData::Power(), 30);
  auto a = DataManager::Instance()->GetLevelDataByLevelID(1001);
  auto c = DataManager::Instance()->GetLevelDataByLevelID(1003);
  EXPECT_EQ(a->LevelScore(), 9000);
  EXPECT_EQ(a->LevelStar(), 3);
  EXPECT_TRUE(a->IsFavorite());
  EXPECT_EQ(c->LevelScore(), 6000);
  EXPECT_TRUE(PlayerLocalData::GetThemeUnlock(4));
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerCarUnlock99")) << "no car of that id";
  // An upload that must not happen gives nothing to wait for, so the check comes after a fixed
  // stretch of steps.
  Settle();
  EXPECT_TRUE(server.Posts().empty());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(CloudSaveTest, OlderServerCopyLeadsToANewSnapshotAndAnUpload) {
  SaveManager* sm = SaveManager::Instance();
  // A new snapshot takes the stored version plus one, so 7 here leads to the 8 expected below,
  // ahead of both the old file and the server's 5.
  PlayerLocalData::SetSaveVersion(7);
  sm->SaveGameDataToJson(Document(7, 40, 1, 11));
  PlayerLocalData::SetCoin(40);

  Sync(Document(5, 900, 90, 90).Pack());
  ASSERT_TRUE(StepUntil([this] { return !server.Posts().empty(); }));
  auto post = server.Posts().front();
  EXPECT_EQ(post.path, "/userupdate");
  EXPECT_EQ(post.fields.at("user_id"), kUserId);
  EXPECT_EQ(SaveData::Unpack(post.fields.at("per_data")).version, 8);
  EXPECT_EQ(LocalDocument().version, 8);
  EXPECT_EQ(PlayerLocalData::Coin(), 40) << "the older copy is not applied";
}

TEST_F(CloudSaveTest, EqualVersionsChangeNothingAndSendNothing) {
  SaveManager* sm = SaveManager::Instance();
  // Both sides stand at 6. The server's values differ widely, yet the version alone decides.
  sm->SaveGameDataToJson(Document(6, 10, 1, 11));
  const std::string before = LocalFile();
  Sync(Document(6, 999, 99, 99).Pack());
  Settle();
  EXPECT_TRUE(server.Posts().empty());
  // A new snapshot would carry another version, so equal bytes show that none was written.
  EXPECT_EQ(LocalFile(), before);
  EXPECT_NE(PlayerLocalData::Coin(), 999);
}

TEST_F(CloudSaveTest, MissingLocalFileTakesTheServerCopy) {
  SaveManager* sm = SaveManager::Instance();
  // Creating the manager writes a snapshot, so the file can be removed only after that. With no
  // local document left to compare, the server's version 4 is adopted.
  std::filesystem::remove(sm->filePath());
  Sync(Document(4, 77, 0, 0).Pack());
  ASSERT_TRUE(StepUntil([] { return PlayerLocalData::Coin() == 77; }));
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), 4);
}

// A packed document of version 9 whose member `name` holds the JSON number text `number`.
std::string WithMember(const std::string& name, const std::string& number) {
  // The JSON text is edited because numbers such as 1e30 or 12.5 could not go through Document()
  // as ints.
  std::string text = Document(9, 5000, 0, 0, {{1002, 3, 100, true, true}}).ToJson().dump();
  const std::string key = "\"" + name + "\":";
  // The first match is taken, so the name must exist in the document, and "star" would mean the
  // person's, not the song's.
  const size_t at = text.find(key) + key.size();
  // The old number ends at the next comma or brace: "coin":5000, becomes "coin":1e30, with the
  // rest of the text untouched.
  text.replace(at, text.find_first_of(",}", at) - at, number);
  return ZipUtils::CompressString(text);
}

// One server copy that must be refused. It is held as a function so that packing happens inside
// the running test, not while the suite is being registered.
struct UnusableCopy {
  const char* what;
  std::function<std::string()> perData;
};

// GoogleTest picks up this overload when it prints a parameter; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const UnusableCopy& c, std::ostream* os) { *os << c.what; }

class UnusableServerCopyTest : public CloudSaveTest, public ::testing::WithParamInterface<UnusableCopy> {};

TEST_P(UnusableServerCopyTest, IsReplacedByTheLocalOneAndChangesNothing) {
  // Reading the file also creates the manager and its version 1 snapshot, the document that must
  // later arrive in the upload.
  const std::string local = LocalFile();
  Sync(GetParam().perData());
  ASSERT_TRUE(StepUntil([this] { return !server.Posts().empty(); }));
  EXPECT_EQ(server.Posts().front().path, "/userupdate");
  // Both sides are unpacked first, so only the document counts and not its compressed form.
  EXPECT_EQ(SaveData::UnpackText(server.Posts().front().fields.at("per_data")), SaveData::UnpackText(local));
  // The copies refused for their version or score carry 5000 coins, so a zero shows that nothing
  // was merged before the refusal.
  EXPECT_EQ(PlayerLocalData::Coin(), 0) << "the record is untouched";
  EXPECT_FALSE(DataManager::Instance()->GetLevelDataByLevelID(1002)->IsFavorite());
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), 1);
}

// The local snapshot stands at version 1, so VersionFarAhead leads it by kMaxVersionLead + 1, one
// past the limit. The closing function names each test after its label, so labels must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Copies, UnusableServerCopyTest,
    ::testing::Values(
        UnusableCopy{"Empty", [] { return std::string(); }},
        UnusableCopy{"NotPacked", [] { return std::string("%%%"); }},
        UnusableCopy{"NotADocument", [] { return ZipUtils::CompressString("{\"version\":9}"); }},
        UnusableCopy{"UnpacksTooLarge",
                     [] { return ZipUtils::CompressString(std::string(SaveData::kMaxUnpackedBytes + 1, ' ')); }},
        // Numbers beyond int are refused whole, never converted.
        UnusableCopy{"CoinBeyondInt", [] { return WithMember("coin", "1e30"); }},
        UnusableCopy{"VersionBeyondInt", [] { return WithMember("version", "2147483648"); }},
        UnusableCopy{"ScoreWithAFraction", [] { return WithMember("score", "12.5"); }},
        // Versions no device reaches: taking one would make every later snapshot older than it.
        UnusableCopy{"VersionAtTheTop", [] { return Document(std::numeric_limits<int>::max(), 5000, 0, 0).Pack(); }},
        UnusableCopy{"VersionFarAhead", [] { return Document(SaveManager::kMaxVersionLead + 2, 5000, 0, 0).Pack(); }},
        UnusableCopy{"NegativeVersion", [] { return Document(-3, 5000, 0, 0).Pack(); }}),
    [](const ::testing::TestParamInfo<UnusableCopy>& p) { return std::string(p.param.what); });

TEST_F(CloudSaveTest, CopyNamingAnUnknownLevelIsMergedUpToItThenTheLocalCopyIsUploaded) {
  const std::string local = LocalFile();
  // The person's values and the version go in before the songs, which follow in list order. 1002
  // is merged, 4242 is not in the catalogue and ends the merge, so 1003 and theme 4 are not
  // reached.
  Sync(
      Document(9, 5000, 4, 30, {{1002, 3, 100, true, true}, {4242, 3, 1, true, false}, {1003, 2, 777, true, true}}, {4})
          .Pack());
  ASSERT_TRUE(StepUntil([this] { return !server.Posts().empty(); }));
  // The upload is the document from before the sync, not a new snapshot of the half-merged record.
  EXPECT_EQ(SaveData::UnpackText(server.Posts().front().fields.at("per_data")), SaveData::UnpackText(local));
  EXPECT_EQ(PlayerLocalData::Coin(), 5000);
  EXPECT_EQ(PlayerLocalData::PlayerStar(), 4);
  EXPECT_EQ(PlayerLocalData::Power(), 30);
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), 9);
  auto known = DataManager::Instance()->GetLevelDataByLevelID(1002);
  EXPECT_TRUE(known->IsFavorite()) << "the song before the unknown one is merged";
  EXPECT_EQ(known->LevelScore(), 100);
  EXPECT_EQ(DataManager::Instance()->GetLevelDataByLevelID(1003)->LevelScore(), 0) << "the merge stops at the error";
  EXPECT_FALSE(PlayerLocalData::GetThemeUnlock(4));
}

TEST_F(CloudSaveTest, SnapshotVersionStaysAtTheTopInsteadOfWrapping) {
  PlayerLocalData::SetSaveVersion(std::numeric_limits<int>::max());
  // Instance() writes a snapshot of its own and this call builds another; at the highest int
  // neither may add one, since signed overflow is undefined.
  EXPECT_EQ(SaveManager::Instance()->CreatSaveDataFromLocal().version, std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerLocalData::GetSaveVersion(), std::numeric_limits<int>::max());
}

TEST_F(CloudSaveTest, NoUserIdOrNoLocalSaveSendsNothing) {
  SaveManager* sm = SaveManager::Instance();
  sm->GetGameDataFromHttp();  // no id yet
  // One flag serves all four requests, because with an empty id not even a failure callback may
  // come.
  bool called = false;
  HttpSever::Instance()->GetUserInfo("", [&](bool, const std::string&) { called = true; });
  HttpSever::Instance()->UpdateUserInfo("", "x", [&](bool, const std::string&) { called = true; });
  HttpSever::Instance()->QuickLogin("", "name", [&](bool, const std::string&) { called = true; });
  HttpSever::Instance()->ThridLogin("", "name", [&](bool, const std::string&) { called = true; });

  // A damaged local file is never uploaded over the server's copy.
  engine::FileUtil::WriteAtomic(sm->filePath(), "damaged");
  // With the id now set, the damaged file alone is what holds the upload back.
  sm->SetuserId(kUserId);
  sm->PostHttpData();
  Settle();
  EXPECT_FALSE(called);
  EXPECT_EQ(server.Gets(), 0);
  EXPECT_TRUE(server.Posts().empty());
}

TEST_F(CloudSaveTest, ServerRequestsAndTheirAnswers) {
  HttpSever* http = HttpSever::Instance();
  EXPECT_EQ(http->httpUrl(), server.Url());
  std::vector<std::pair<bool, std::string>> results;
  auto record = [&](bool ok, const std::string& text) { results.emplace_back(ok, text); };
  http->QuickLogin("device-1", "Ann", record);
  ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
  // Each request is awaited before the next one starts, which fixes the order of both the results
  // and the recorded posts.
  http->ThridLogin("open-2", "Bob", record);
  ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
  auto posts = server.Posts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].path, "/");
  EXPECT_EQ(posts[0].fields, (std::map<std::string, std::string>{{"imei", "device-1"}, {"user_name", "Ann"}}));
  EXPECT_EQ(posts[1].path, "/third");
  EXPECT_EQ(posts[1].fields, (std::map<std::string, std::string>{{"openid", "open-2"}, {"user_name", "Bob"}}));
  EXPECT_TRUE(results[0].first);
  EXPECT_EQ(results[0].second, R"({"head":{"code":200}})");

  struct Case {
    std::string body;
    int status;
    bool success;
    bool bodyPassed;
  };
  // With status 200 the body reaches the callback even when it counts as a failure. With 503 the
  // callback gets empty text, although that body holds code 200.
  const Case cases[] = {
      {R"({"head":{"code":"500"}})", 200, false, true},
      {"<html>not json</html>", 200, false, true},  // still answered, as a failure
      {R"({"head":{"code":"200"}})", 503, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    results.clear();
    server.Answer(c.body, c.status);
    http->GetUserInfo("u1", record);
    ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(results[0].first, c.success);
    EXPECT_EQ(results[0].second, c.bodyPassed ? c.body : "");
  }

  http->SethttpUrl("http://127.0.0.1:1");  // nothing listens there
  results.clear();
  http->GetUserInfo("u1", record);
  // The longer limit leaves room for a connection attempt that runs into a timeout instead of
  // being refused at once.
  ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }, 35000));
  EXPECT_EQ(results[0], std::make_pair(false, std::string()));
}

TEST(CheckDataCode, AcceptsCode200AsTextOrNumber) {
  struct Case {
    const char* data;
    bool ok;
  };
  // Only the code inside head counts: one at the top level fails, 200.5 is not cut down to 200,
  // and empty or broken text gives false rather than an exception.
  for (const Case& c :
       {Case{R"({"head":{"code":"200"}})", true}, Case{R"({"head":{"code":200},"data":{}})", true},
        Case{R"({"head":{"code":"201"}})", false}, Case{R"({"head":{"code":200.5}})", false},
        Case{R"({"head":{}})", false}, Case{R"({"code":"200"})", false}, Case{R"({"head":"200"})", false},
        Case{"[]", false}, Case{"", false}, Case{"not json", false}}) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(HttpSever::CheckDataCode(c.data), c.ok);
  }
}

}  // namespace
}  // namespace tempodash::test
