#pragma once
// One web request on libcurl: GET (optionally from a byte offset to the end),
// HEAD or a url-encoded form POST, with time-outs. Perform() runs it to the
// end on the calling thread, so worker threads (the web client's pool, the
// game's downloader) call it; the main thread never blocks on the network.
//
//   auto r = WebRequest::Get(url).SetRange(1000).SetStallTimeout(2000).Perform();
//   if (r.ok()) ...
//
// Only http and https URLs are accepted (redirects included). URLs are logged
// through ForLog, which drops the query, fragment and any user information.
//
// Every answer has a size limit: a body held in memory stops at kMaxMemoryBody
// unless the caller sets its own with SetMaxBody; a streamed or saved body has
// none unless one is set. Going past it fails the request with a clear error.
// Requests to one host share their connections (one cache for the process), so
// a run of small files does not pay a new connection each.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WebMethod { Get, Head, Post };

struct WebResponse {
  long status = 0;  // HTTP status, 0 when no answer arrived
  // Header names in lower case, in the order received (final answer only).
  std::vector<std::pair<std::string, std::string>> headers;
  int64_t contentLength = -1;  // -1 when the answer carries none
  std::string body;  // empty when streamed or saved to a file
  std::filesystem::path file;  // the finished file when the request saved to one
  std::string error;  // empty on success; the transport or HTTP failure
  bool networkError = false;  // the transfer itself failed (refused, time-out, drop)
  bool done = false;  // the request ran to its end (not cancelled)

  bool httpError() const { return status >= 400; }
  bool ok() const { return done && !networkError && status >= 200 && status < 300; }
  // Value of the first header with that (case-insensitive) name, or "".
  std::string Header(std::string_view name) const;
};

class WebRequest {
 public:
  // Streaming hooks for Perform. onHeaders runs once the answer's headers are
  // in (status, contentLength and headers filled), before the first body byte;
  // returning false aborts. onData receives each body block; returning false
  // aborts. Either may be empty. `cancel` (optional) aborts the transfer when set.
  struct Stream {
    std::function<bool(const WebResponse&)> onHeaders;
    std::function<bool(std::string_view)> onData;
    const std::atomic<bool>* cancel = nullptr;
    // Polled while the transfer runs (also while no byte arrives); true aborts.
    std::function<bool()> cancelled;
  };

  static constexpr int64_t kMaxMemoryBody = 4 * 1024 * 1024;

  static WebRequest Get(std::string url);
  static WebRequest Head(std::string url);
  static WebRequest PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields);

  // Ask for the bytes from `offset` to the end (offset > 0).
  WebRequest& SetRange(int64_t offset);
  // Whole request, connection to last byte; 0 means no limit.
  WebRequest& SetTimeout(int ms);
  WebRequest& SetConnectTimeout(int ms);
  // Fail when no byte arrives for this long (before the answer or within the body); 0 = off.
  WebRequest& SetStallTimeout(int ms);
  // Fail when fewer than `bytesPerSecond` arrive on average over any `windowMs`
  // (a drip that never stalls outright); 0 = off.
  WebRequest& SetMinRate(int64_t bytesPerSecond, int windowMs);
  // The most body bytes this answer may have; 0 = the default above.
  WebRequest& SetMaxBody(int64_t bytes);
  // Save the body to `file`: written beside it with a ".temp" suffix and
  // renamed over `file` only when the whole answer arrived with a success status.
  WebRequest& SaveTo(std::filesystem::path file);

  const std::string& url() const { return url_; }
  WebMethod method() const { return method_; }
  int64_t rangeFrom() const { return rangeFrom_; }

  // Runs the request on this thread. Never throws.
  WebResponse Perform(const Stream* stream = nullptr) const;

  static bool IsAllowedUrl(std::string_view url);
  // scheme://host/path without user information, query or fragment.
  static std::string ForLog(std::string_view url);

 private:
  WebRequest(WebMethod method, std::string url) : method_(method), url_(std::move(url)) {}
  WebResponse PerformToFile(const Stream* stream) const;

  WebMethod method_;
  std::string url_;
  std::vector<std::pair<std::string, std::string>> form_;
  int64_t rangeFrom_ = 0;
  int timeoutMs_ = 0;
  int connectTimeoutMs_ = 0;
  int stallTimeoutMs_ = 0;
  int64_t minRate_ = 0;
  int minRateWindowMs_ = 0;
  int64_t maxBody_ = 0;
  std::filesystem::path saveTo_;
};

}  // namespace engine
