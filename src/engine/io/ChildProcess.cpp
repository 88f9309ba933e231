/*
 * Runs one child program at a time and collects its output and error text. Start opens two pipes
 * and spawns the child; the owner then calls Poll repeatedly, which moves pipe data into buffers
 * and picks up the exit status, and takes finished lines with TakeLines. A pid_ above 0 means the
 * child has not been reaped yet. Polling never waits for the child, but Stop can block, and Start
 * and the destructor both call it.
 */
#include "engine/io/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  // Marking it closed keeps a later call from closing a descriptor number that has been reused.
  fd = -1;
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
  Stop();
  out_.clear();
  err_.clear();
  exitCode_ = -1;
  started_ = false;
  if (argv.empty()) {
    error = "no program to start";
    return false;
  }
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the child except for the dup2 copies on stdout and
  // stderr, which do not carry the flag.
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    for (int fd : {out[0], out[1], err[0], err[1]})
      if (fd >= 0) ::close(fd);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // argv[0] must be a path, as posix_spawn does not search PATH; errors come back in rc, not
  // errno.
  const int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  // The parent has to drop its own write ends, or the pipes would never report end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  if (rc != 0) {
    ::close(out[0]);
    ::close(err[0]);
    error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(err[0], F_SETFL, ::fcntl(err[0], F_GETFL) | O_NONBLOCK);
  pid_ = pid;
  outFd_ = out[0];
  errFd_ = err[0];
  started_ = true;
  return true;
}

void ChildProcess::Drain(int& fd, std::string& into) {
  char buffer[4096];
  while (fd >= 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      CloseFd(fd);  // the child closed its end
    } else if (errno == EINTR) {
      continue;
    } else {
      if (errno != EAGAIN && errno != EWOULDBLOCK) CloseFd(fd);
      return;
    }
  }
}

void ChildProcess::Reap(bool wait) {
  if (pid_ <= 0) return;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return;
  // A child killed by a signal, or a failed wait, reports -1.
  exitCode_ = done == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  pid_ = -1;
}

void ChildProcess::Poll() {
  Drain(outFd_, out_);
  Drain(errFd_, err_);
  Reap(false);
  // Once it has ended, whatever is still in the pipes is the last of its output.
  if (pid_ <= 0) {
    Drain(outFd_, out_);
    Drain(errFd_, err_);
    CloseFd(outFd_);
    CloseFd(errFd_);
  }
}

std::vector<std::string> ChildProcess::TakeLines() {
  std::vector<std::string> lines;
  size_t start = 0;
  // Text after the last newline stays in out_ for the next call, so a line split across two reads
  // comes out whole.
  for (size_t end = out_.find('\n'); end != std::string::npos; end = out_.find('\n', start)) {
    lines.push_back(out_.substr(start, end - start));
    start = end + 1;
  }
  // The last line of a child that has ended counts even without its newline.
  if (pid_ <= 0 && outFd_ < 0 && start < out_.size()) {
    lines.push_back(out_.substr(start));
    start = out_.size();
  }
  out_.erase(0, start);
  return lines;
}

void ChildProcess::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Allows about half a second, 50 checks 10 ms apart, before SIGKILL and a blocking wait.
    for (int i = 0; i < 50 && pid_ > 0; ++i) {
      Reap(false);
      if (pid_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Reap(true);
    }
  }
  CloseFd(outFd_);
  CloseFd(errFd_);
}

}  // namespace engine
