// Two data folders (two devices) on one account, through the game program's
// headless cloud sync against a real user server: they converge to the
// larger values and neither lowers the other's progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ServerHarness.h"
#include "data/SaveData.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"

namespace tempodash::test {
namespace {

// The defaults mark a run that gave nothing usable: exit stays -1 if the program could not be
// started, and line stays null if the output did not end in JSON.
struct Outcome {
  int exit = -1;
  Json line;
};

// Each device is a subfolder of one temporary root, and each sync runs the game as its own
// process, so devices share nothing but the server.
class CloudSyncTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<ServerHarness>(GetParam());
    if (!harness_->error().empty()) FAIL() << harness_->error();
    char templ[] = "/tmp/tempodash-devices-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    // The game processes inherit this variable, which is how they find the test's server.
    setenv("TEMPODASH_USER_URL", harness_->Url().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TEMPODASH_USER_URL");
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Folder(const std::string& device) const { return (root_ / device).string(); }

  // Runs the game to its end on the device's folder and reads the last line of its standard output
  // as the result. The arguments reach the shell unquoted, so they must not hold characters
  // special to it.
  Outcome Game(const std::string& device, const std::string& args) {
    std::string command =
        std::string(TEMPODASH_GAME_PROGRAM) + " --headless --data-dir " + Folder(device) + " " + args + " 2>/dev/null";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) text.append(buf.data(), n);
    // A program killed by a signal has no exit code; it is reported as -1, which no normal exit
    // can give.
    int status = pclose(pipe);
    out.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    try {
      // Trailing newlines are already gone, so the last one left comes just before the final line.
      // With a single line the search returns npos, and npos + 1 wraps to 0, so the whole text is
      // parsed.
      out.line = JsonText::Parse(text.substr(text.find_last_of('\n') + 1));
    } catch (const std::exception&) {
    }
    return out;
  }
  Outcome Sync(const std::string& device, const std::string& link = "") {
    return Game(device, "--cloud-sync" + (link.empty() ? std::string() : " --link " + link));
  }
  // What a run on that device would leave in its record.
  void Play(const std::string& device, int coins, int stars) {
    // Writes the record from the test's own process. It is closed again before a game process
    // opens the same folder or another call switches to a different device.
    engine::Application::SetPersistentDataPath(Folder(device));
    engine::PlayerPrefs::SetInt("PlayerCoin", coins);
    engine::PlayerPrefs::SetInt("PlayerStar", stars);
    engine::PlayerPrefs::Close();
  }
  // The user asks for their own record, so both ids in the query are the same.
  SaveData ServerCopy(const std::string& userId) {
    Reply r = harness_->Get("/user/msg?user_id=" + userId + "&aim_user_id=" + userId);
    return SaveData::Unpack(r.body["data"]["per_data"].get<std::string>());
  }

  std::unique_ptr<ServerHarness> harness_;
  std::filesystem::path root_;
};

TEST_P(CloudSyncTest, TwoDevicesOnOneAccountConvergeToTheLargerValues) {
  // The first sync on an empty folder also creates the account, and its output gives the id and
  // link code used below.
  Outcome first = Sync("phone");
  ASSERT_EQ(first.exit, 0) << first.line.dump();
  const std::string userId = first.line["userId"];
  const std::string code = first.line["linkCode"];
  ASSERT_FALSE(userId.empty());
  ASSERT_FALSE(code.empty());

  Play("phone", 120, 5);
  ASSERT_EQ(Sync("phone").exit, 0);
  EXPECT_EQ(ServerCopy(userId).person.Coin(), 120);

  // The tablet has its own progress before it takes the phone's code.
  ASSERT_EQ(Game("tablet", "--prefs list").exit, 0);
  // Fewer coins but more stars than the phone: 120/5 merged with 40/9 must give 120/9, which
  // neither device held.
  Play("tablet", 40, 9);
  Outcome linked = Sync("tablet", code);
  ASSERT_EQ(linked.exit, 0) << linked.line.dump();
  EXPECT_EQ(linked.line["userId"], userId);
  EXPECT_EQ(linked.line["linkCode"], code);
  EXPECT_EQ(linked.line["coins"], 120);
  EXPECT_EQ(linked.line["stars"], 9);

  Outcome phone = Sync("phone");
  EXPECT_EQ(phone.line["coins"], 120);
  EXPECT_EQ(phone.line["stars"], 9) << "the tablet's stars reached the phone";

  // Each plays on; after a sync in turn both hold the larger of every value.
  Play("tablet", 300, 9);
  Play("phone", 150, 14);
  ASSERT_EQ(Sync("tablet").exit, 0);
  ASSERT_EQ(Sync("phone").exit, 0);
  // A second round is needed. In the first, the tablet synced 300/9 before the phone brought its
  // 14 stars, so the phone already held 300/14 while the tablet still lacked those stars.
  Outcome tablet = Sync("tablet");
  phone = Sync("phone");
  for (const Outcome* o : {&tablet, &phone}) {
    EXPECT_EQ(o->line["coins"], 300);
    EXPECT_EQ(o->line["stars"], 14);
  }
  SaveData stored = ServerCopy(userId);
  EXPECT_EQ(stored.person.Coin(), 300);
  EXPECT_EQ(stored.person.Star(), 14);
}

TEST_P(CloudSyncTest, TheServersCopyNeverLowersLocalProgressAndABadCodeChangesNothing) {
  Outcome first = Sync("phone");
  ASSERT_EQ(first.exit, 0);
  const std::string userId = first.line["userId"];
  Play("phone", 80, 3);
  ASSERT_EQ(Sync("phone").exit, 0);

  // Another device raised the version far ahead with less progress.
  ASSERT_EQ(harness_->Post("/userupdate", {{"user_id", userId}, {"per_data", PackedSave(50, 10)}}).code(), "200");
  Outcome after = Sync("phone");
  EXPECT_EQ(after.exit, 0);
  EXPECT_EQ(after.line["coins"], 80) << "the newer copy is merged, never taken over the larger local value";
  // The merged save has to be numbered above the server's 50, though this device had synced only
  // twice before.
  EXPECT_GT(after.line["version"].get<int>(), 50);
  EXPECT_EQ(ServerCopy(userId).person.Coin(), 80);

  // A code no account has: the device stays on its own account, progress intact.
  Outcome refused = Sync("phone", "AAAA-BBBB-CCCC-DDDD");
  // A refused link exits with 1 but still prints the result line, so the unchanged account and
  // coins can be checked.
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.line["userId"], userId);
  EXPECT_EQ(refused.line["coins"], 80);
}

// Stands outside the fixture because it needs neither a server nor a store.
TEST(CloudSyncOfflineTest, WithNoServerListeningTheSyncFailsQuicklyAndKeepsTheRecord) {
  char templ[] = "/tmp/tempodash-offline-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  // The address is set inside the command, so it applies to this one run and leaves the test's own
  // environment alone.
  std::string command = std::string("TEMPODASH_USER_URL=http://127.0.0.1:9 ") + TEMPODASH_GAME_PROGRAM +
                        " --headless --cloud-sync --data-dir " + templ + " >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
  std::error_code ec;
  // The failed sync must still leave the local record on disk.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(templ) / "SavaData" / "data.json"));
  std::filesystem::remove_all(templ, ec);
}

// Every CloudSyncTest case runs once per store, with the store's name in the test name.
INSTANTIATE_TEST_SUITE_P(Stores, CloudSyncTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& p) { return StoreName(p.param); });

}  // namespace
}  // namespace tempodash::test
