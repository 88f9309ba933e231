/*
 * Carries out web requests synchronously on the calling thread through a libcurl loaded at run
 * time. Perform sets up the thread's reused handle and a Transfer on its stack, and libcurl then
 * calls OnHeader, OnBody and OnProgress with that Transfer. These callbacks stop a transfer by
 * their return value and leave a flag in it, from which Perform afterwards picks the error text.
 * Saving to a file wraps the same path: PerformToFile runs a copy of the request whose data
 * callback writes to a temporary file. Threads share the loaded functions and one connection and
 * name cache.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <mutex>

#include "engine/util/Log.h"
#include "engine/util/SharedLibrary.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::string Lower(std::string_view s) {
  std::string out(s);
  // Goes through unsigned char because tolower is undefined for negative values, which bytes above
  // 127 can be where char is signed.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// libcurl, and the many libraries it brings, is loaded with the first request:
// a run that never goes online never loads it. Safe from any thread.
struct CurlLib {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_escape) easy_escape = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_free) free = nullptr;
  decltype(&::curl_easy_reset) easy_reset = nullptr;
  decltype(&::curl_share_init) share_init = nullptr;
  decltype(&::curl_share_setopt) share_setopt = nullptr;
  bool loaded = false;

  void Load() {
    SharedLibrary lib;
    // The chain stops at the first missing function, so `loaded` means that each pointer is set.
    // Code must check it before calling through them. The local SharedLibrary does not close the
    // library when it goes out of scope, so the pointers stay valid.
    loaded = lib.Open("libcurl.so.4") && lib.Find(global_init, "curl_global_init") &&
             lib.Find(easy_init, "curl_easy_init") && lib.Find(easy_setopt, "curl_easy_setopt") &&
             lib.Find(easy_getinfo, "curl_easy_getinfo") && lib.Find(easy_perform, "curl_easy_perform") &&
             lib.Find(easy_cleanup, "curl_easy_cleanup") && lib.Find(easy_escape, "curl_easy_escape") &&
             lib.Find(easy_strerror, "curl_easy_strerror") && lib.Find(free, "curl_free") &&
             lib.Find(easy_reset, "curl_easy_reset") && lib.Find(share_init, "curl_share_init") &&
             lib.Find(share_setopt, "curl_share_setopt");
    if (!loaded) Log::Error("web: cannot load libcurl: " + lib.error());
    if (loaded) global_init(CURL_GLOBAL_DEFAULT);
  }
};

CurlLib& Curl() {
  static CurlLib lib;
  static std::once_flag once;
  // Other threads wait here until the load and curl_global_init have finished. A failed load is
  // not tried again; later requests then get a null handle and report an error.
  std::call_once(once, [] { lib.Load(); });
  return lib;
}

// libcurl reads from the socket in blocks of this size; its 16 KB default
// costs several times the system calls on a fast link.
constexpr long kReceiveBuffer = 256 * 1024;
constexpr long kKeptConnections = 100;

// One connection and name cache for every request of the process, so that
// requests to one host (the content server above all) reuse open connections
// instead of paying a new one each. Never freed: requests may run until exit.
class SharedConnections {
 public:
  static CURLSH* Handle() {
    static SharedConnections* shared = new SharedConnections();
    return shared->share_;
  }

 private:
  SharedConnections() : share_(Curl().loaded ? Curl().share_init() : nullptr) {
    if (!share_) return;
    Curl().share_setopt(share_, CURLSHOPT_LOCKFUNC, &Lock);
    Curl().share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &Unlock);
    Curl().share_setopt(share_, CURLSHOPT_USERDATA, this);
    Curl().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    Curl().share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  }
  static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    // The access kind is ignored, so readers exclude each other too. Each kind of data has its own
    // mutex, which lets a name lookup and a connection lookup proceed side by side.
    static_cast<SharedConnections*>(user)->locks_[Slot(data)].lock();
  }
  static void Unlock(CURL*, curl_lock_data data, void* user) {
    static_cast<SharedConnections*>(user)->locks_[Slot(data)].unlock();
  }
  static size_t Slot(curl_lock_data data) { return static_cast<size_t>(data) % kLocks; }

  static constexpr size_t kLocks = CURL_LOCK_DATA_LAST;
  CURLSH* share_;
  std::mutex locks_[kLocks];
};

// One libcurl handle per thread, reset before each request: its receive
// buffer and state are made once, not for every file of a batch.
class ThreadHandle {
 public:
  static CURL* Get() {
    thread_local ThreadHandle handle;
    // A reset clears the options but keeps open connections, so Perform has to set each option
    // again. A stream callback must not start another Perform on the same thread, since this would
    // reset the handle in use.
    if (handle.curl_) Curl().easy_reset(handle.curl_);
    return handle.curl_;
  }
  ~ThreadHandle() {
    if (curl_) Curl().easy_cleanup(curl_);
  }

 private:
  ThreadHandle() : curl_(Curl().loaded ? Curl().easy_init() : nullptr) {}
  CURL* curl_;
};

// State shared with libcurl's callbacks during one Perform.
struct Transfer {
  const WebRequest::Stream* stream = nullptr;
  CURL* curl = nullptr;
  WebResponse* response = nullptr;
  bool headersDelivered = false;
  bool abortedByCaller = false;
  bool stalled = false;
  bool tooSlow = false;
  bool tooLarge = false;
  int stallMs = 0;
  int64_t maxBody = 0;  // 0: no limit
  int64_t received = 0;
  int64_t minRate = 0;
  int minRateWindowMs = 0;
  // No real count is -1, so the first progress call registers as a change and starts the stall
  // clock even when nothing has been received.
  curl_off_t lastBytes = -1;
  Clock::time_point lastChange = Clock::now();
  // The rate window opens when the Transfer is created, so time spent on name lookup and
  // connecting counts towards the first window.
  Clock::time_point windowStart = Clock::now();
  curl_off_t windowBytes = 0;

  // With a data callback the body goes to that callback and response.body stays empty.
  bool InMemory() const { return !stream || !stream->onData; }
  bool Cancelled() const {
    // Cancelling is polled from OnBody and OnProgress, so a request ends at the next callback
    // rather than at once. Either source is enough.
    return stream && ((stream->cancel && stream->cancel->load()) || (stream->cancelled && stream->cancelled()));
  }

  // Fills in the status and length and asks the caller's onHeaders whether to go on. It runs at
  // the first body bytes, when redirects have been followed and the status is that of the final
  // answer, or after the transfer if there was no body. The flag keeps onHeaders from being called
  // twice.
  bool DeliverHeaders() {
    if (headersDelivered) return true;
    headersDelivered = true;
    long code = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response->status = code;
    // Stays -1 when the server announces no length; the size check and the reserve below then do
    // nothing, and OnBody enforces the limit by counting.
    curl_off_t len = -1;
    Curl().easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
    response->contentLength = len;
    if (maxBody > 0 && len > maxBody) {
      tooLarge = true;
      return false;
    }
    // Comes after the limit check, so an announced length beyond the limit reserves no memory.
    if (InMemory() && len > 0) response->body.reserve(static_cast<size_t>(len));
    if (stream && stream->onHeaders && !stream->onHeaders(*response)) {
      abortedByCaller = true;
      return false;
    }
    return true;
  }
};

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    t->response->headers.clear();  // a redirect or an interim answer: keep only the last
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon, so a value may contain more of them, and trimming also removes
    // the line ending: "Content-Length: 12\r\n" becomes "content-length" and "12". Lines without a
    // colon, such as the blank one that ends the headers, are skipped.
    t->response->headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Returning anything but the byte count makes libcurl end the transfer with a write error; the
  // flags tell Perform the real cause.
  if (!t->DeliverHeaders()) return 0;
  if (t->Cancelled()) {
    t->abortedByCaller = true;
    return 0;
  }
  t->received += static_cast<int64_t>(n);
  // Checked before the bytes are passed on: with a limit of 1000 and 900 already received, a block
  // of 200 makes 1100 and is dropped whole.
  if (t->maxBody > 0 && t->received > t->maxBody) {
    t->tooLarge = true;
    return 0;
  }
  if (!t->InMemory()) {
    if (!t->stream->onData(std::string_view(data, n))) {
      t->abortedByCaller = true;
      return 0;
    }
  } else {
    t->response->body.append(data, n);
  }
  return n;
}

// libcurl calls this regularly even when no data arrives, so cancelling, the minimum rate and the
// stall timeout work on a silent connection. A result other than 0 aborts the transfer.
int OnProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->Cancelled()) {
    t->abortedByCaller = true;
    return 1;
  }
  auto now = Clock::now();
  if (t->minRate > 0 && now - t->windowStart >= std::chrono::milliseconds(t->minRateWindowMs)) {
    // Compares without dividing, both sides in bytes times milliseconds. At 1000 bytes/s over 5000
    // ms a window needs 5000 bytes: 4999 gives 4,999,000 < 5,000,000 and fails. A window that
    // passes is followed by a fresh one, so an early burst cannot make up for a slow stretch
    // later.
    if ((dlnow - t->windowBytes) * 1000 < t->minRate * t->minRateWindowMs) {
      t->tooSlow = true;
      return 1;
    }
    t->windowStart = now;
    t->windowBytes = dlnow;
  }
  if (dlnow != t->lastBytes) {
    t->lastBytes = dlnow;
    // The byte count stands still while connecting as well, so a slow connection can also run into
    // the stall timeout.
    t->lastChange = now;
  } else if (t->stallMs > 0 && now - t->lastChange > std::chrono::milliseconds(t->stallMs)) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

// Builds a percent-encoded form body: the fields x = "a b" and y = "" give "x=a%20b&y=". The
// escaped strings belong to libcurl and have to be released with its own free function.
std::string EncodeForm(CURL* curl, const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (auto& [k, v] : fields) {
    if (!out.empty()) out += '&';
    char* ek = Curl().easy_escape(curl, k.c_str(), static_cast<int>(k.size()));
    char* ev = Curl().easy_escape(curl, v.c_str(), static_cast<int>(v.size()));
    out += ek ? ek : "";
    out += '=';
    out += ev ? ev : "";
    Curl().free(ek);
    Curl().free(ev);
  }
  return out;
}

}  // namespace

std::string WebResponse::Header(std::string_view name) const {
  // Only the requested name needs lowering, as OnHeader stores names in lower case. The first of
  // several equal headers wins, and a missing header looks the same as an empty one.
  std::string key = Lower(name);
  for (auto& [k, v] : headers)
    if (k == key) return v;
  return {};
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(WebMethod::Get, std::move(url)); }
WebRequest WebRequest::Head(std::string url) { return WebRequest(WebMethod::Head, std::move(url)); }
WebRequest WebRequest::PostForm(std::string url, std::vector<std::pair<std::string, std::string>> fields) {
  WebRequest r(WebMethod::Post, std::move(url));
  r.form_ = std::move(fields);
  return r;
}

WebRequest& WebRequest::SetRange(int64_t offset) {
  // Perform sends no range for 0, so a negative offset asks for the whole body.
  rangeFrom_ = std::max<int64_t>(0, offset);
  return *this;
}
WebRequest& WebRequest::SetTimeout(int ms) {
  // 0 means that Perform leaves the option unset, so the request has no overall time limit.
  timeoutMs_ = std::max(0, ms);
  return *this;
}
WebRequest& WebRequest::SetConnectTimeout(int ms) {
  connectTimeoutMs_ = std::max(0, ms);
  return *this;
}
WebRequest& WebRequest::SetStallTimeout(int ms) {
  stallTimeoutMs_ = std::max(0, ms);
  return *this;
}
WebRequest& WebRequest::SetMinRate(int64_t bytesPerSecond, int windowMs) {
  minRate_ = std::max<int64_t>(0, bytesPerSecond);
  // At least 1 ms, because a window of 0 would require 0 bytes and so switch the rate check off.
  minRateWindowMs_ = std::max(1, windowMs);
  return *this;
}
WebRequest& WebRequest::SetMaxBody(int64_t bytes) {
  maxBody_ = std::max<int64_t>(0, bytes);
  return *this;
}
WebRequest& WebRequest::SaveTo(std::filesystem::path file) {
  saveTo_ = std::move(file);
  return *this;
}

bool WebRequest::IsAllowedUrl(std::string_view url) {
  std::string lower = Lower(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// Shortens an address for the log: query and fragment go first, then any user name and password
// before the host, so "user:pw@host" becomes "host". The scheme and path stay. Text without "://"
// is returned after the first cut.
std::string WebRequest::ForLog(std::string_view url) {
  auto cut = url.find_first_of("?#");
  std::string_view head = url.substr(0, cut);
  auto scheme = head.find("://");
  if (scheme == std::string_view::npos) return std::string(head);
  auto hostStart = scheme + 3;
  auto pathStart = head.find('/', hostStart);
  std::string_view authority =
      head.substr(hostStart, pathStart == std::string_view::npos ? head.npos : pathStart - hostStart);
  // Takes the last '@', so a password that contains one is removed whole.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string out(head.substr(0, hostStart));
  out += authority;
  if (pathStart != std::string_view::npos) out += head.substr(pathStart);
  return out;
}

WebResponse WebRequest::Perform(const Stream* stream) const {
  // A HEAD request has no body to store, so it continues here even when a file is set.
  if (!saveTo_.empty() && method_ != WebMethod::Head) return PerformToFile(stream);
  WebResponse response;
  if (!IsAllowedUrl(url_)) {
    response.networkError = true;
    response.error = "only http and https addresses are allowed";
    return response;
  }
  CURL* curl = ThreadHandle::Get();
  if (!curl) {
    response.networkError = true;
    response.error = "cannot create a web request";
    return response;
  }
  Transfer t;
  t.stream = stream;
  t.curl = curl;
  t.response = &response;
  t.stallMs = stallTimeoutMs_;
  t.minRate = minRate_;
  t.minRateWindowMs = minRateWindowMs_;
  // An explicit limit wins; otherwise a body kept in memory gets kMaxMemoryBody and a streamed one
  // has no limit. HEAD keeps 0, since it may announce a length far beyond the limit without
  // sending those bytes. InMemory reads t.stream, which must be set by now.
  if (method_ != WebMethod::Head) t.maxBody = maxBody_ > 0 ? maxBody_ : (t.InMemory() ? kMaxMemoryBody : 0);
  char errorText[CURL_ERROR_SIZE] = {0};
  // An offset of 500 gives "500-", from byte 500 to the end.
  std::string range = rangeFrom_ > 0 ? std::to_string(rangeFrom_) + "-" : std::string();
  // libcurl does not copy the POSTFIELDS data, so this string must outlive easy_perform and is
  // declared outside the block that fills it.
  std::string postBody;

  Curl().easy_setopt(curl, CURLOPT_URL, url_.c_str());
  // Keeps libcurl from using signals for timeouts, which would be unsafe with requests on several
  // threads.
  Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same schemes as the first address, which IsAllowedUrl alone could
  // not ensure.
  Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  Curl().easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Progress reporting is off by default, and without this OnProgress would not be called.
  Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Bodies are stored byte for byte as served: no transfer decoding.
  Curl().easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  Curl().easy_setopt(curl, CURLOPT_BUFFERSIZE, kReceiveBuffer);
  if (CURLSH* share = SharedConnections::Handle()) Curl().easy_setopt(curl, CURLOPT_SHARE, share);
  // Up to this many idle connections stay open for reuse (libcurl keeps only
  // a handful by default, so twenty workers would keep opening new ones).
  Curl().easy_setopt(curl, CURLOPT_MAXCONNECTS, kKeptConnections);
  if (timeoutMs_ > 0) Curl().easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs_));
  if (connectTimeoutMs_ > 0) Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs_));
  if (!range.empty()) Curl().easy_setopt(curl, CURLOPT_RANGE, range.c_str());
  if (method_ == WebMethod::Head) Curl().easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (method_ == WebMethod::Post) {
    postBody = EncodeForm(curl, form_);
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.c_str());
    Curl().easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
  }

  CURLcode code = Curl().easy_perform(curl);
  // onHeaders may still refuse here; that sets abortedByCaller, which the checks below turn into
  // an error although libcurl succeeded.
  if (code == CURLE_OK) t.DeliverHeaders();  // answers without a body (HEAD, empty files)
  if (!t.headersDelivered) {
    // After an early failure the status is still read; it is 0 if no answer came.
    long status = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
  }

  // Only an abort by the caller leaves `done` false. The flags are tested before `code`, because a
  // callback that stops the transfer makes libcurl report just a general write or abort error.
  response.done = !t.abortedByCaller;
  if (t.tooLarge) {
    // The swap releases the memory, which clear() would keep as capacity.
    std::string().swap(response.body);
    response.networkError = true;
    response.error = "answer too large: more than " + std::to_string(t.maxBody) + " bytes";
  } else if (t.tooSlow) {
    response.networkError = true;
    response.error =
        "too slow: under " + std::to_string(minRate_) + " bytes/s over " + std::to_string(minRateWindowMs_) + " ms";
  } else if (t.abortedByCaller) {
    response.networkError = true;
    response.error = "request aborted";
  } else if (t.stalled) {
    response.networkError = true;
    response.error = "timed out: no data for " + std::to_string(stallTimeoutMs_) + " ms";
  } else if (code != CURLE_OK) {
    response.networkError = true;
    response.error = Curl().easy_strerror(code);
    if (errorText[0]) response.error += std::string(": ") + errorText;
  } else if (response.httpError()) {
    // An HTTP error status sets only the text, not networkError: the server did answer, and the
    // headers and body remain available.
    response.error = "HTTP " + std::to_string(response.status);
  }
  return response;
}

// Downloads next to the target and renames once the transfer has succeeded, so an existing file is
// not replaced by a partial one. The temporary name is the target's with ".temp" added, as in
// "a.bin.temp"; being in the same directory, it can be renamed without copying.
WebResponse WebRequest::PerformToFile(const Stream* stream) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path temp = saveTo_;
  temp += ".temp";
  // The error code is not checked here, because a missing directory makes opening the file below
  // fail.
  if (saveTo_.has_parent_path()) fs::create_directories(saveTo_.parent_path(), ec);
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  WebResponse failed;
  if (!out) {
    failed.error = "cannot write " + temp.filename().string();
    failed.networkError = true;
    return failed;
  }
  bool writeFailed = false;
  Stream inner;
  inner.cancel = stream ? stream->cancel : nullptr;
  inner.onHeaders = [stream](const WebResponse& r) { return !stream || !stream->onHeaders || stream->onHeaders(r); };
  // Having a data callback makes Perform stream, so r.body stays empty and the default memory
  // limit does not apply. The caller's own callback sees each block after it has been written.
  inner.onData = [&](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      writeFailed = true;
      return false;
    }
    return !stream || !stream->onData || stream->onData(bytes);
  };
  WebRequest plain = *this;
  // Without this the copy's Perform would come straight back here and recurse without end.
  plain.saveTo_.clear();
  WebResponse r = plain.Perform(&inner);
  // Closing flushes what is still buffered, so it must precede both the out.fail() test and the
  // rename.
  out.close();
  // A failed write stopped the transfer by returning false, which Perform reports as an abort; the
  // text is replaced with the real cause.
  if (writeFailed) {
    r.error = "cannot write " + temp.filename().string();
    r.networkError = true;
  }
  if (r.ok() && !out.fail()) {
    fs::rename(temp, saveTo_, ec);
    if (!ec) {
      r.file = saveTo_;
      return r;
    }
    r.networkError = true;
    r.error = "cannot store " + saveTo_.filename().string();
  }
  // Reached whenever the file was not stored, including on HTTP errors, so an error page does not
  // end up under the target name.
  fs::remove(temp, ec);
  return r;
}

}  // namespace engine
