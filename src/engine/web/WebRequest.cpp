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
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
  bool loaded = false;

  void Load() {
    SharedLibrary lib;
    loaded = lib.Open("libcurl.so.4") && lib.Find(global_init, "curl_global_init") &&
             lib.Find(easy_init, "curl_easy_init") && lib.Find(easy_setopt, "curl_easy_setopt") &&
             lib.Find(easy_getinfo, "curl_easy_getinfo") && lib.Find(easy_perform, "curl_easy_perform") &&
             lib.Find(easy_cleanup, "curl_easy_cleanup") && lib.Find(easy_escape, "curl_easy_escape") &&
             lib.Find(easy_strerror, "curl_easy_strerror") && lib.Find(free, "curl_free");
    if (!loaded) Log::Error("web: cannot load libcurl: " + lib.error());
    if (loaded) global_init(CURL_GLOBAL_DEFAULT);
  }
};

CurlLib& Curl() {
  static CurlLib lib;
  static std::once_flag once;
  std::call_once(once, [] { lib.Load(); });
  return lib;
}

// State shared with libcurl's callbacks during one Perform.
struct Transfer {
  const WebRequest::Stream* stream = nullptr;
  CURL* curl = nullptr;
  WebResponse* response = nullptr;
  bool headersDelivered = false;
  bool abortedByCaller = false;
  bool stalled = false;
  int stallMs = 0;
  curl_off_t lastBytes = -1;
  Clock::time_point lastChange = Clock::now();

  bool DeliverHeaders() {
    if (headersDelivered) return true;
    headersDelivered = true;
    long code = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response->status = code;
    curl_off_t len = -1;
    Curl().easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
    response->contentLength = len;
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
    t->response->headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (!t->DeliverHeaders()) return 0;
  if (t->stream && t->stream->onData) {
    if (!t->stream->onData(std::string_view(data, n))) {
      t->abortedByCaller = true;
      return 0;
    }
  } else {
    t->response->body.append(data, n);
  }
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->stream && t->stream->cancel && t->stream->cancel->load()) {
    t->abortedByCaller = true;
    return 1;
  }
  auto now = Clock::now();
  if (dlnow != t->lastBytes) {
    t->lastBytes = dlnow;
    t->lastChange = now;
  } else if (t->stallMs > 0 && now - t->lastChange > std::chrono::milliseconds(t->stallMs)) {
    t->stalled = true;
    return 1;
  }
  return 0;
}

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
  rangeFrom_ = std::max<int64_t>(0, offset);
  return *this;
}
WebRequest& WebRequest::SetTimeout(int ms) {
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
WebRequest& WebRequest::SaveTo(std::filesystem::path file) {
  saveTo_ = std::move(file);
  return *this;
}

bool WebRequest::IsAllowedUrl(std::string_view url) {
  std::string lower = Lower(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

std::string WebRequest::ForLog(std::string_view url) {
  auto cut = url.find_first_of("?#");
  std::string_view head = url.substr(0, cut);
  auto scheme = head.find("://");
  if (scheme == std::string_view::npos) return std::string(head);
  auto hostStart = scheme + 3;
  auto pathStart = head.find('/', hostStart);
  std::string_view authority = head.substr(hostStart, pathStart == std::string_view::npos ? head.npos : pathStart - hostStart);
  if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string out(head.substr(0, hostStart));
  out += authority;
  if (pathStart != std::string_view::npos) out += head.substr(pathStart);
  return out;
}

WebResponse WebRequest::Perform(const Stream* stream) const {
  if (!saveTo_.empty() && method_ != WebMethod::Head) return PerformToFile(stream);
  WebResponse response;
  if (!IsAllowedUrl(url_)) {
    response.networkError = true;
    response.error = "only http and https addresses are allowed";
    return response;
  }
  CURL* curl = Curl().loaded ? Curl().easy_init() : nullptr;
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
  char errorText[CURL_ERROR_SIZE] = {0};
  std::string range = rangeFrom_ > 0 ? std::to_string(rangeFrom_) + "-" : std::string();
  std::string postBody;

  Curl().easy_setopt(curl, CURLOPT_URL, url_.c_str());
  Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  Curl().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  Curl().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeader);
  Curl().easy_setopt(curl, CURLOPT_HEADERDATA, &t);
  Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  Curl().easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  Curl().easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Bodies are stored byte for byte as served: no transfer decoding.
  Curl().easy_setopt(curl, CURLOPT_HTTP_CONTENT_DECODING, 0L);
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
  if (code == CURLE_OK) t.DeliverHeaders();  // answers without a body (HEAD, empty files)
  if (!t.headersDelivered) {
    long status = 0;
    Curl().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
  }
  Curl().easy_cleanup(curl);

  response.done = !t.abortedByCaller;
  if (t.abortedByCaller) {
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
    response.error = "HTTP " + std::to_string(response.status);
  }
  return response;
}

WebResponse WebRequest::PerformToFile(const Stream* stream) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path temp = saveTo_;
  temp += ".temp";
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
  inner.onData = [&](std::string_view bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      writeFailed = true;
      return false;
    }
    return !stream || !stream->onData || stream->onData(bytes);
  };
  WebRequest plain = *this;
  plain.saveTo_.clear();
  WebResponse r = plain.Perform(&inner);
  out.close();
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
  fs::remove(temp, ec);
  return r;
}

}  // namespace engine
