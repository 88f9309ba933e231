/*
 * Performs web requests on worker threads and delivers the results on whichever thread calls Pump.
 * Send queues an operation, a worker moves it through the running list to the finished list, and
 * Pump marks it done and runs its callback. One mutex guards the lists and the counter; it is not
 * held during a request or a callback.
 */
#include "engine/web/WebClient.h"

#include "engine/util/Log.h"

namespace engine {

WebClient::WebClient() {
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // Queued and running operations are flagged before the join, since a worker inside Perform is
    // given the cancel flag, not stopping_.
    for (auto& op : queue_) op->cancel_ = true;
    for (auto& op : running_) op->cancel_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

WebClient& WebClient::Current() { return Engine::Instance()->System<WebClient>(); }

std::shared_ptr<WebOperation> WebClient::Send(WebRequest request, std::function<void(const WebResponse&)> callback) {
  return Send(std::move(request), Ref<Component>(), std::move(callback));
}

std::shared_ptr<WebOperation> WebClient::Send(WebRequest request, Ref<Component> owner,
                                              std::function<void(const WebResponse&)> callback) {
  auto op = std::make_shared<WebOperation>();
  op->request_ = std::move(request);
  op->callback_ = std::move(callback);
  // Kept apart from the reference so that Pump can tell a request without an owner from one whose
  // owner has died.
  op->hasOwner_ = owner.RawPointer() != nullptr;
  op->owner_ = owner;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(op);
    ++inFlight_;
  }
  wake_.notify_one();
  return op;
}

void WebClient::WorkerLoop() {
  for (;;) {
    std::shared_ptr<WebOperation> op;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      op = queue_.front();
      queue_.pop_front();
      running_.push_back(op);
    }
    WebRequest::Stream stream;
    stream.cancel = &op->cancel_;
    WebResponse response;
    // A request cancelled while queued is not performed but still reaches the finished list, so
    // the in-flight count comes down.
    if (!op->cancel_) response = op->request_.Perform(&stream);
    std::lock_guard lock(mutex_);
    std::erase(running_, op);
    finished_.emplace_back(std::move(op), std::move(response));
  }
}

void WebClient::Pump() {
  std::vector<std::pair<std::shared_ptr<WebOperation>, WebResponse>> ready;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    // Swapped out under the lock, so callbacks run without it and can call Send without deadlock.
    ready.swap(finished_);
    inFlight_ -= ready.size();
  }
  for (auto& [op, response] : ready) {
    op->response_ = std::move(response);
    // Set before the checks below, so waiters end even when the callback is skipped.
    op->done_ = true;
    if (op->cancel_) continue;
    if (op->hasOwner_ && !op->owner_.Alive()) continue;
    if (!op->callback_) continue;
    try {
      op->callback_(op->response_);
    } catch (const std::exception& e) {
      Log::Error(std::string("a web request callback failed: ") + e.what());
    }
  }
}

size_t WebClient::InFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

WaitCondition WaitForWebRequest(std::shared_ptr<WebOperation> op) {
  return {[op] { return !op || op->done() || op->aborted(); }};
}

}  // namespace engine
