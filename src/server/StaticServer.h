#pragma once
// The content server: a folder (pack-server's tree) served read-only over
// HTTP GET and HEAD, with byte ranges (so an interrupted download resumes),
// an ETag per file version (If-None-Match answers 304) and the content type
// from the file's extension. Paths never leave the folder.
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace tempodash::server {

class StaticServer {
 public:
  explicit StaticServer(std::filesystem::path root);
  ~StaticServer();
  StaticServer(const StaticServer&) = delete;
  StaticServer& operator=(const StaticServer&) = delete;

  // Binds to host:port (0: any free port) and returns the port, or -1.
  int Bind(const std::string& host, int port);
  void Listen();
  void Stop();

  static std::string ContentType(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
  std::unique_ptr<httplib::Server> http_;
  int listenFd_ = -1;
};

}  // namespace tempodash::server
