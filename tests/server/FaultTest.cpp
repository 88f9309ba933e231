// The user server under faults: killed during a stream of uploads, and its
// PostgreSQL stopped under it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "ServerHarness.h"
#include "ServerProcess.h"
#include "data/SaveData.h"

namespace tempodash::test {
namespace {

class KillTest : public ::testing::TestWithParam<StoreKind> {};

// Several players upload new versions as fast as they can; the server is
// killed mid-stream and started again on the same store: every upload it
// answered with "200" is there (the newest answered version or the one in
// flight when it died).
TEST_P(KillTest, EveryAcknowledgedUploadSurvivesAKill) {
  char templ[] = "/tmp/tempodash-kill-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  std::vector<std::string> args = {"--port-user", "0", "--rate", "0", "--data-dir", templ};
  if (GetParam() == StoreKind::Postgres) {
    std::string error;
    PgCluster* cluster = SharedCluster(error);
    ASSERT_NE(cluster, nullptr) << error;
    args.push_back("--db");
    args.push_back(FreshPgDatabase(*cluster));
  }
  ServerProcess server;
  ASSERT_TRUE(server.Start(args));

  constexpr int kPlayers = 4;
  std::vector<std::string> ids;
  for (int p = 0; p < kPlayers; ++p) {
    httplib::Client client("127.0.0.1", server.port());
    auto r = client.Post("/", httplib::Params{{"imei", "kill-" + std::to_string(p)}});
    ASSERT_TRUE(r);
    ids.push_back(JsonText::Parse(r->body)["data"]["user_id"]);
  }
  std::vector<std::atomic<int>> acked(kPlayers);
  std::atomic<bool> stop{false};
  std::vector<std::thread> players;
  for (int p = 0; p < kPlayers; ++p) {
    players.emplace_back([&, p] {
      httplib::Client client("127.0.0.1", server.port());
      client.set_connection_timeout(2);
      for (int version = 1; version < 100000 && !stop; ++version) {
        auto r = client.Post("/userupdate",
                             httplib::Params{{"user_id", ids[p]}, {"per_data", PackedSave(version, version)}});
        if (!r) return;  // the server is gone
        if (r->status == 200) acked[p] = version;
      }
    });
  }
  // Let the stream run, then crash the server in the middle of it.
  for (int i = 0; i < 200 && acked[0] < 40; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  server.Kill();
  stop = true;
  for (auto& t : players) t.join();
  ASSERT_GT(acked[0].load(), 0);

  ServerProcess again;
  ASSERT_TRUE(again.Start(args));
  httplib::Client client("127.0.0.1", again.port());
  for (int p = 0; p < kPlayers; ++p) {
    auto r = client.Get(("/user/msg?user_id=" + ids[p] + "&aim_user_id=" + ids[p]).c_str());
    ASSERT_TRUE(r);
    Json data = JsonText::Parse(r->body)["data"];
    SaveData save = SaveData::Unpack(data["per_data"].get<std::string>());
    EXPECT_GE(save.version, acked[p].load()) << "player " << p;
    EXPECT_LE(save.version, acked[p].load() + 1) << "player " << p;
    EXPECT_EQ(save.person.Coin(), save.version);
  }
  EXPECT_EQ(again.Stop(), 0);
  std::error_code ec;
  std::filesystem::remove_all(templ, ec);
}

INSTANTIATE_TEST_SUITE_P(Stores, KillTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& p) { return StoreName(p.param); });

TEST(DatabaseOutageTest, AStoppedDatabaseGivesClearErrorsAndTheServerRecoversWhenItReturns) {
  ServerHarness server(StoreKind::Postgres);
  ASSERT_EQ(server.error(), "");
  std::string error;
  PgCluster* cluster = SharedCluster(error);
  ASSERT_NE(cluster, nullptr);
  std::string id = server.Login("outage")["user_id"];
  ASSERT_FALSE(id.empty());
  const std::string msg = "/user/msg?user_id=" + id + "&aim_user_id=" + id;

  ASSERT_TRUE(cluster->Stop());
  for (int i = 0; i < 6; ++i) {
    Reply during =
        i % 2 ? server.Get(msg) : server.Post("/userupdate", {{"user_id", id}, {"per_data", PackedSave(3, 3)}});
    EXPECT_EQ(during.code(), "503") << i;
    EXPECT_EQ(during.body["head"]["msg"], "the database is not available");
  }

  ASSERT_TRUE(cluster->Start());
  // Each pooled connection finds its way back on its next use.
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(server.Post("/userupdate", {{"user_id", id}, {"per_data", PackedSave(4 + i, 4)}}).code(), "200") << i;
  EXPECT_EQ(SaveData::Unpack(server.Get(msg).body["data"]["per_data"].get<std::string>()).version, 11);
}

}  // namespace
}  // namespace tempodash::test
