#pragma once
// The content server: a folder (pack-server's tree) served read-only over
// HTTP GET and HEAD, with byte ranges (so an interrupted download resumes),
// an ETag per file version (If-None-Match answers 304) and the content type
// from the file's extension. Paths never leave the folder.
#include <filesystem>
#include <string>

#include "server/HttpEndpoint.h"

namespace tempodash::server {

class StaticServer : public HttpEndpoint {
 public:
  explicit StaticServer(std::filesystem::path root);

  static std::string ContentType(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
};

}  // namespace tempodash::server
