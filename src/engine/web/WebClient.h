#pragma once
// The engine's web requests for behaviours: requests run on a small pool of
// worker threads and their results are handed back on the main thread, when
// the engine steps its late systems (or when Pump is called). A request tied
// to an owner delivers nothing once that owner is destroyed.
//
//   auto op = WebClient::Current().Send(WebRequest::Head(url).SetTimeout(10000),
//                                       SelfRef<Component>(),
//                                       [](const WebResponse& r) { ... });
//   // or, inside a routine:
//   auto op = WebClient::Current().Send(WebRequest::Get(url));
//   co_await WaitForWebRequest(op);
//   if (op->response().ok()) ...
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/web/WebRequest.h"

namespace engine {

// One request in flight. `done` and `response` change only on the main thread.
class WebOperation {
 public:
  bool done() const { return done_; }
  const WebResponse& response() const { return response_; }
  // Stops the transfer and drops its result (main thread).
  void Abort() { cancel_ = true; }
  bool aborted() const { return cancel_.load(); }

 private:
  friend class WebClient;
  WebRequest request_ = WebRequest::Get("");
  std::function<void(const WebResponse&)> callback_;
  Ref<Component> owner_;
  bool hasOwner_ = false;
  bool done_ = false;
  std::atomic<bool> cancel_{false};
  WebResponse response_;
};

class WebClient : public EngineSystem {
 public:
  static constexpr int kWorkers = 4;

  WebClient();
  ~WebClient() override;

  // The running engine's client (added on first use).
  static WebClient& Current();

  std::shared_ptr<WebOperation> Send(WebRequest request, std::function<void(const WebResponse&)> callback = {});
  // As Send, but nothing is delivered once `owner` is gone.
  std::shared_ptr<WebOperation> Send(WebRequest request, Ref<Component> owner,
                                     std::function<void(const WebResponse&)> callback);

  // Hands finished requests to their callbacks (main thread).
  void Pump();
  void LateFrame() override { Pump(); }
  size_t InFlight() const;

 private:
  void WorkerLoop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<WebOperation>> queue_;
  std::vector<std::pair<std::shared_ptr<WebOperation>, WebResponse>> finished_;
  std::vector<std::shared_ptr<WebOperation>> running_;
  std::vector<std::thread> workers_;
  size_t inFlight_ = 0;
  bool stopping_ = false;
};

// Resumes the routine once `op` has been delivered (or aborted).
WaitCondition WaitForWebRequest(std::shared_ptr<WebOperation> op);

}  // namespace engine
