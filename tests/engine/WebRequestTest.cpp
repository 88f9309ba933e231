#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestEnvironment.h"

using namespace engine;
using tempodash::test::EngineTest;
using tempodash::test::LoopbackServer;
using tempodash::test::PatternBytes;
using tempodash::test::ServedFile;

namespace {

namespace fs = std::filesystem;

class WebRequestTest : public EngineTest {
 protected:
  bool StepUntil(const std::function<bool()>& done, int ms = 5000) { return EngineTest::StepUntil(done, ms); }
  LoopbackServer server;
};

TEST_F(WebRequestTest, GetHeadRangeAndErrors) {
  const std::string body = PatternBytes(5000);
  server.Serve("/f", {body});
  ServedFile missing{"x"};
  missing.status = 404;
  server.Serve("/missing", missing);

  WebResponse get = WebRequest::Get(server.Url("/f")).Perform();
  EXPECT_TRUE(get.ok());
  EXPECT_EQ(get.status, 200);
  EXPECT_EQ(get.body, body);
  EXPECT_EQ(get.contentLength, 5000);
  EXPECT_EQ(get.Header("Content-Length"), "5000");

  WebResponse head = WebRequest::Head(server.Url("/f")).Perform();
  EXPECT_TRUE(head.ok());
  EXPECT_EQ(head.contentLength, 5000);
  EXPECT_TRUE(head.body.empty());

  WebResponse tail = WebRequest::Get(server.Url("/f")).SetRange(1000).Perform();
  EXPECT_EQ(tail.status, 206);
  EXPECT_EQ(tail.body, body.substr(1000));

  WebResponse notFound = WebRequest::Get(server.Url("/missing")).Perform();
  EXPECT_FALSE(notFound.ok());
  EXPECT_TRUE(notFound.httpError());
  EXPECT_FALSE(notFound.networkError);
  EXPECT_EQ(notFound.error, "HTTP 404");

  WebResponse refused = WebRequest::Get("http://127.0.0.1:1/").SetConnectTimeout(500).Perform();
  EXPECT_TRUE(refused.networkError);
  EXPECT_FALSE(refused.error.empty());

  WebResponse posted = WebRequest::PostForm(server.Url("/echo"), {{"name", "a b&c"}, {"id", "7"}}).Perform();
  EXPECT_EQ(posted.body, "name=a%20b%26c&id=7");
}

TEST_F(WebRequestTest, TimeOutsEndStalledAndDroppedTransfers) {
  ServedFile stalls{PatternBytes(10000)};
  stalls.stallAfter = 2000;
  stalls.stallMs = 3000;
  server.Serve("/stall", stalls);
  ServedFile drops{PatternBytes(10000)};
  drops.dropAfter = 4000;
  server.Serve("/drop", drops);

  auto start = std::chrono::steady_clock::now();
  WebResponse stalled = WebRequest::Get(server.Url("/stall")).SetStallTimeout(300).Perform();
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(stalled.networkError);
  EXPECT_EQ(stalled.error.rfind("timed out", 0), 0u) << stalled.error;
  EXPECT_LT(took, std::chrono::milliseconds(2500));

  WebResponse whole = WebRequest::Get(server.Url("/stall")).SetTimeout(300).Perform();
  EXPECT_TRUE(whole.networkError);

  WebResponse dropped = WebRequest::Get(server.Url("/drop")).Perform();
  EXPECT_TRUE(dropped.networkError) << "a body shorter than its announced length is a failure";
  EXPECT_FALSE(dropped.ok());
}

TEST_F(WebRequestTest, OnlyWebAddressesAndNoQueryInLogs) {
  for (auto* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
    WebResponse r = WebRequest::Get(url).Perform();
    EXPECT_TRUE(r.networkError) << url;
    EXPECT_FALSE(r.ok()) << url;
  }
  EXPECT_TRUE(WebRequest::IsAllowedUrl("HTTPS://host/x"));
  EXPECT_EQ(WebRequest::ForLog("https://user:secret@host:8080/a/b.json?token=abc#frag"), "https://host:8080/a/b.json");
  EXPECT_EQ(WebRequest::ForLog("http://host?key=1"), "http://host");
}

// An answer held in memory stops at its limit, whether the length says so up
// front or the body only turns out longer (a chunked answer); a streamed one
// stops only at a limit it was given.
TEST_F(WebRequestTest, AnswersStopAtTheirSizeLimit) {
  const int64_t over = WebRequest::kMaxMemoryBody + 1;
  const std::string big = PatternBytes(static_cast<size_t>(over));
  server.Serve("/big", ServedFile{big});
  ServedFile chunked{big};
  chunked.chunked = true;
  server.Serve("/chunked", chunked);

  for (const char* path : {"/big", "/chunked"}) {
    SCOPED_TRACE(path);
    WebResponse r = WebRequest::Get(server.Url(path)).Perform();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "answer too large: more than " + std::to_string(WebRequest::kMaxMemoryBody) + " bytes");
    EXPECT_TRUE(r.body.empty());
    EXPECT_TRUE(WebRequest::Get(server.Url(path)).SetMaxBody(over).Perform().ok());
  }
  WebResponse small = WebRequest::Get(server.Url("/big")).SetMaxBody(1000).Perform();
  EXPECT_EQ(small.error, "answer too large: more than 1000 bytes");

  int64_t streamed = 0;
  WebRequest::Stream stream;
  stream.onData = [&](std::string_view b) {
    streamed += static_cast<int64_t>(b.size());
    return true;
  };
  EXPECT_TRUE(WebRequest::Get(server.Url("/chunked")).Perform(&stream).ok());
  EXPECT_EQ(streamed, over);
  EXPECT_FALSE(WebRequest::Get(server.Url("/chunked")).SetMaxBody(5000).Perform(&stream).ok());
}

// A drip that never quite stalls fails on the minimum rate.
TEST_F(WebRequestTest, MinimumRateEndsADrip) {
  ServedFile drip{PatternBytes(20)};
  drip.dripMs = 50;
  server.Serve("/drip", drip);
  auto start = std::chrono::steady_clock::now();
  WebResponse r = WebRequest::Get(server.Url("/drip")).SetStallTimeout(1000).SetMinRate(1000, 300).Perform();
  EXPECT_EQ(r.error, "too slow: under 1000 bytes/s over 300 ms");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(WebRequest::Get(server.Url("/drip")).SetMinRate(10, 300).Perform().ok());
}

TEST_F(WebRequestTest, SaveToWritesTheFileOnlyWhenComplete) {
  const std::string body = PatternBytes(30000);
  server.Serve("/ok", {body});
  ServedFile drops{body};
  drops.dropAfter = 10000;
  server.Serve("/drop", drops);
  const fs::path target = dataDir->path() / "sub" / "file.bin";

  WebResponse dropped = WebRequest::Get(server.Url("/drop")).SaveTo(target).Perform();
  EXPECT_FALSE(dropped.ok());
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(target.string() + ".temp"));

  WebResponse saved = WebRequest::Get(server.Url("/ok")).SaveTo(target).Perform();
  EXPECT_TRUE(saved.ok());
  EXPECT_EQ(saved.file, target);
  EXPECT_EQ(FileUtil::ReadAll(target), body);
}

class Owner : public Component {};

TEST_F(WebRequestTest, ClientDeliversOnTheMainThreadAndNotToDeadOwners) {
  server.Serve("/f", {"hello"});
  auto* alive = GameObject::Create("Alive")->AddComponent<Owner>();
  auto* doomed = GameObject::Create("Doomed")->AddComponent<Owner>();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::string> heard;
  bool offMain = false;
  auto record = [&](std::string tag) {
    return [&, tag](const WebResponse& r) {
      offMain = offMain || std::this_thread::get_id() != mainThread;
      heard.push_back(tag + ":" + r.body);
    };
  };
  auto& client = WebClient::Current();
  auto a = client.Send(WebRequest::Get(server.Url("/f")), alive->SelfRef<Component>(), record("alive"));
  auto d = client.Send(WebRequest::Get(server.Url("/f")), doomed->SelfRef<Component>(), record("doomed"));
  GameObject::DestroyImmediate(doomed->gameObject());

  // Finished on the pool by now, but nothing is handed over before the engine steps.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(client.InFlight(), 2u);
  ASSERT_TRUE(StepUntil([&] { return a->done() && d->done(); }));
  EXPECT_EQ(heard, std::vector<std::string>{"alive:hello"});
  EXPECT_FALSE(offMain);
}

Routine FetchInRoutine(std::string url, std::string* out) {
  auto op = WebClient::Current().Send(WebRequest::Get(url));
  co_await WaitForWebRequest(op);
  *out = op->response().ok() ? op->response().body : "failed: " + op->response().error;
}

TEST_F(WebRequestTest, RoutinesAwaitRequests) {
  server.Serve("/f", {"routine body"});
  auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
  std::string got;
  owner->StartCoroutine(FetchInRoutine(server.Url("/f"), &got));
  EXPECT_TRUE(got.empty());
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, "routine body");
}

}  // namespace
