// The downloader against every way a server or network can let it down. Each
// row serves one file badly (for its first answer only, or for good) and runs
// it through the download manager with the content manifest in force; the
// finished file must be byte for byte the real one, or absent, never wrong.
// The table printed at the end lists the outcome and the requests sent.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/ContentServer.h"
#include "core/MD5Utils.h"
#include "engine/io/FileUtil.h"
#include "tests/net/NetTestSupport.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t kSize = 48000;
constexpr int kTries = 3;  // attempts before a row that never succeeds gives up

struct Row {
  const char* behaviour;
  ServedFile file;
  bool whole;  // the real file is expected (else: absent)
  long partial = 0;  // bytes of the file already in ".temp"
};

class HostileServerTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    DownloadFileMac::SetMinRate(1024, 600);
  }
};

ServedFile With(const std::string& body, const std::function<void(ServedFile&)>& change) {
  ServedFile f{body};
  change(f);
  return f;
}

TEST_F(HostileServerTest, EveryFileIsWholeOrAbsent) {
  const std::string body = PatternBytes(kSize, 7);
  const std::string page = "<html><body>Service unavailable</body></html>";
  const std::vector<Row> rows = {
      {"honest", ServedFile{body}, true},
      {"206 resume", ServedFile{body}, true, 12000},
      {"200 ignoring Range", With(body, [](ServedFile& f) { f.honourRange = false; }), true, 12000},
      {"416 with Content-Range", With(body, [](ServedFile& f) { f.refuseRange = true; }), true, 12000},
      {"416 without Content-Range",
       With(body,
            [](ServedFile& f) {
              f.refuseRange = true;
              f.rangeOn416 = false;
            }),
       true, 12000},
      {"close at byte k (once)",
       With(body,
            [](ServedFile& f) {
              f.dropAfter = 20000;
              f.misbehaveTimes = 1;
            }),
       true},
      // Every answer cut: the 30,000 bytes each leaves room for one attempt whose last bytes the
      // closing connection lost, within the three attempts.
      {"close at byte k (every answer)", With(body, [](ServedFile& f) { f.dropAfter = 30000; }), true},
      {"length +1", With(body, [&](ServedFile& f) { f.claimedLength = kSize + 1; }), false},
      {"length -1", With(body, [&](ServedFile& f) { f.claimedLength = kSize - 1; }), false},
      {"no length (chunked)", With(body, [](ServedFile& f) { f.chunked = true; }), true},
      {"cut chunks (once)",
       With(body,
            [](ServedFile& f) {
              f.chunked = true;
              f.dropAfter = 20000;
              f.misbehaveTimes = 1;
            }),
       true},
      {"cut chunks (every answer)",
       With(body,
            [](ServedFile& f) {
              f.chunked = true;
              f.dropAfter = 30000;
            }),
       true},
      {"stall (once)",
       With(body,
            [](ServedFile& f) {
              f.stallAfter = 16384;
              f.stallMs = 1500;
              f.misbehaveTimes = 1;
            }),
       true},
      {"slow drip", With(body, [](ServedFile& f) { f.dripMs = 100; }), false},
      {"404 page",
       With(body,
            [&](ServedFile& f) {
              f.status = 404;
              f.contentType = "text/html";
              f.errorBody = page;
            }),
       false},
      {"500 page",
       With(body,
            [&](ServedFile& f) {
              f.status = 500;
              f.contentType = "text/html";
              f.errorBody = page;
            }),
       false},
      {"200 HTML page", With(page, [](ServedFile& f) { f.contentType = "text/html; charset=utf-8"; }), false},
      {"flipped byte", With(body, [](ServedFile& f) { f.flipByteAt = 30000; }), false},
      {"redirect", With(body, [](ServedFile& f) { f.redirectTo = "/real/file.bin"; }), true},
      {"HEAD refused", With(body, [](ServedFile& f) { f.refuseHead = true; }), true},
  };
  server.Serve("/real/file.bin", ServedFile{body});

  // The manifest lists the real file under every row's path.
  std::map<std::string, ContentManifest::Entry> listed;
  for (size_t i = 0; i < rows.size(); ++i)
    listed["row" + std::to_string(i) + ".bin"] = {kSize, MD5Utils::GetMD5HashFromBytes(body)};
  const std::string manifest = ContentManifest::Write(listed);
  server.Serve(ContentServer::kManifestPath, ServedFile{manifest});
  ContentManifest::Instance().Expect(server.Url(""), MD5Utils::GetMD5HashFromBytes(manifest));

  struct Result {
    bool done = false;
    bool ok = false;
    std::string error;
  };
  std::vector<Result> results(rows.size());
  std::vector<std::shared_ptr<DownloadUnit>> units;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string path = "/row" + std::to_string(i) + ".bin";
    server.Serve(path, rows[i].file);
    auto unit = std::make_shared<DownloadUnit>(rows[i].behaviour, server.Url(path),
                                               (dataDir->path() / "dl" / path.substr(1)).string());
    unit->maxTries = kTries;
    if (rows[i].partial > 0) {
      fs::create_directories(fs::path(unit->savePath).parent_path());
      std::ofstream(unit->savePath + ".temp", std::ios::binary) << body.substr(0, static_cast<size_t>(rows[i].partial));
    }
    Result& r = results[i];
    unit->completeFun.push_back([&r](DownloadUnit&) { r.done = r.ok = true; });
    unit->errorFun.push_back([&r](DownloadUnit&, const std::string& m) {
      r.error = m;
      r.done = true;  // kTries is the 3rd attempt: the first error heard is the last
    });
    units.push_back(unit);
    DownloadMgr::Instance().DownloadAsync(unit);
  }
  ASSERT_TRUE(
      PumpUntil([&] { return std::all_of(results.begin(), results.end(), [](auto& r) { return r.done; }); }, 30000));

  std::printf("| behaviour | outcome | GET | HEAD | last error |\n|---|---|---|---|---|\n");
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].behaviour);
    const std::string path = "/row" + std::to_string(i) + ".bin";
    auto stored = engine::FileUtil::ReadAll(units[i]->savePath);
    EXPECT_TRUE(!stored || *stored == body) << "a wrong file under the final name";
    EXPECT_EQ(stored.has_value(), rows[i].whole);
    EXPECT_EQ(results[i].ok, rows[i].whole) << results[i].error;
    EXPECT_EQ(server.Heads(path), 0) << "the size comes with the answer";
    std::printf("| %s | %s | %d | %d | %s |\n", rows[i].behaviour, stored ? "byte-identical" : "absent",
                server.Gets(path), server.Heads(path), results[i].error.c_str());
  }
}

// A file missing on the server: attempts go on, each after a longer wait,
// never two at once, instead of a request every time the pump runs.
TEST_F(HostileServerTest, RetriesBackOff) {
  DownloadFileMac::SetRetryDelays(40, 320);
  ServedFile missing{PatternBytes(100)};
  missing.status = 404;
  server.Serve("/gone.bin", missing);
  std::vector<std::shared_ptr<DownloadUnit>> units;
  for (int i = 0; i < 3; ++i) {
    units.push_back(
        std::make_shared<DownloadUnit>("gone", server.Url("/gone.bin"), (dataDir->path() / "gone.bin").string()));
    DownloadMgr::Instance().DownloadAsync(units.back());
  }
  PumpUntil([] { return false; }, 1500);
  auto times = server.GetTimes("/gone.bin");
  // About 30, 60, 120, 240, 320, 320... ms apart: a handful in 1.5 s.
  EXPECT_GE(times.size(), 4u);
  EXPECT_LE(times.size(), 9u);
  EXPECT_EQ(server.MostAtOnce("/gone.bin"), 1);
  for (size_t i = 2; i < times.size() && i < 5; ++i)
    EXPECT_GT(times[i] - times[i - 1], (times[i - 1] - times[i - 2]) * 1.1) << "the wait grows, attempt " << i;
}

// Twenty drips hold every worker; each is dropped once it is slower than the
// minimum rate, so the pool moves on to the file behind them.
TEST_F(HostileServerTest, SlowDripsDoNotStarveThePool) {
  ServedFile drip{PatternBytes(5000)};
  drip.dripMs = 150;
  std::vector<std::shared_ptr<DownloadUnit>> units;
  for (int i = 0; i < 20; ++i) {
    const std::string path = "/drip" + std::to_string(i);
    server.Serve(path, drip);
    units.push_back(
        std::make_shared<DownloadUnit>("drip", server.Url(path), (dataDir->path() / path.substr(1)).string()));
    DownloadMgr::Instance().DownloadAsync(units.back());
  }
  const std::string body = PatternBytes(30000);
  server.Serve("/wanted.bin", ServedFile{body});
  auto wanted =
      std::make_shared<DownloadUnit>("wanted", server.Url("/wanted.bin"), (dataDir->path() / "wanted.bin").string());
  bool done = false;
  wanted->completeFun.push_back([&](DownloadUnit&) { done = true; });
  DownloadMgr::Instance().DownloadAsync(wanted);
  ASSERT_TRUE(PumpUntil([&] { return done; }, 6000));
  EXPECT_EQ(engine::FileUtil::ReadAll(wanted->savePath).value_or(""), body);
}

// The file is replaced on the server between two attempts: the second
// answer's size wins, and the new file arrives whole.
TEST_F(HostileServerTest, AFileThatChangesSizeBetweenAttemptsCompletes) {
  DownloadFileMac::SetRetryDelays(300, 300);
  ServedFile first{PatternBytes(50000, 1)};
  first.dropAfter = 20000;
  first.misbehaveTimes = 1;
  server.Serve("/list.json", first);
  auto unit =
      std::make_shared<DownloadUnit>("list", server.Url("/list.json"), (dataDir->path() / "list.json").string());
  bool done = false;
  unit->completeFun.push_back([&](DownloadUnit&) { done = true; });
  DownloadMgr::Instance().DownloadAsync(unit);
  ASSERT_TRUE(PumpUntil([&] { return server.Gets("/list.json") == 1 && DownloadMgr::Instance().RunningCount() == 0; }));
  const std::string replaced = PatternBytes(64000, 2);
  server.Serve("/list.json", ServedFile{replaced});
  ASSERT_TRUE(PumpUntil([&] { return done; }));
  EXPECT_EQ(engine::FileUtil::ReadAll(unit->savePath).value_or(""), replaced);
  EXPECT_EQ(unit->size, 64000);
}

}  // namespace
}  // namespace tempodash::test
