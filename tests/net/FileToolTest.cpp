/*
 * Runs the file, main-thread queue and connectivity helpers against a loopback server and a
 * temporary data folder. Tests of asynchronous work start a coroutine on one shared component,
 * then step the engine until a callback has recorded an answer in a local variable. Answers go
 * into vectors or counters rather than a single flag, so a second call by the time of the check
 * shows up as well as a wrong value. The queue tests drive the frames by hand, because queued
 * actions run during a step. Settings are global, so the test that changes them puts the old
 * values back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/ContentServer.h"
#include "core/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "net/FileTool.h"
#include "net/Loom.h"
#include "net/NetworkChecker.h"
#include "net/NetworkTool.h"
#include "net/ResourceIOTool.h"
#include "tests/net/NetTestSupport.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;
using LumetraTools::FileTool;

class FileToolTest : public NetTest {
 protected:
  // The base set-up comes first because creating a game object needs the engine environment it
  // prepares. The plain component exists to give StartCoroutine something to run on.
  void SetUp() override {
    NetTest::SetUp();
    host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
  }
  engine::Component* host = nullptr;
};

// The expected fractions follow from blocks of 20480 bytes: 20480 / 100000 = 0.2048, four blocks
// make 81920 bytes or 0.8192, and the fifth carries the remaining 18080 to reach 1.0. Changing the
// block size or the body length means working out this list again.
TEST_F(FileToolTest, DownLoadFileWritesOneBlockPerFrame) {
  const std::string body = PatternBytes(100000);
  server.Serve("/promo.gif", {body});
  const std::string target = (dataDir->path() / "Promo" / "promo.gif").string();
  std::vector<float> progress;
  std::vector<bool> results;
  host->StartCoroutine(FileTool::DownLoadFile(
      server.Url("/promo.gif"), target, [&](bool ok) { results.push_back(ok); },
      [&](float p) { progress.push_back(p); }));
  // Stops at the first progress report, while four more blocks are still to be written, so the
  // check for a missing target really looks at a download under way.
  ASSERT_TRUE(StepUntil([&] { return !progress.empty(); }));
  EXPECT_FALSE(fs::exists(target)) << "the file appears only when complete";
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{true});
  const std::vector<float> expected = {0.2048f, 0.4096f, 0.6144f, 0.8192f, 1.0f};
  ASSERT_EQ(progress.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6);
  EXPECT_EQ(engine::FileUtil::ReadAll(target), body);
}

// A status of 500 still comes with a body, "x". The result must be false and that body must not
// replace the icon stored beforehand.
TEST_F(FileToolTest, DownLoadFileFailureKeepsTheOldFile) {
  ServedFile broken{"x"};
  broken.status = 500;
  server.Serve("/icon.png", broken);
  const std::string target = (dataDir->path() / "icon.png").string();
  engine::FileUtil::WriteAtomic(target, "old icon");
  std::vector<bool> results;
  host->StartCoroutine(
      FileTool::DownLoadFile(server.Url("/icon.png"), target, [&](bool ok) { results.push_back(ok); }, {}));
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(engine::FileUtil::ReadAll(target), "old icon");
}

TEST_F(FileToolTest, AudioClipCallsBackOnceEvenOnFailure) {
  EXPECT_EQ(FileTool::MediaUrl("/data/a.mp3"), "file:///data/a.mp3");
  EXPECT_EQ(FileTool::MediaUrl("https://host/a.mp3"), "https://host/a.mp3");

  ServedFile notAudio{"this is not an mp3"};
  server.Serve("/song.mp3", notAudio);
  int calls = 0;
  // Starts as a real clip so that the null seen below can only have come from the callback, not
  // from the variable's initial value.
  std::shared_ptr<engine::AudioClip> clip = std::make_shared<engine::AudioClip>("placeholder", 1.0f);
  host->StartCoroutine(FileTool::GetAudioClipFromPatch((dataDir->path() / "missing.mp3").string(), [&](auto c) {
    ++calls;
    clip = c;
  }));
  // No step has run yet: for a missing local file the callback comes while StartCoroutine is still
  // on the stack. The served file needs steps, because its answer arrives over the network.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(clip, nullptr);
  host->StartCoroutine(FileTool::GetAudioClipFromPatch(server.Url("/song.mp3"), [&](auto c) {
    ++calls;
    clip = c;
  }));
  ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
  EXPECT_EQ(clip, nullptr);
}

TEST_F(FileToolTest, FileNamesAndSafePaths) {
  const fs::path root = dataDir->path() / "walk";
  // The tree has files with and without an extension at different depths, so each filter below has
  // something to keep and something to leave out. Folders are made first because ofstream does not
  // create them.
  for (auto* rel : {"a.json", "b.txt", "noext", "sub/c.json", "sub/deeper/d"}) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << "x";
  }
  // Collects into a set of paths relative to the root, which makes the comparisons independent of
  // the walk's order; the order gets its own check further down.
  auto names = [&](const std::vector<std::string>* ext) {
    std::set<std::string> out;
    for (auto& f : FileTool::GetAllFileNamesByPath(root.string(), ext)) out.insert(fs::relative(f, root).string());
    return out;
  };
  // A null filter and an empty one differ: null returns all files, while an empty list returns
  // just those without an extension. Extensions are given without the dot.
  const std::vector<std::string> none, json = {"json"};
  EXPECT_EQ(names(nullptr), (std::set<std::string>{"a.json", "b.txt", "noext", "sub/c.json", "sub/deeper/d"}));
  EXPECT_EQ(names(&none), (std::set<std::string>{"noext", "sub/deeper/d"}));
  EXPECT_EQ(names(&json), (std::set<std::string>{"a.json", "sub/c.json"}));
  auto all = FileTool::GetAllFileNamesByPath(root.string(), nullptr);
  EXPECT_EQ(fs::relative(all.back(), root).string(), "sub/deeper/d") << "a folder's files come before its subfolders";

  // Two files match, a.json and sub/c.json. The handler throws on both, so a count of 2 means the
  // walk swallowed the first exception and went on into the subfolder.
  int handled = 0;
  const std::string ext = "json";
  FileTool::RecursionFileExecute(root.string(), &ext, [&](const std::string&) {
    ++handled;
    throw std::runtime_error("handler failed");
  });
  EXPECT_EQ(handled, 2) << "a failing handler does not stop the walk";

  EXPECT_EQ(FileTool::RemoveExpandName("song.mp3"), "song");
  EXPECT_EQ(FileTool::RemoveExpandName("song"), "song");
  EXPECT_EQ(FileTool::SafePathInFolder("/data/Promo", "icon.png"), "/data/Promo/icon.png");
  // An empty result is the refusal. The names cover a step to the parent, a separator inside the
  // name, a bare parent reference and an empty name; callers must test for empty before using the
  // path.
  for (auto* bad : {"../icon.png", "a/b.png", "..", ""})
    EXPECT_EQ(FileTool::SafePathInFolder("/data/Promo", bad), "") << bad;
}

TEST_F(FileToolTest, ResourceIOToolReadsMissingFilesAsEmpty) {
  const std::string path = (dataDir->path() / "SavaData" / "data.json").string();
  EXPECT_EQ(ResourceIOTool::ReadStringByFile(path), "");
  ResourceIOTool::WriteStringByFile(path, "{\"coins\":5}");
  EXPECT_EQ(ResourceIOTool::ReadStringByFile(path), "{\"coins\":5}");
}

TEST_F(FileToolTest, LoomRunsQueuedActionsOnTheMainThreadInOrder) {
  Loom::Initialize();
  ASSERT_NE(Loom::Current(), nullptr);
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool offMain = false;
  // The actions capture i by value because they run long after the loop has ended. Joining the
  // worker before reading ran puts all ten in the queue and rules out a race on the vector.
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i)
      Loom::QueueOnMainThread([&, i] {
        offMain = offMain || std::this_thread::get_id() != mainThread;
        ran.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  Step();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(offMain);

  // The step lengths matter here. Two default steps must stay short of the 0.5 s delay, and 40
  // steps of 1/60 s add about 0.67 s, enough to pass it.
  bool late = false, nested = false;
  Loom::QueueOnMainThread([&] { late = true; }, 0.5f);
  Loom::QueueOnMainThread([&] { Loom::QueueOnMainThread([&] { nested = true; }); });
  Step();
  EXPECT_FALSE(nested) << "an action queued by an action runs in the next frame";
  Step();
  EXPECT_TRUE(nested);
  EXPECT_FALSE(late);
  Step(40, 1.0f / 60.0f);
  EXPECT_TRUE(late);

  std::atomic<int> done{0};
  for (int i = 0; i < 12; ++i)
    Loom::RunAsync([&] {
      EXPECT_LE(Loom::numThreads.load(), Loom::maxThreads);
      ++done;
    });
  // Waits for the thread count as well as the finished jobs, since a job raises done before its
  // thread has been counted out. The five-second limit turns a hang into a failed check.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((done < 12 || Loom::numThreads > 0) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(done.load(), 12);
  EXPECT_EQ(Loom::numThreads.load(), 0);
}

TEST_F(FileToolTest, LoomDropsActionsOnceItsObjectIsGone) {
  Loom::Initialize();
  engine::GameObject::Destroy(engine::GameObject::Find("Loom"));
  // A step after Destroy lets the removal take effect before anything is queued.
  Step();
  bool ran = false;
  Loom::QueueOnMainThread([&] { ran = true; });
  Step(2);
  EXPECT_FALSE(ran) << "with no dispatcher the action is dropped";
  // Asked last, because Current is expected to give a live dispatcher again with no further
  // Initialize call in this test.
  EXPECT_NE(Loom::Current(), nullptr) << "Initialize starts a new dispatcher after the old one died";
}

TEST_F(FileToolTest, ConnectivityProbe) {
  server.Serve("/", {"ok"});
  ServedFile broken{"x"};
  broken.status = 500;
  server.Serve("/broken", broken);
  server.Serve(ContentServer::kVersionPath, {"{}"});
  const std::string saved = Settings::Get().connectivityProbeUrl;
  const std::string savedContent = Settings::Get().contentUrl;
  // Points the content server at the loopback server, so the case with an empty probe address has
  // somewhere local to go.
  Settings::Mutable().contentUrl = server.Url("");
  struct Case {
    std::string url;
    bool expected;
  };
  const std::vector<Case> cases = {
      {server.Url("/"), true},
      {server.Url("/broken"), false},
      {"http://127.0.0.1:1/", false},
      // No address of its own: the game's content server, never a public site.
      {"", true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    Settings::Mutable().connectivityProbeUrl = c.url;
    std::vector<bool> answers;
    host->StartCoroutine(NetworkChecker::CheckGoogleConnectivity([&](bool ok) { answers.push_back(ok); }));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 12000));
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
  }
  // Of the four cases only the empty address falls back to the version path, so exactly one HEAD
  // request must have reached it.
  EXPECT_EQ(server.Heads(ContentServer::kVersionPath), 1);
  Settings::Mutable().connectivityProbeUrl = saved;
  Settings::Mutable().contentUrl = savedContent;

  // Carrier data counts as reachable just like a local network. The override is cleared by the
  // base class's TearDown.
  engine::Network::SetOverride(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(NetworkTool::IsNetworkReachability());
  engine::Network::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(NetworkTool::IsNetworkReachability());
}

}  // namespace
}  // namespace tempodash::test
