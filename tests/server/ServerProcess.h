#pragma once
// tempodash-server as its own process, for faults a process can have: it is
// started with the given arguments on a free port, read back from its first
// line, and killed (SIGKILL, as a crash) or stopped (SIGTERM) on demand. The
// destructor kills what is still running.
#include <string>
#include <vector>

namespace tempodash::test {

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the server; false when it did not say it listens within 20 s.
  bool Start(const std::vector<std::string>& args);
  int port() const { return port_; }
  int contentPort() const { return contentPort_; }
  int pid() const { return pid_; }
  void Kill();
  // SIGTERM and wait; the exit status.
  int Stop();

 private:
  int pid_ = -1;
  int port_ = 0;
  int contentPort_ = -1;
};

}  // namespace tempodash::test
