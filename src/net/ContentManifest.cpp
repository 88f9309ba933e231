/*
 * Tells a download what size and digest its file must have. Expect sets the base address and list
 * digest and drops any list held for other values; the first Find below that address makes Load
 * fetch and check the list, and later calls read the copy in files_. mutex_ guards all of these
 * fields, as Expect and Find may run on different threads. Write and Read are the two directions
 * of one JSON form and touch no shared state.
 */
#include "net/ContentManifest.h"

#include <chrono>

#include "core/ContentServer.h"
#include "core/JsonText.h"
#include "core/MD5Utils.h"
#include "engine/util/Log.h"
#include "engine/web/WebRequest.h"

namespace tempodash {

namespace {
// After a failed fetch, downloads fail at once for this long instead of each
// asking again (their own retry delay brings them back).
constexpr int64_t kRefetchAfterMs = 1000;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string TrimSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}
}  // namespace

ContentManifest& ContentManifest::Instance() {
  static ContentManifest instance;
  return instance;
}

void ContentManifest::Expect(std::string baseUrl, std::string digest) {
  std::lock_guard lock(mutex_);
  baseUrl = TrimSlashes(std::move(baseUrl));
  // Compared after trimming, so a repeated call with the same values keeps the loaded list.
  if (baseUrl == baseUrl_ && digest == digest_) return;
  baseUrl_ = std::move(baseUrl);
  digest_ = std::move(digest);
  files_.reset();
  lastFailureMs_ = -1;
}

void ContentManifest::Forget() { Expect({}, {}); }

// Needs mutex_ held. The digest is taken over the raw body first, so text that fails it is not
// parsed.
bool ContentManifest::Load() {
  if (files_) return true;
  if (lastFailureMs_ >= 0 && NowMs() - lastFailureMs_ < kRefetchAfterMs) return false;
  auto r = engine::WebRequest::Get(baseUrl_ + ContentServer::kManifestPath)
               .SetConnectTimeout(5000)
               .SetTimeout(15000)
               .SetMaxBody(kMaxManifestBytes)
               .Perform();
  std::string problem;
  if (!r.ok()) problem = r.error.empty() ? "no answer" : r.error;
  else if (MD5Utils::GetMD5HashFromBytes(r.body) != digest_) problem = "its digest is not the version file's";
  else if (!(files_ = Read(r.body))) problem = "it is not a manifest";
  if (problem.empty()) return true;
  engine::Log::Warning("downloads: the content manifest cannot be used: " + problem);
  lastFailureMs_ = NowMs();
  return false;
}

ContentManifest::Lookup ContentManifest::Find(const std::string& url, Entry& entry) {
  // Held through the fetch too, so workers arriving together wait for one request and share its
  // result.
  std::lock_guard lock(mutex_);
  if (digest_.empty() || baseUrl_.empty()) return Lookup::NotCovered;
  // The slash keeps a base ending in "/a" from matching a URL under "/ab".
  const std::string prefix = baseUrl_ + "/";
  if (url.rfind(prefix, 0) != 0) return Lookup::NotCovered;
  std::string rest = url.substr(prefix.size());
  // Cut before unescaping, so an escaped question mark inside a name does not start a query.
  rest = rest.substr(0, rest.find_first_of("?#"));
  auto path = ContentServer::UnescapePath(rest);
  if (!path) return Lookup::NotCovered;
  if (!Load()) return Lookup::Unavailable;
  auto it = files_->find(*path);
  if (it == files_->end()) return Lookup::NotCovered;
  entry = it->second;
  return Lookup::Found;
}

std::string ContentManifest::Write(const std::map<std::string, Entry>& files) {
  Json list = Json::object();
  for (const auto& [path, e] : files) list[path] = Json{{"size", e.size}, {"md5", e.md5}};
  Json doc = Json::object();
  doc["files"] = std::move(list);
  return doc.dump(1) + "\n";
}

std::optional<std::map<std::string, ContentManifest::Entry>> ContentManifest::Read(const std::string& text) {
  try {
    Json doc = JsonText::Parse(text);
    if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_object()) return std::nullopt;
    std::map<std::string, Entry> files;
    for (auto& [path, value] : doc["files"].items()) {
      Entry e;
      e.size = value.at("size").get<int64_t>();
      e.md5 = value.at("md5").get<std::string>();
      // An MD5 in hex has 32 characters. One bad entry rejects the whole list, as does a missing
      // field, which throws.
      if (e.size < 0 || e.md5.size() != 32) return std::nullopt;
      files[path] = std::move(e);
    }
    return files;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tempodash
