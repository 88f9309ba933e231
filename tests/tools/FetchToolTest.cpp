// fetch: the game's downloader from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/MD5Utils.h"
#include "engine/io/FileUtil.h"
#include "net/DownloadFileMac.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"
#include "tools/ContentTool.h"

using namespace tempodash;

namespace {

namespace fs = std::filesystem;

// Runs the fetch command inside this process against a loopback server, with its output caught in
// string streams. Files land in a folder of the test's own.
class FetchTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // These settings are static and shared by the whole process. Short waits keep the tests with
    // dropped or failed downloads quick, and TearDown puts the usual values back so that later
    // tests do not inherit them.
    DownloadFileMac::SetTimeOuts(400, 400);
    DownloadFileMac::SetRetryDelays(2, 20);
  }
  void TearDown() override {
    DownloadFileMac::SetTimeOuts(DownloadFileMac::TimeOutWait, DownloadFileMac::ReadWriteTimeOut);
    DownloadFileMac::SetRetryDelays(DownloadFileMac::RetryDelayFirst, DownloadFileMac::RetryDelayMost);
  }
  // Builds "fetch <args> --out <dir>" and returns the exit code. Both streams are emptied first,
  // so after a call they hold the text of that call alone, which matters where a test calls it in
  // a loop.
  int Fetch(std::vector<std::string> args) {
    args.insert(args.begin(), "fetch");
    args.push_back("--out");
    args.push_back(dir().string());
    out.str("");
    err.str("");
    return tools::ContentTool().Run(args, out, err);
  }
  // A folder below the temporary one and not created here, so a test can also look beside it for
  // files that landed outside the target.
  fs::path dir() const { return tmp.path() / "cache"; }
  void ServeMissing(const std::string& path) {
    test::ServedFile missing{"not here"};
    missing.status = 404;
    server.Serve(path, missing);
  }
  std::string Stored(const std::string& name) const {
    return engine::FileUtil::ReadAll(dir() / name).value_or("<missing>");
  }

  test::LoopbackServer server;
  test::TempDir tmp;
  std::ostringstream out, err;
};

TEST_F(FetchTool, SavesEveryFileWholeUnderItsLastPathComponent) {
  const std::string song = test::PatternBytes(70000, 3), list = test::PatternBytes(900, 4);
  test::ServedFile dropping{song};
  // The server cuts the connection after 30000 of the 70000 bytes, and does so once. A later try
  // then has to complete the file, and five tries leave enough room.
  dropping.dropAfter = 30000;
  dropping.misbehaveTimes = 1;
  server.Serve("/music/Night Drive.mp3", dropping);
  server.Serve("/conf/list.json", test::ServedFile{list});
  // The saved name comes from the decoded path: %20 turns into a space, and the query "?v=2" is
  // not part of the name.
  ASSERT_EQ(Fetch({"--retries", "5", server.Url("/music/Night%20Drive.mp3"), server.Url("/conf/list.json?v=2")}), 0)
      << out.str() << err.str();
  EXPECT_EQ(Stored("Night Drive.mp3"), song) << "resumed after the dropped connection";
  EXPECT_EQ(Stored("list.json"), list);
  // The lines follow the order of the arguments, and the resumed file is reported with its full
  // 70000 bytes, not just the part fetched last.
  EXPECT_EQ(out.str(), "ok Night Drive.mp3 70000 bytes\nok list.json 900 bytes\n");
}

TEST_F(FetchTool, FailsWhenAFileCannotBeHadWhole) {
  const std::string body = test::PatternBytes(5000);
  server.Serve("/a.bin", test::ServedFile{body});
  ServeMissing("/gone.bin");
  struct Case {
    std::string name;
    std::vector<std::string> args;
    std::string line;  // the start of the line for the failed file
    int gets;  // requests sent for it
  };
  // The request counts show when each failure is noticed. A wrong size is refused after one
  // request, from the announced length. A wrong digest costs two requests although --retries is 1.
  // The name "%2e%2e" decodes to "..", so it is turned down before anything is sent.
  const std::vector<Case> cases = {
      {"missing, two tries",
       {"--retries", "2", server.Url("/gone.bin")},
       "failed " + server.Url("/gone.bin") + ": Download Error HTTP 404",
       2},
      {"wrong digest",
       {"--retries", "1", "--md5", std::string(32, 'a'), server.Url("/a.bin")},
       "failed " + server.Url("/a.bin") + ": Check MD5 Error",
       2},
      {"wrong size",
       {"--retries", "1", "--size", "4999", server.Url("/a.bin")},
       "failed " + server.Url("/a.bin") + ": Download Error the server announces 5000 bytes of 4999",
       1},
      {"name leaves the folder",
       {server.Url("/x/%2e%2e")},
       "failed " + server.Url("/x/%2e%2e") + ": its name cannot be a file",
       0},
      {"no name at all", {server.Url("/")}, "failed " + server.Url("/") + ": its name cannot be a file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's counters keep running across the cases, so each case is measured as the
    // difference between before and after. Adding both files' counters lets one sum serve every
    // case.
    int before = server.Gets("/gone.bin") + server.Gets("/a.bin");
    EXPECT_EQ(Fetch(c.args), 1);
    EXPECT_EQ(out.str().rfind(c.line, 0), 0u) << out.str();
    EXPECT_EQ(server.Gets("/gone.bin") + server.Gets("/a.bin") - before, c.gets);
    // The file must not appear under its final name after a failure, even where the server was
    // ready to send it.
    EXPECT_FALSE(fs::exists(dir() / "a.bin"));
    EXPECT_FALSE(fs::exists(tmp.path() / "x"));
  }
  // The right digest passes.
  EXPECT_EQ(Fetch({"--md5", MD5Utils::GetMD5HashFromBytes(body), "--size", "5000", server.Url("/a.bin")}), 0)
      << out.str();
  // The URL that failed twice above now succeeds, so the earlier failures left nothing that spoils
  // a later download.
  EXPECT_EQ(Stored("a.bin"), body);
}

TEST_F(FetchTool, RefusesBadUsage) {
  // Fetch adds --out itself, so the empty list stands for a command without any URL. Exit code 2
  // marks bad usage, while a download that fails gives 1.
  for (std::vector<std::string> args : {std::vector<std::string>{"--size", "-3", "http://127.0.0.1/a"},
                                        {"--md5", "xyz", "http://127.0.0.1/a"},
                                        {"--retries", "0", "http://127.0.0.1/a"},
                                        {}}) {
    EXPECT_EQ(Fetch(args), 2);
  }
  // Calls the tool directly because the Fetch helper would add the missing --out.
  std::ostringstream o, e;
  EXPECT_EQ(tools::ContentTool().Run({"fetch", "http://127.0.0.1/a"}, o, e), 2) << "--out is required";
}

// The same command as its own program, which starts without the media
// libraries: a whole run in a process of its own, and its exit codes.
TEST_F(FetchTool, LoneProgramFetchesAndExitsAsTheCommandDoes) {
  const std::string body = test::PatternBytes(40000, 7);
  server.Serve("/conf/list.json", test::ServedFile{body});
  ServeMissing("/gone.bin");
  struct Case {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string out, errStart;
  };
  // This string hides the fixture's stream of the same name; the program's own output is in the
  // ProcessResult instead.
  const std::string out = dir().string();
  const std::vector<Case> cases = {
      {"whole file", {server.Url("/conf/list.json"), "--out", out}, 0, "ok list.json 40000 bytes\n", ""},
      {"missing file",
       {"--retries", "1", server.Url("/gone.bin"), "--out", out},
       1,
       "failed " + server.Url("/gone.bin") + ": Download Error HTTP 404\n",
       ""},
      {"no folder", {server.Url("/conf/list.json")}, 2, "", "tempodash-fetch: fetch needs URL... and --out DIR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The macro holds the program's path and has to be defined by the build. The short waits from
    // SetUp do not reach this separate process, so the missing file is tried once to keep the test
    // quick.
    std::vector<std::string> argv = {TEMPODASH_FETCH_PROGRAM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const test::ProcessResult r = test::RunProcess(argv);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
  }
  EXPECT_EQ(Stored("list.json"), body);
}

}  // namespace
