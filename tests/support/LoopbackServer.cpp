/*
 * Plays scripted files over HTTP from a thread of its own, so that a test can watch how a client
 * copes with a bad network. The GET handler looks the path up, records the request and copies the
 * file under the mutex, then builds its answer from the copy without the lock. Errors and
 * redirects are answered at once, while bodies flow through a callback that decides piece by piece
 * whether to send, wait or drop. A shared stop flag cuts the waits short at shutdown.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace tempodash::test {

namespace {
// "bytes=N-" -> N; -1 when absent or in another form.
long RangeStart(const std::string& header) {
  const std::string prefix = "bytes=";
  if (header.rfind(prefix, 0) != 0) return -1;
  try {
    // stol stops at the first character after the number, so "bytes=100-" gives 100 and an end
    // after the dash is ignored; no digits at all throws.
    return std::stol(header.substr(prefix.size()));
  } catch (...) {
    return -1;
  }
}
}  // namespace

ServedFile Stalling(std::string body, long after, int ms, int times) {
  ServedFile f{std::move(body)};
  f.stallAfter = after;
  f.stallMs = ms;
  f.misbehaveTimes = times;
  return f;
}

std::string PatternBytes(size_t n, unsigned seed) {
  std::string out(n, '\0');
  unsigned x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<char>((x >> 16) & 0xff);
  }
  return out;
}

LoopbackServer::LoopbackServer()
    : server_(std::make_unique<httplib::Server>()), stopping_(std::make_shared<std::atomic<bool>>(false)) {
  // Enough threads to answer every downloader worker at once, whatever the
  // machine's core count (the library's default follows it).
  server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
  // Clients keep connections open for reuse; stopping waits for idle ones to
  // time out, so keep that short.
  server_->set_keep_alive_timeout(1);
  server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    ServedFile file;
    bool misbehave = false;
    bool head = req.method == "HEAD";
    std::string range = req.get_header_value("Range");
    {
      std::lock_guard lock(mutex_);
      auto it = files_.find(req.path);
      if (it == files_.end()) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
      }
      Stats& s = stats_[req.path];
      if (head) {
        ++s.heads;
      } else {
        ++s.gets;
        s.ranges.push_back(range);
        s.times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
        s.mostAtOnce = std::max(s.mostAtOnce, ++s.atOnce);
      }
      ServedFile& stored = it->second;
      // Zero means the file has recovered, and a negative count never runs out. With 2, the first
      // two GETs misbehave and the third is healthy; a HEAD sees the current state without using
      // up a turn.
      misbehave = stored.misbehaveTimes != 0;
      if (!head && stored.misbehaveTimes > 0) --stored.misbehaveTimes;
      file = stored;
    }
    // Every GET counted above ends through here, whatever its answer.
    const std::string path = req.path;
    // Shared by every copy of the callback, so atOnce falls once per GET however often it is
    // called.
    auto ended = std::make_shared<bool>(false);
    auto end = [this, path, head, ended](bool) {
      if (head || *ended) return;
      *ended = true;
      Ended(path);
    };
    // The library would cut ranges by itself; this server decides.
    const_cast<httplib::Request&>(req).ranges.clear();
    long total = static_cast<long>(file.body.size());
    long start = RangeStart(range);
    if (head && file.refuseHead) {
      res.status = 405;
      return;
    }
    if (misbehave && !file.redirectTo.empty()) {
      res.set_redirect(file.redirectTo);
      end(true);
      return;
    }
    if (misbehave && file.status != 200) {
      res.status = file.status;
      res.set_content(file.errorBody, file.contentType);
      end(true);
      return;
    }
    std::string payload = file.body;
    res.status = 200;
    if (start > 0 && misbehave && file.refuseRange) {
      res.status = 416;
      if (file.rangeOn416) res.set_header("Content-Range", "bytes */" + std::to_string(total));
      end(true);
      return;
    }
    // An offset of 0 counts as no range and gets the whole file with 200. A healthy answer honours
    // ranges even when honourRange is false.
    if (start > 0 && (file.honourRange || !misbehave)) {
      if (start >= total) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(total));
        end(true);
        return;
      }
      payload = file.body.substr(static_cast<size_t>(start));
      res.status = 206;
      res.set_header("Content-Range",
                     "bytes " + std::to_string(start) + "-" + std::to_string(total - 1) + "/" + std::to_string(total));
    }
    long first = res.status == 206 ? start : 0;  // where the payload sits in the file
    // flipByteAt counts from the start of the file: with 150 and a range from 100 the payload's
    // byte 50 is inverted, while a range from 200 is left intact.
    if (misbehave && file.flipByteAt >= first && file.flipByteAt < first + static_cast<long>(payload.size()))
      payload[static_cast<size_t>(file.flipByteAt - first)] ^= static_cast<char>(0xff);
    long length = static_cast<long>(payload.size());
    long announced = (misbehave && file.claimedLength >= 0) ? file.claimedLength : length;
    // Unlike flipByteAt, these count from the start of this answer: dropAfter 50 on a range from
    // 100 stops before file byte 150.
    long dropAt = misbehave ? file.dropAfter : -1;
    long stallAt = misbehave ? file.stallAfter : -1;
    int dripMs = misbehave ? file.dripMs : 0;
    auto stopping = stopping_;
    int stallMs = file.stallMs;
    auto data = std::make_shared<std::string>(std::move(payload));
    auto stalled = std::make_shared<bool>(false);
    auto wait = [stopping](int ms) {
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
      while (std::chrono::steady_clock::now() < until && !*stopping)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // Bytes from `offset` that may go now; 0 to drop the connection there.
    auto next = [=](size_t offset, size_t want, long limit) -> size_t {
      long at = static_cast<long>(offset);
      // The limit set further down first ends the sending at stallAt, so the offset lands exactly
      // there; the pause then happens once. With stallAfter 100 and 300 bytes, 100 go, the answer
      // waits, then 200 go.
      if (stallAt >= 0 && at >= stallAt && !*stalled) {
        *stalled = true;
        wait(stallMs);
      }
      if (dropAt >= 0) limit = std::min(limit, dropAt);
      if (stallAt >= 0 && !*stalled) limit = std::min(limit, stallAt);
      if (at >= limit || *stopping) return 0;
      if (dripMs > 0) {
        wait(dripMs);
        return 1;
      }
      return std::min<size_t>({want, static_cast<size_t>(limit - at), 4096});
    };
    if (file.chunked) {
      res.set_chunked_content_provider(
          file.contentType,
          [=](size_t offset, httplib::DataSink& sink) {
            long size = static_cast<long>(data->size());
            // The closing chunk is sent only if no drop was due inside the body; otherwise next
            // returns 0 at dropAt and the transfer breaks off.
            if (static_cast<long>(offset) >= size && (dropAt < 0 || dropAt >= size)) {
              sink.done();
              return true;
            }
            size_t n = next(offset, 4096, size);
            return n > 0 && sink.write(data->data() + offset, n);
          },
          end);
      return;
    }
    res.set_content_provider(
        static_cast<size_t>(announced), file.contentType,
        [=](size_t offset, size_t want, httplib::DataSink& sink) {
          // A claim longer than the payload runs out of bytes and fails the answer; a shorter one
          // cuts the payload at the claim.
          size_t n = next(offset, want, std::min<long>(static_cast<long>(data->size()), announced));
          return n > 0 && sink.write(data->data() + offset, n);
        },
        end);
  });
  // Answers a form POST with the body it received.
  server_->Post("/echo",
                [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind");
  // The port is already bound here; the loop below holds the constructor until the server runs, so
  // a test can connect at once.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  *stopping_ = true;
  // The flag is raised first so that stalled answers give up; the join keeps the members alive
  // until no handler uses them.
  server_->stop();
  thread_.join();
}

void LoopbackServer::Serve(const std::string& path, ServedFile file) {
  std::lock_guard lock(mutex_);
  // Replaces the file but keeps the path's counters; an answer already under way goes on with its
  // own copy.
  files_[path] = std::move(file);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::Gets(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find(path);
  // A path that got 404 also reads as 0, since requests are counted only after the file is found.
  return it == stats_.end() ? 0 : it->second.gets;
}

int LoopbackServer::Heads(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find(path);
  return it == stats_.end() ? 0 : it->second.heads;
}

void LoopbackServer::Ended(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Takes the mutex itself, so the handler must have left its locked block before calling this.
  --stats_[path].atOnce;
}

std::vector<double> LoopbackServer::GetTimes(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find(path);
  return it == stats_.end() ? std::vector<double>{} : it->second.times;
}

int LoopbackServer::MostAtOnce(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find(path);
  return it == stats_.end() ? 0 : it->second.mostAtOnce;
}

std::vector<std::string> LoopbackServer::Ranges(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = stats_.find(path);
  return it == stats_.end() ? std::vector<std::string>{} : it->second.ranges;
}

}  // namespace tempodash::test
