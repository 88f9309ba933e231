#pragma once
// A web server on 127.0.0.1 for network tests. Each path serves a file that
// can be made to misbehave the way real servers and networks do: ignore a
// byte range or refuse it (416), drop the connection mid-body, claim a wrong
// length or none (chunked), stall, drip a byte at a time, flip a byte, send a
// web page, redirect, refuse HEAD, or answer an error status. Misbehaviour can
// be limited to the first N answers so that a retry sees a healthy server.
// POST /echo answers the posted body.
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace tempodash::test {

struct ServedFile {
  std::string body;
  int status = 200;  // a non-200 status answers with a short error text instead
  bool honourRange = true;  // false: a ranged GET gets the whole file with 200
  long dropAfter = -1;  // close the connection after this many body bytes
  long claimedLength = -1;  // Content-Length announced by GET (and HEAD) instead of the true one
  long stallAfter = -1;  // pause after this many body bytes...
  int stallMs = 0;  // ...for this long
  bool refuseRange = false;  // a ranged GET gets 416...
  bool rangeOn416 = true;  // ...with "Content-Range: bytes */size", or without one
  bool chunked = false;  // no Content-Length: the body goes in chunks
  long flipByteAt = -1;  // this byte of the body is sent inverted
  int dripMs = 0;  // one body byte every dripMs
  std::string redirectTo = {};  // answer 302 with this path as the Location
  bool refuseHead = false;  // HEAD gets 405
  std::string contentType = "application/octet-stream";  // of the body (and of an error page)
  std::string errorBody = "error";  // the page sent with a non-200 status
  int misbehaveTimes = -1;  // the GETs affected by the settings above; -1 = all of them
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Serve(const std::string& path, ServedFile file);
  std::string Url(const std::string& path) const;
  int port() const { return port_; }

  int Gets(const std::string& path) const;
  int Heads(const std::string& path) const;
  // The Range header of every GET of `path` ("" when none), in order.
  std::vector<std::string> Ranges(const std::string& path) const;
  // Seconds since the server started at which each GET of `path` arrived.
  std::vector<double> GetTimes(const std::string& path) const;
  // The most GETs of `path` that were being answered at one time.
  int MostAtOnce(const std::string& path) const;

 private:
  struct Stats {
    int gets = 0;
    int heads = 0;
    std::vector<std::string> ranges;
    std::vector<double> times;
    int atOnce = 0;
    int mostAtOnce = 0;
  };
  void Ended(const std::string& path);
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::shared_ptr<std::atomic<bool>> stopping_;
  mutable std::mutex mutex_;
  std::map<std::string, ServedFile> files_;
  std::map<std::string, Stats> stats_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// A file whose answers pause for `ms` after `after` body bytes (the first
// `times` answers; -1: all).
ServedFile Stalling(std::string body, long after, int ms, int times = -1);

// Bytes 0..n-1 of a fixed pattern, so that any misplaced byte shows.
std::string PatternBytes(size_t n, unsigned seed = 1);

}  // namespace tempodash::test
