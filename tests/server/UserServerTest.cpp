// The user server's protocol on both stores, over real HTTP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "ServerHarness.h"
#include "data/SaveData.h"

namespace tempodash::test {
namespace {

// Runs each test once per store. Every run builds its own harness over a fresh store, so accounts
// and scores of one test cannot show up in another.
class UserServerTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<ServerHarness>(GetParam());
    // A fatal failure in SetUp makes gtest skip the test body, so no test talks to a server that
    // never started.
    if (!harness_->error().empty()) FAIL() << harness_->error();
  }
  ServerHarness& server() { return *harness_; }
  std::unique_ptr<ServerHarness> harness_;
};

// Follows one account through its two ways in: the install id finds it again on later logins, and
// the link code from the first answer finds it through /third. A second install id has to give a
// different account and code.
TEST_P(UserServerTest, QuickLoginMakesOneRandomAccountPerInstallAndTellsItsLinkCodeOnce) {
  Json first = server().Login("install-a");
  ASSERT_TRUE(first.is_object());
  std::string id = first["user_id"];
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  std::string code = first["openid"];
  EXPECT_TRUE(std::regex_match(code, std::regex("([0-9A-Z]{4}-){3}[0-9A-Z]{4}"))) << code;
  EXPECT_TRUE(first["created"].get<bool>());

  Json again = server().Login("install-a");
  EXPECT_EQ(again["user_id"], id);
  EXPECT_FALSE(again.contains("openid")) << "the server keeps only the code's digest";
  Json other = server().Login("install-b");
  EXPECT_NE(other["user_id"], id);
  EXPECT_NE(other["openid"], code);

  // The link code signs in to the same account, typed in any case and with or without dashes.
  std::string loose = code;
  std::erase(loose, '-');
  // tolower is undefined for negative values, so the character goes through unsigned char first.
  for (char& c : loose) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& typed : {code, loose}) {
    Reply third = server().Post("/third", {{"openid", typed}, {"user_name", "Phone"}});
    ASSERT_EQ(third.code(), "200") << typed;
    EXPECT_EQ(third.body["data"]["user_id"], id);
  }
  // The first code has the right form but belongs to no account, the second has the wrong form;
  // both get the same 404.
  EXPECT_EQ(server().Post("/third", {{"openid", "AAAA-BBBB-CCCC-DDDD"}}).code(), "404");
  EXPECT_EQ(server().Post("/third", {{"openid", "not a code"}}).code(), "404");
}

// Uploads versions 5, 4, 5 and 6 in turn and reads the save back to see which one the server kept.
// The coin counts differ in each upload, so they tell which document is stored.
TEST_P(UserServerTest, TheSaveIsStoredPrivateAndNeverReplacedByAnOlderVersion) {
  std::string id = server().Login("install-a")["user_id"];
  std::string msg = "/user/msg?user_id=" + id + "&aim_user_id=" + id;
  // An account without an upload answers 200 with an empty per_data, not an error.
  Reply empty = server().Get(msg);
  ASSERT_EQ(empty.code(), "200");
  EXPECT_EQ(empty.body["data"]["per_data"], "");

  std::string v5 = PackedSave(5, 300);
  ASSERT_EQ(server().Post("/userupdate", {{"user_id", id}, {"per_data", v5}}).code(), "200");
  EXPECT_EQ(server().Get(msg).body["data"]["per_data"], v5);

  // An older copy is refused, the same version is taken again, a newer one replaces it.
  EXPECT_EQ(server().Post("/userupdate", {{"user_id", id}, {"per_data", PackedSave(4, 999)}}).code(), "409");
  EXPECT_EQ(server().Get(msg).body["data"]["per_data"], v5);
  // Same version but other contents, 310 coins instead of 300. Only a lower version is a conflict,
  // so a client may repeat an upload whose answer it lost.
  std::string v5b = PackedSave(5, 310);
  EXPECT_EQ(server().Post("/userupdate", {{"user_id", id}, {"per_data", v5b}}).code(), "200");
  std::string v6 = PackedSave(6, 320);
  EXPECT_EQ(server().Post("/userupdate", {{"user_id", id}, {"per_data", v6}}).code(), "200");
  EXPECT_EQ(SaveData::Unpack(server().Get(msg).body["data"]["per_data"].get<std::string>()).person.Coin(), 320);

  // Another player's id as the aim reveals nothing of theirs.
  std::string other = server().Login("install-b")["user_id"];
  // Here user_id is the caller and aim_user_id the player asked about; both accounts exist, so the
  // 403 comes from their being different.
  Reply peek = server().Get("/user/msg?user_id=" + other + "&aim_user_id=" + id);
  EXPECT_EQ(peek.code(), "403");
  EXPECT_FALSE(peek.body["data"].contains("per_data"));
}

// Every refusal is an envelope with an error code, and nothing it refuses
// changes what is stored.
TEST_P(UserServerTest, BadRequestsGetErrorEnvelopes) {
  std::string id = server().Login("install-a")["user_id"];
  // Has the form of a real id but no account behind it, unlike the malformed ids further down.
  std::string stranger = server::UserServer::NewUserId();
  // One byte over the limit, the smallest size that has to be refused.
  const std::string bigSave(server::UserServer::kMaxSaveBytes + 1, 'A');
  struct Case {
    const char* what;
    std::function<Reply()> call;
    const char* code;
  };
  // The calls are stored as lambdas and run only in the loop below. They capture by reference, so
  // the ids and the big save must stay alive until then.
  const Case cases[] = {
      {"login without imei",
       [&] {
         return server().Post("/", {{"user_name", "x"}});
       },
       "400"},
      {"empty imei",
       [&] {
         return server().Post("/", {{"imei", ""}});
       },
       "400"},
      {"install id too long",
       [&] {
         return server().Post("/", {{"imei", std::string(200, 'x')}});
       },
       "413"},
      {"name not UTF-8",
       [&] {
         // The bytes 0xff and 0xfe never occur in valid UTF-8.
         return server().Post("/", {{"imei", "i"}, {"user_name", "\xff\xfe"}});
       },
       "400"},
      {"name with a newline",
       [&] {
         return server().Post("/", {{"imei", "i"}, {"user_name", "a\nb"}});
       },
       "400"},
      {"unknown user id", [&] { return server().Get("/user/msg?user_id=" + stranger + "&aim_user_id=" + stranger); },
       "404"},
      {"malformed user id", [&] { return server().Get("/user/msg?user_id=1&aim_user_id=1"); }, "404"},
      {"SQL in the user id", [&] { return server().Get("/user/msg?user_id=x'%20OR%20'1'='1&aim_user_id=x"); }, "404"},
      {"upload for an unknown user",
       [&] {
         return server().Post("/userupdate", {{"user_id", stranger}, {"per_data", PackedSave(1, 1)}});
       },
       "404"},
      {"upload that is no save",
       [&] {
         return server().Post("/userupdate", {{"user_id", id}, {"per_data", "hello"}});
       },
       "400"},
      {"upload over the size limit",
       [&] {
         return server().Post("/userupdate", {{"user_id", id}, {"per_data", bigSave}});
       },
       "413"},
      {"upload without per_data",
       [&] {
         return server().Post("/userupdate", {{"user_id", id}});
       },
       "400"},
      {"GET of a POST request", [&] { return server().Get("/userupdate"); }, "405"},
      {"POST of a GET request", [&] { return server().Post("/user/msg", {}); }, "405"},
      {"unknown path", [&] { return server().Get("/admin"); }, "404"},
      {"body over the limit",
       [&] {
         // Uses its own client because the harness's Post sends form fields, while this case needs
         // a raw body of an exact size.
         httplib::Client client("127.0.0.1", server().port());
         std::string body(server::UserServer::kMaxBodyBytes + 1, 'x');
         auto r = client.Post("/userupdate", body, "application/x-www-form-urlencoded");
         Reply reply;
         // Without an answer the Reply keeps status 0 and an empty code, so the case fails in the
         // loop instead of reading a missing result.
         if (r) {
           reply.status = r->status;
           reply.body = JsonText::Parse(r->body);
         }
         return reply;
       },
       "413"},
  };
  for (const Case& c : cases) {
    Reply r = c.call();
    EXPECT_EQ(r.code(), c.code) << c.what;
    // The HTTP status must agree with the code in the envelope, such as status 413 with the text
    // "413".
    EXPECT_EQ(r.status, std::stoi(c.code)) << c.what;
  }
  // The refused uploads for this account must have left no save behind.
  std::string msg = "/user/msg?user_id=" + id + "&aim_user_id=" + id;
  EXPECT_EQ(server().Get(msg).body["data"]["per_data"], "");
}

// The two install ids differ only in their last digit. Read as SQL, the first would be a condition
// that is true for every row, so the logins could land on the same account. The last login sends
// another name and still has to find the first account by its install id.
TEST_P(UserServerTest, TextThatLooksLikeSqlIsStoredAsText) {
  const std::string name = "Robert'); DROP TABLE accounts; --";
  Json a = server().Login("x' OR '1'='1", name);
  ASSERT_TRUE(a.is_object());
  Json b = server().Login("x' OR '1'='2", name);
  EXPECT_NE(a["user_id"], b["user_id"]);
  EXPECT_EQ(server().Login("x' OR '1'='1")["user_id"], a["user_id"]);
}

TEST_P(UserServerTest, WorldBoardsKeepEachPlayersBestWithinWhatTheLevelCanGive) {
  // The harness loads no content tree, so the test sets the highest score of level 1001 by hand.
  // Level 1002 stays unknown.
  server().limits().Set(1001, 18000);
  // Takes the score as text so that malformed values such as "12abc" can be sent too.
  auto post = [&](const std::string& id, int level, const std::string& score) {
    return server()
        .Post("/score", {{"user_id", id}, {"level_id", std::to_string(level)}, {"difficulty", "0"}, {"score", score}})
        .code();
  };
  std::string ana = server().Login("i-ana", "Ana")["user_id"];
  std::string bo = server().Login("i-bo", "Bo")["user_id"];
  std::string cy = server().Login("i-cy", "Cy")["user_id"];
  EXPECT_EQ(post(ana, 1001, "9000"), "200");
  EXPECT_EQ(post(ana, 1001, "4000"), "200") << "a lower score is taken and changes nothing";
  EXPECT_EQ(post(bo, 1001, "12000"), "200");
  // The limit itself is allowed: 18000 is taken and 18001 on the next line is refused.
  EXPECT_EQ(post(cy, 1001, "18000"), "200");
  EXPECT_EQ(post(cy, 1001, "18001"), "422") << "more than every note and star with the best car";
  EXPECT_EQ(post(cy, 1002, "10"), "404") << "no such level in the content";
  EXPECT_EQ(post(server::UserServer::NewUserId(), 1001, "10"), "404");
  EXPECT_EQ(post(ana, 1001, "-5"), "400");
  EXPECT_EQ(post(ana, 1001, "12abc"), "400");

  Reply board = server().Get("/rank?level_id=1001&difficulty=0&user_id=" + ana);
  ASSERT_EQ(board.code(), "200");
  const Json& rows = board.body["data"]["rows"];
  ASSERT_EQ(rows.size(), 3u);
  // Best first. Ana shows 9000 because her later 4000 did not replace it, and Cy shows 18000
  // because the refused 18001 was not stored.
  const std::pair<const char*, int> expected[] = {{"Cy", 18000}, {"Bo", 12000}, {"Ana", 9000}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["rank"], static_cast<int>(i + 1));
    EXPECT_EQ(rows[i]["name"], expected[i].first);
    EXPECT_EQ(rows[i]["score"], expected[i].second);
    // The request carried Ana's id, so only the third row, at index 2, is marked as her own.
    EXPECT_EQ(rows[i]["self"], i == 2);
    EXPECT_FALSE(rows[i].contains("user_id")) << "ids are the accounts' keys and never shown";
  }
  EXPECT_EQ(board.body["data"]["self"]["rank"], 3);
  // Without a user_id there is no player to rank, so self is null.
  EXPECT_TRUE(server().Get("/rank?level_id=1001&difficulty=0").body["data"]["self"].is_null());
  // Each difficulty has its own board; the scores above were all sent for difficulty 0.
  EXPECT_EQ(server().Get("/rank?level_id=1001&difficulty=1").body["data"]["rows"].size(), 0u);

  // Below the top rows the player still learns their own rank.
  for (int i = 0; i < server::UserServer::kBoardSize; ++i) {
    std::string id = server().Login("i-top-" + std::to_string(i), "Top")["user_id"];
    ASSERT_EQ(post(id, 1001, std::to_string(10000 + i)), "200");
  }
  Reply below = server().Get("/rank?level_id=1001&difficulty=0&user_id=" + ana);
  EXPECT_EQ(below.body["data"]["rows"].size(), static_cast<size_t>(server::UserServer::kBoardSize));
  // Ahead of Ana are the kBoardSize new players plus Cy and Bo, which puts her at kBoardSize + 3,
  // outside the rows returned.
  EXPECT_EQ(below.body["data"]["self"]["rank"], server::UserServer::kBoardSize + 3);
  EXPECT_EQ(below.body["data"]["self"]["score"], 9000);
}

// The last argument names the runs after their store, so a failure shows whether SQLite or
// PostgreSQL was in use.
INSTANTIATE_TEST_SUITE_P(Stores, UserServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const ::testing::TestParamInfo<StoreKind>& p) { return StoreName(p.param); });

// Starts from the harness's options and sets a rate of 1 per second with a burst of 5, so that a
// handful of requests is enough to reach the limit.
TEST(UserServerLimitTest, AFloodFromOneAddressIsSlowedWithAnEnvelope) {
  server::UserServer::Options options = ServerHarness::NoLimit();
  options.ratePerSecond = 1;
  options.rateBurst = 5;
  ServerHarness harness(StoreKind::Sqlite, options);
  ASSERT_EQ(harness.error(), "");
  int refused = 0;
  for (int i = 0; i < 8; ++i) {
    Reply r = harness.Post("/", {{"imei", "flood"}});
    if (r.code() == "429") ++refused;
  }
  // Of eight quick requests the burst lets five through and three are refused. If the loop takes
  // long enough for one more to be allowed, only two are, hence the range.
  EXPECT_GE(refused, 2);
  EXPECT_LE(refused, 3);
}

TEST(UserServerLimitTest, TheContentTreesLevelsBoundTheScores) {
  server::LevelLimits limits;
  std::string error;
  // A folder that does not exist counts as no levels and leaves a message in error.
  EXPECT_EQ(limits.Load("/nonexistent", error), 0);
  EXPECT_NE(error, "");

  char templ[] = "/tmp/tempodash-tree-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  std::string command = std::string(TEMPODASH_CONTENT_TOOL) + " pack-server " + templ + "/site >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The failed Load above left its message here; it has to go before the next check for an empty
  // error.
  error.clear();
  int levels = limits.Load(std::string(templ) + "/site", error);
  EXPECT_EQ(error, "");
  EXPECT_GT(levels, 0);
  // Asserts that there is a value first, because the next lines dereference it.
  ASSERT_TRUE(limits.MaxScore(1001));
  EXPECT_GT(*limits.MaxScore(1001), 0);
  // A fifth more than 150 is 180, so the maximum is 180 for each catch; 100 catches would give
  // 18000.
  EXPECT_EQ(*limits.MaxScore(1001) % 180, 0) << "150 per catch, a fifth more with the best car";
  EXPECT_FALSE(limits.MaxScore(999999));
  std::error_code ec;
  std::filesystem::remove_all(templ, ec);
}

// A code that cannot be normalised gives an empty string. The accepted ones end up as 16 capital
// letters or digits without separators.
TEST(UserServerLimitTest, LinkCodesAreNormalisedOrRefused) {
  struct Case {
    const char* typed;
    const char* normal;
  };
  // The first two differ only in case and separators and give the same result. The next two have
  // 15 and 17 characters. The ILOU code has the right length, so its letters are what is refused,
  // and the apostrophe is not dropped the way dashes and spaces are.
  const Case cases[] = {
      {"ABCD-EFGH-JKMN-PQRS", "ABCDEFGHJKMNPQRS"},
      {"abcd efgh jkmn pqrs", "ABCDEFGHJKMNPQRS"},
      {"ABCD-EFGH-JKMN-PQR", ""},
      {"ABCD-EFGH-JKMN-PQRSX", ""},
      {"ILOU-EFGH-JKMN-PQRS", ""},
      {"ABCD'EFGH-JKMN-PQRS", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(server::UserServer::NormalLinkCode(c.typed), c.normal) << c.typed;
}

}  // namespace
}  // namespace tempodash::test
