#pragma once
// One HTTP listener of tempodash-server (the user server, the content
// server): binds, serves until stopped, and sets the socket up for many
// players at once. httplib listens with a queue of five pending connections,
// which a burst of players overflows (their first request stalls or fails),
// so after the bind it listens again with the system's longest queue; and it
// answers without Nagle's delay (an answer is written as head then body, and
// the body would wait for the client's delayed acknowledgement).
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace tempodash::server {

class HttpEndpoint {
 public:
  HttpEndpoint();
  virtual ~HttpEndpoint();
  HttpEndpoint(const HttpEndpoint&) = delete;
  HttpEndpoint& operator=(const HttpEndpoint&) = delete;

  // Binds to host:port (0: any free port) and returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); blocks.
  void Listen();
  void Stop();

 protected:
  httplib::Server& http() { return *http_; }

 private:
  std::unique_ptr<httplib::Server> http_;
  int listenFd_ = -1;
};

}  // namespace tempodash::server
