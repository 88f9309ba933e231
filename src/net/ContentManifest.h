#pragma once
// The content server's list of what it serves: the size and MD5 of every file,
// published beside the version file, whose "manifestmd5" vouches for it. Once
// start-up has read the version file, every download from the content server
// that its caller gave no size or digest for is checked against this list, so
// an error page served as a file, a length off by one or a flipped byte never
// passes for the real file. A server without a manifest is trusted as before.
//
// The list is fetched on first need by a download worker (never the main
// thread) and kept for the process; Expect with another digest drops it.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tempodash {

class ContentManifest {
 public:
  struct Entry {
    int64_t size = 0;
    std::string md5;
  };
  enum class Lookup { NotCovered, Found, Unavailable };

  static ContentManifest& Instance();

  // Main thread, once the version file is read. An empty digest: the server
  // has no manifest and nothing is checked.
  void Expect(std::string baseUrl, std::string digest);
  void Forget();

  // Any thread; may fetch the manifest (blocking). NotCovered: the URL is not
  // below the content server or the server has no manifest. Unavailable: the
  // manifest cannot be had just now (the download should fail and retry).
  // Found fills `entry`; a file the manifest does not list reads as NotCovered.
  Lookup Find(const std::string& url, Entry& entry);

  // The manifest's text for these files (path under the base URL -> entry).
  static std::string Write(const std::map<std::string, Entry>& files);
  // Parses that text; empty on a malformed manifest.
  static std::optional<std::map<std::string, Entry>> Read(const std::string& text);

  static constexpr int64_t kMaxManifestBytes = 4 * 1024 * 1024;

 private:
  bool Load();

  std::mutex mutex_;
  std::string baseUrl_;
  std::string digest_;
  std::optional<std::map<std::string, Entry>> files_;
  int64_t lastFailureMs_ = -1;
};

}  // namespace tempodash
