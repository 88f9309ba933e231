// The content server's static files: what the downloader relies on (length,
// byte ranges for resuming, types, ETags) and paths that never leave the tree.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ServerProcess.h"
#include "core/JsonText.h"
#include "server/StaticServer.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Serves a small tree from a thread of the test process. The served root is the "site" folder
// inside the temporary folder, which leaves room for a file beside it that no request may reach.
class StaticServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/tempodash-static-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    root_ = templ;
    fs::create_directories(root_ / "site" / "music" / "audition");
    Write(root_ / "site" / "music" / "audition" / "Song.mp3", "0123456789abcdef");
    Write(root_ / "site" / "version_v2.json", "{\"version\":\"1\"}");
    // One step up from the served root leads here, so a path that escapes would find a real file.
    Write(root_ / "secret.txt", "outside the tree");
    server_ = std::make_unique<server::StaticServer>(root_ / "site");
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Listen(); });
  }
  // Stop makes Listen return; without it the join would wait for ever.
  void TearDown() override {
    server_->Stop();
    thread_.join();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The temporary stream closes at the end of the statement, so the text is on file before the
  // next request. Binary mode keeps the byte counts exact.
  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  httplib::Result Get(const std::string& path, httplib::Headers headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    return client.Get(path.c_str(), headers);
  }

  fs::path root_;
  std::unique_ptr<server::StaticServer> server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(StaticServerTest, FilesComeWithLengthTypeRangesAndETags) {
  auto whole = Get("/music/audition/Song.mp3");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body, "0123456789abcdef");
  EXPECT_EQ(whole->get_header_value("Content-Type"), "audio/mpeg");
  EXPECT_EQ(whole->get_header_value("Accept-Ranges"), "bytes");
  const std::string etag = whole->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());

  // The file has 16 bytes, so an open range from offset 10 covers positions 10 to 15, the six
  // bytes "abcdef".
  auto tail = Get("/music/audition/Song.mp3", {{"Range", "bytes=10-"}});
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->status, 206);
  EXPECT_EQ(tail->body, "abcdef");
  EXPECT_EQ(tail->get_header_value("Content-Range"), "bytes 10-15/16");

  // Sending the tag back asks for the file only if it changed; it has not, so the answer is 304
  // with no body.
  auto same = Get("/music/audition/Song.mp3", {{"If-None-Match", etag}});
  ASSERT_TRUE(same);
  EXPECT_EQ(same->status, 304);
  EXPECT_TRUE(same->body.empty());

  httplib::Client client("127.0.0.1", port_);
  auto head = client.Head("/version_v2.json");
  ASSERT_TRUE(head);
  // The text {"version":"1"} is 15 bytes long; a HEAD answer carries this length without the body.
  EXPECT_EQ(head->get_header_value("Content-Length"), "15");
  EXPECT_EQ(head->get_header_value("Content-Type"), "application/json");

  // A new version of the file gets a new tag.
  Write(root_ / "site" / "music" / "audition" / "Song.mp3", "0123456789abcdefg");
  // The rewrite grows the file from 16 to 17 bytes, so its size differs even if both writes fall
  // within the same clock tick.
  EXPECT_NE(Get("/music/audition/Song.mp3")->get_header_value("ETag"), etag);
}

// Covers plain and percent-encoded parent steps (%2e is a dot), a missing file, and folders, which
// get 404 instead of a listing.
TEST_F(StaticServerTest, PathsOutsideTheTreeOrMissingAreNotFound) {
  for (const char* path :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/music/../../secret.txt", "/missing.json", "/music", "/"}) {
    auto r = Get(path);
    ASSERT_TRUE(r) << path;
    EXPECT_EQ(r->status, 404) << path;
    // The word occurs only in secret.txt, so finding it would show a leak whatever the status
    // says.
    EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
  }
}

// The program as `./tempodash serve` runs it: the packed tree on one port, the
// user server on the other, from one process.
TEST(ServeTest, OneProgramServesTheContentTreeAndTheUserServer) {
  char templ[] = "/tmp/tempodash-serve-XXXXXX";
  ASSERT_NE(mkdtemp(templ), nullptr);
  const std::string site = std::string(templ) + "/site";
  ASSERT_EQ(std::system((std::string(TEMPODASH_CONTENT_TOOL) + " pack-server " + site + " >/dev/null 2>&1").c_str()),
            0);
  ServerProcess server;
  ASSERT_TRUE(server.Start(
      {"--content", site, "--port-content", "0", "--port-user", "0", "--data-dir", std::string(templ) + "/data"}));
  ASSERT_GT(server.contentPort(), 0);

  httplib::Client content("127.0.0.1", server.contentPort());
  // The range 0-0 includes both ends and so asks for one byte, the opening brace.
  auto version = content.Get("/TempoDash/conf/version_v2.json", {{"Range", "bytes=0-0"}});
  ASSERT_TRUE(version);
  EXPECT_EQ(version->status, 206);
  EXPECT_EQ(version->body, "{");
  auto level = content.Head("/TempoDash/level/NeonSkyline-hard.json");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->status, 200);

  httplib::Client users("127.0.0.1", server.port());
  auto login = users.Post("/", httplib::Params{{"imei", "serve"}});
  ASSERT_TRUE(login);
  EXPECT_EQ(login->status, 200);
  // A level of the tree bounds the world scores.
  std::string id = JsonText::Parse(login->body)["data"]["user_id"];
  // The limits test in UserServerTest.cpp expects the maximum of level 1001 to be a positive
  // multiple of 180, so 150 lies below it.
  auto score = users.Post(
      "/score", httplib::Params{{"user_id", id}, {"level_id", "1001"}, {"difficulty", "0"}, {"score", "150"}});
  ASSERT_TRUE(score);
  EXPECT_EQ(score->status, 200);
  // Stop returns the wait status, so 0 also rules out that the signal itself ended the process.
  EXPECT_EQ(server.Stop(), 0) << "SIGTERM stops it cleanly";
  std::error_code ec;
  fs::remove_all(templ, ec);
}

}  // namespace
}  // namespace tempodash::test
