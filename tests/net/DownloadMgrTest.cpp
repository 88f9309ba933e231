/*
 * Runs DownloadMgr against a local server whose answers are scripted per path: cut off, stalled,
 * mislabelled or refused. A test serves a body, builds a unit through the fixture, queues it and
 * pumps until `heard` shows the expected callbacks. It then compares the stored bytes and the
 * requests the server logged. Transfers run on worker threads while callbacks wait for Update, so
 * the tests can read `heard` without a lock. Unfinished bytes sit in savePath + ".temp", and the
 * size of that file decides where a later attempt resumes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/MD5Utils.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "tests/net/NetTestSupport.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// What the callbacks of a test's units delivered, added up over all of them. Keeping it in one
// struct lets `heard = {}` restart the count in the middle of a test. Progress pairs are (bytes so
// far, total).
struct Heard {
  int completes = 0;
  std::vector<std::pair<int, int>> progress;
  std::vector<std::string> errors;
};

// gtest builds a new fixture for each test, so `heard` starts empty every time.
class DownloadMgrTest : public NetTest {
 protected:
  // The leading slash is cut off because joining a path with an absolute one discards the left
  // side: "/song.mp3" has to become dl/song.mp3 under the data directory. Size 0 means not known
  // yet, and an empty md5 means no digest to check. The callbacks capture the fixture, so they
  // must not run after it is gone.
  std::shared_ptr<DownloadUnit> Unit(const std::string& path, int32_t size = 0, std::string md5 = {}) {
    auto unit = std::make_shared<DownloadUnit>(
        path, server.Url(path), (dataDir->path() / "dl" / path.substr(1)).string(), size, std::move(md5));
    unit->completeFun.push_back([this](DownloadUnit&) { ++heard.completes; });
    unit->progressFun.push_back([this](DownloadUnit&, int32_t c, int32_t t) { heard.progress.emplace_back(c, t); });
    unit->errorFun.push_back([this](DownloadUnit&, const std::string& m) { heard.errors.push_back(m); });
    return unit;
  }
  // A file that is not there reads as "<missing>", so a comparison fails with a readable message
  // instead of dereferencing an empty optional.
  static std::string Read(const std::string& path) { return engine::FileUtil::ReadAll(path).value_or("<missing>"); }
  // The folders come first because ofstream does not create them. The temporary stream closes at
  // the end of its statement, so the bytes are in the file before a download is queued.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  Heard heard;
};

TEST_F(DownloadMgrTest, DownloadsAFileAndReportsOnlyWhenPumped) {
  const std::string body = PatternBytes(50000);
  server.Serve("/song.mp3", {body});
  auto unit = Unit("/song.mp3");
  DownloadMgr::Instance().DownloadAsync(unit);

  // The first attempt finishes on its worker without any pump...
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Only the file system is watched here; pumping would deliver the callback whose absence is
  // checked below.
  while (!fs::exists(unit->savePath) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Leaves the worker a moment after the file appears, so that a callback made straight from its
  // thread would show up in the tally.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(heard.completes, 0) << "callbacks run only inside Update";

  // ...and is reported by the next one, once.
  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  // Extra updates would bring out a second report of the same job.
  for (int i = 0; i < 5; ++i) DownloadMgr::Instance().Update();
  EXPECT_EQ(heard.completes, 1);
  EXPECT_EQ(Read(unit->savePath), body);
  EXPECT_FALSE(fs::exists(unit->savePath + ".temp"));
  EXPECT_EQ(unit->size, 50000) << "the answer's own length gave the size";
  EXPECT_EQ(server.Heads("/song.mp3") + server.Gets("/song.mp3"), 1) << "one request, no separate size request";
  ASSERT_FALSE(heard.progress.empty());
  EXPECT_EQ(heard.progress.back(), std::make_pair(50000, 50000));
}

TEST_F(DownloadMgrTest, ResumesFromTheTempFileAfterADroppedConnection) {
  const std::string body = PatternBytes(60000);
  ServedFile file{body};
  // Only the first answer is cut, after 20000 of 60000 bytes; the second one delivers the
  // remaining 40000.
  file.dropAfter = 20000;
  file.misbehaveTimes = 1;
  server.Serve("/a.bin", file);
  auto unit = Unit("/a.bin");
  DownloadMgr::Instance().DownloadAsync(unit);

  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  EXPECT_EQ(Read(unit->savePath), body);
  auto ranges = server.Ranges("/a.bin");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0], "");
  EXPECT_EQ(ranges[1], "bytes=20000-") << "the second attempt asks only for the missing tail";
  EXPECT_TRUE(heard.errors.empty()) << "errors reach the caller only at the 3rd attempt";
}

TEST_F(DownloadMgrTest, PicksUpAStoredPartialFile) {
  const std::string body = PatternBytes(5000);
  server.Serve("/b.bin", {body});
  auto unit = Unit("/b.bin", 5000);
  // The first 1000 of 5000 bytes are already stored, so the request has to start at offset 1000.
  WriteFile(unit->savePath + ".temp", body.substr(0, 1000));
  DownloadMgr::Instance().DownloadAsync(unit);

  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  EXPECT_EQ(Read(unit->savePath), body);
  EXPECT_EQ(server.Heads("/b.bin"), 0) << "a known size needs no size request";
  EXPECT_EQ(server.Ranges("/b.bin"), std::vector<std::string>{"bytes=1000-"});
  // Progress counts the stored part as well: it starts from 1000, not from 0, and the total is the
  // whole file rather than the 4000 bytes still to come.
  for (auto& [cur, total] : heard.progress) {
    EXPECT_GE(cur, 1000);
    EXPECT_EQ(total, 5000);
  }
}

TEST_F(DownloadMgrTest, FinishedFilesNeedNoTransfer) {
  const std::string body = PatternBytes(3000);
  server.Serve("/c.bin", {body});
  auto stored = Unit("/c.bin", 3000);
  // These 12 bytes match neither the served body nor the given size of 3000. A file under the
  // final name counts as finished as it is, and the check below that it is unchanged proves it was
  // not fetched again.
  WriteFile(stored->savePath, "already here");
  auto fullTemp = Unit("/c.bin", 3000);
  // A save path of its own makes this a separate job for the same address. Its temp file is
  // already complete, so all that is left is to move it to the final name.
  fullTemp->savePath = (dataDir->path() / "dl" / "c2.bin").string();
  WriteFile(fullTemp->savePath + ".temp", body);
  DownloadMgr::Instance().DownloadAsync(stored);
  DownloadMgr::Instance().DownloadAsync(fullTemp);

  ASSERT_TRUE(PumpUntil([&] { return heard.completes == 2; }));
  EXPECT_EQ(server.Gets("/c.bin") + server.Heads("/c.bin"), 0);
  EXPECT_EQ(Read(stored->savePath), "already here");
  EXPECT_EQ(Read(fullTemp->savePath), body);
  EXPECT_FALSE(fs::exists(fullTemp->savePath + ".temp"));
  EXPECT_EQ(heard.progress.back(), std::make_pair(3000, 3000));
}

TEST_F(DownloadMgrTest, RestartsWhenTheServerIgnoresTheRange) {
  const std::string body = PatternBytes(40000);
  ServedFile file{body};
  // The server sends all 40000 bytes although 10000 are stored; appending them would leave a file
  // of 50000.
  file.honourRange = false;
  server.Serve("/d.bin", file);
  auto unit = Unit("/d.bin", 40000);
  WriteFile(unit->savePath + ".temp", body.substr(0, 10000));
  DownloadMgr::Instance().DownloadAsync(unit);

  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  EXPECT_EQ(server.Ranges("/d.bin"), std::vector<std::string>{"bytes=10000-"});
  EXPECT_EQ(Read(unit->savePath), body) << "the whole answer replaces the part, it is not appended to it";
}

TEST_F(DownloadMgrTest, RecoversOnceAStallingServerAnswersAgain) {
  const std::string body = PatternBytes(30000);
  // The first answer stalls after 8192 bytes. The client has to give up on it by itself and resume
  // from there.
  server.Serve("/e.bin", Stalling(body, 8192, 3000, 1));
  auto unit = Unit("/e.bin", 30000);
  auto start = std::chrono::steady_clock::now();
  DownloadMgr::Instance().DownloadAsync(unit);

  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  // A lower bound only: the first attempt must run into its time limit before the second can
  // start.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kTimeOutMs));
  EXPECT_EQ(Read(unit->savePath), body);
  auto ranges = server.Ranges("/e.bin");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1], "bytes=8192-");
}

// Jobs that can never succeed: the caller hears of them at the 3rd and 10th
// attempt, and nothing ever lands under the final name.
TEST_F(DownloadMgrTest, FailuresAreRetriedAndReportedAtTheThirdAndTenthAttempt) {
  const std::string body = PatternBytes(20000);
  struct Case {
    std::string name;
    ServedFile file;
    int32_t size;
    std::string md5;
    std::string error;  // start of the message heard
  };
  ServedFile missing{body};
  missing.status = 404;
  ServedFile broken{body};
  broken.status = 500;
  ServedFile longer{body};  // claims more than it sends
  longer.claimedLength = 30000;
  // Used twice below. With the size known to be 20000, the announced 15000 is refused as a
  // mismatch. With size 0 those 15000 bytes look like a complete file, and only the digest of the
  // full body gives them away.
  ServedFile shorter{body};  // claims less than the file holds
  shorter.claimedLength = 15000;
  ServedFile stalls{body};
  stalls.stallAfter = 0;
  stalls.stallMs = 2000;
  const std::vector<Case> cases = {
      {"answered 404", missing, 0, "", "Download Error HTTP 404"},
      {"transfer answered 500", broken, 20000, "", "Download Error HTTP 500"},
      {"length larger than the body", longer, 0, "", "Download Error"},
      {"length smaller than the known size", shorter, 20000, "", "Download Error the server announces 15000"},
      {"length smaller, caught by the digest", shorter, 0, MD5Utils::GetMD5HashFromBytes(body), "Check MD5 Error "},
      {"digest never matches", ServedFile{body}, 0, std::string(32, '0'), "Check MD5 Error "},
      {"server stalls", stalls, 20000, "", "Download Error timed out"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The cases share one tally, so the messages of the previous case have to go first.
    heard = {};
    const std::string path = "/fail" + std::to_string(i);
    server.Serve(path, c.file);
    auto unit = Unit(path, c.size, c.md5);
    DownloadMgr::Instance().DownloadAsync(unit);
    ASSERT_TRUE(PumpUntil([&] { return heard.errors.size() >= 1; }, 10000));
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message is left open.
    EXPECT_EQ(heard.errors[0].rfind(c.error, 0), 0u) << heard.errors[0];
    EXPECT_FALSE(fs::exists(unit->savePath));
    if (i < 2) {  // the quick ones: on to the 10th attempt
      // The second message belongs to the tenth attempt, so by then the server must have logged at
      // least ten requests.
      ASSERT_TRUE(PumpUntil([&] { return heard.errors.size() >= 2; }, 10000));
      EXPECT_EQ(server.Gets(path) + server.Heads(path) >= 10, true);
    }
    EXPECT_EQ(heard.completes, 0);
    // The failed job would otherwise be tried again and add its messages to the next case. Each
    // case starts with a new manager.
    DownloadMgr::Instance().ClearAllDownloads();
    DownloadMgr::DestroyInstance();
  }
}

TEST_F(DownloadMgrTest, RejectsASavePathThatLeavesItsFolder) {
  server.Serve("/x.bin", {PatternBytes(100)});
  auto unit = Unit("/x.bin", 100);
  // The file is served and its size is right, so the path is the only reason left for this job to
  // fail.
  unit->savePath = (dataDir->path() / "dl" / ".." / ".." / "escaped.bin").string();
  DownloadMgr::Instance().DownloadAsync(unit);
  ASSERT_TRUE(PumpUntil([&] { return !heard.errors.empty(); }));
  EXPECT_EQ(heard.errors[0], "Download Error unsafe save path");
  EXPECT_EQ(server.Gets("/x.bin"), 0);
  EXPECT_FALSE(fs::exists(dataDir->path().parent_path().parent_path() / "escaped.bin"));
}

TEST_F(DownloadMgrTest, AtMostTwentyWorkersAndTheRestWaitInTheQueue) {
  std::vector<std::shared_ptr<DownloadUnit>> units;
  for (int i = 0; i < 25; ++i) {
    // The job's index goes into its pattern, and the final check rebuilds the pattern from the
    // same index, so bytes that landed in another job's file would be noticed.
    ServedFile file{PatternBytes(2000, static_cast<unsigned>(i))};
    // The pause halfway through keeps the first transfers busy while the remaining jobs are
    // queued: 20 run and 5 wait.
    file.stallAfter = 1000;
    file.stallMs = 150;
    const std::string path = "/many" + std::to_string(i);
    server.Serve(path, file);
    units.push_back(Unit(path, 2000));
    DownloadMgr::Instance().DownloadAsync(units.back());
  }
  EXPECT_EQ(DownloadMgr::Instance().RunningCount(), 20u);
  size_t most = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        // Sampled on every pass of the wait, so the limit is also checked while waiting jobs move
        // up into freed places.
        most = std::max(most, DownloadMgr::Instance().RunningCount());
        return heard.completes == 25;
      },
      15000));
  EXPECT_LE(most, 20u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(Read(units[i]->savePath), PatternBytes(2000, static_cast<unsigned>(i)));
}

TEST_F(DownloadMgrTest, WithdrawnUnitsStillLandButAreNotReported) {
  const std::string body = PatternBytes(20000);
  ServedFile file{body};
  file.stallAfter = 4096;
  file.stallMs = 200;
  server.Serve("/owned.bin", file);
  server.Serve("/deleted.bin", file);

  auto owned = Unit("/owned.bin", 20000);
  auto deleted = Unit("/deleted.bin", 20000);
  // The unit's owner is a reference to a component, so destroying the object that holds it
  // withdraws the unit without a call to the manager. The other unit is withdrawn explicitly.
  auto* holder = engine::GameObject::Create("SongItem");
  auto* behaviour = holder->AddComponent<engine::Component>();
  owned->owner = behaviour->SelfRef<engine::Component>();
  for (auto& u : {owned, deleted}) DownloadMgr::Instance().DownloadAsync(u);

  // Wait until both transfers are under way.
  ASSERT_TRUE(
      PumpUntil([&] { return fs::exists(owned->savePath + ".temp") && fs::exists(deleted->savePath + ".temp"); }));
  engine::GameObject::Destroy(holder);
  DownloadMgr::Instance().DeleteDownload(deleted);
  Step();  // the destroy takes effect at the end of the frame
  // Progress from before the withdrawal was legitimate; whatever is heard from here on is not.
  heard = {};

  // No callback will announce the end, so the files themselves are watched.
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(owned->savePath) && fs::exists(deleted->savePath); }));
  for (int i = 0; i < 10; ++i) DownloadMgr::Instance().Update();
  EXPECT_EQ(heard.completes, 0);
  EXPECT_TRUE(heard.progress.empty());
  EXPECT_EQ(Read(owned->savePath), body);
  EXPECT_EQ(Read(deleted->savePath), body);
}

// The loading screen clears the queue and asks again for a song that the
// previous screen's prefetch is still writing: the running transfer stops and
// closes its file before ClearAllDownloads returns, and the new request
// resumes from what it wrote. One writer per file, so the song is whole.
TEST_F(DownloadMgrTest, ClearingStopsRunningTransfersBeforeTheSameFileIsAskedAgain) {
  const std::string body = PatternBytes(200000);
  server.Serve("/next.mp3", Stalling(body, 60000, 150, 1));
  auto prefetch = Unit("/next.mp3");
  // With the prefetch silenced, a completion heard below can only come from the second request.
  prefetch->completeFun.clear();
  DownloadMgr::Instance().DownloadAsync(prefetch);
  ASSERT_TRUE(PumpUntil([&] {
    std::error_code ec;
    // The temp file may not exist yet; the error_code overload reports that instead of throwing.
    auto size = fs::file_size(prefetch->savePath + ".temp", ec);
    return !ec && size >= 40000;  // written, short of the stall
  }));
  // The next answer keeps its first byte back until the prefetch, were it
  // still running, would have finished and stored the file.
  server.Serve("/next.mp3", Stalling(body, 0, 350, 1));

  DownloadMgr::Instance().ClearAllDownloads();
  EXPECT_EQ(DownloadMgr::Instance().ReadyCount(), 0u);
  // This size is final only because no writer is left once ClearAllDownloads has returned. It must
  // be read before the new request starts adding to the file, since the expected range is built
  // from it.
  const auto kept = fs::file_size(prefetch->savePath + ".temp");
  auto panel = Unit("/next.mp3");
  DownloadMgr::Instance().DownloadAsync(panel);
  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
  EXPECT_EQ(Read(panel->savePath), body);
  // Two requests in total, one for each unit. The assertion also guards the index into the ranges
  // below.
  ASSERT_EQ(server.Gets("/next.mp3"), 2);
  EXPECT_EQ(server.Ranges("/next.mp3")[1], "bytes=" + std::to_string(kept) + "-")
      << "the new request resumes the stopped one";
}

// Every song row asks for its preview: a second request for a file on its
// way joins the running one; all are told, one request is sent.
TEST_F(DownloadMgrTest, RequestsForOneFileShareOneTransfer) {
  const std::string body = PatternBytes(40000);
  // The pause after 8000 bytes keeps the first transfer under way while the other four requests
  // arrive.
  server.Serve("/preview.mp3", Stalling(body, 8000, 150));
  std::vector<std::shared_ptr<DownloadUnit>> units;
  for (int i = 0; i < 5; ++i) {
    units.push_back(Unit("/preview.mp3"));
    DownloadMgr::Instance().DownloadAsync(units.back());
  }
  ASSERT_TRUE(PumpUntil([&] { return heard.completes == 5; }));
  EXPECT_EQ(server.Gets("/preview.mp3"), 1);
  EXPECT_EQ(Read(units[0]->savePath), body);
  // The units that joined sent no request of their own, yet they learn the size from the shared
  // answer.
  for (auto& u : units) EXPECT_EQ(u->size, 40000);
}

TEST_F(DownloadMgrTest, NoNewWorkersWhileTheNetworkIsDown) {
  ServedFile file{PatternBytes(1000)};
  file.status = 500;
  // Only the first answer is a 500, so the job would succeed on its second attempt if one were
  // allowed.
  file.misbehaveTimes = 1;
  server.Serve("/later.bin", file);
  auto unit = Unit("/later.bin", 1000);
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  DownloadMgr::Instance().DownloadAsync(unit);
  // The first attempt goes out even though the network is already marked as down; it is the retry
  // that is held back. Waiting for the worker to end makes sure the failure is over before the
  // quiet period is measured.
  ASSERT_TRUE(PumpUntil([&] { return server.Gets("/later.bin") == 1 && DownloadMgr::Instance().RunningCount() == 0; }));
  EXPECT_FALSE(PumpUntil([&] { return heard.completes > 0; }, 200));
  EXPECT_EQ(DownloadMgr::Instance().ReadyCount(), 1u) << "the failed job waits in the queue";

  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  ASSERT_TRUE(PumpUntil([&] { return heard.completes > 0; }));
}

TEST_F(DownloadMgrTest, DownloadSyncRunsOnTheCallersThread) {
  const std::string body = PatternBytes(9000);
  ServedFile file{body};
  file.dropAfter = 3000;
  file.misbehaveTimes = 1;
  server.Serve("/sync.bin", file);
  auto unit = Unit("/sync.bin");
  // The connection drops after 3000 of 9000 bytes and the call still succeeds, so the retry
  // happens inside it.
  EXPECT_TRUE(DownloadMgr::Instance().DownloadSync(unit));
  EXPECT_EQ(Read(unit->savePath), body);
  DownloadMgr::Instance().Update();
  EXPECT_EQ(heard.completes, 0) << "a synchronous download delivers no callbacks";

  // Nothing is served under this path. The call gives up and returns false, where a queued job
  // would stay in line for more attempts.
  auto missing = Unit("/none.bin", 10);
  EXPECT_FALSE(DownloadMgr::Instance().DownloadSync(missing));
}

}  // namespace
}  // namespace tempodash::test
