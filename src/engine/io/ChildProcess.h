#pragma once
// A program started beside the game whose output the frame loop reads as it
// comes: started with posix_spawn from an argument list (no shell, so any file
// name reaches the program as it is), its standard output and error read
// through pipes that never block. Poll once a frame; it returns at once.
// Destroying a running child stops it and waits for it, so no process
// outlives its owner.
#include <string>
#include <vector>

namespace engine {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // argv[0] is the program's path. False (with `error` set) when it cannot start.
  bool Start(const std::vector<std::string>& argv, std::string& error);
  // Reads what the child wrote since the last call; notices when it ended.
  void Poll();
  bool running() const { return pid_ > 0; }
  bool started() const { return started_; }
  // The running child's process id; -1 when none runs.
  int pid() const { return pid_; }
  // The exit code once it ended; -1 when a signal ended it.
  int exitCode() const { return exitCode_; }
  // Complete lines of standard output since the last call, without their newlines.
  std::vector<std::string> TakeLines();
  // Everything the child wrote on standard error.
  const std::string& errorText() const { return err_; }
  // Stops a running child (SIGTERM, then SIGKILL) and waits for it.
  void Stop();

 private:
  void Drain(int& fd, std::string& into);
  void Reap(bool wait);

  int pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  bool started_ = false;
  int exitCode_ = -1;
  std::string out_;
  std::string err_;
};

}  // namespace engine
