/*
 * Runs the server program in a forked child whose standard output is a pipe, and reads both ports
 * from the first line it prints. Kill and Stop reap the child and set pid_ back to -1, so calling
 * either again does nothing.
 */
#include "ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace tempodash::test {

ServerProcess::~ServerProcess() { Kill(); }

bool ServerProcess::Start(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TEMPODASH_SERVER_PROGRAM));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TEMPODASH_SERVER_PROGRAM, argv.data());
    _exit(127);
  }
  // With the parent's write end closed, read reports end of file if the child exits before
  // printing a line.
  close(out[1]);
  std::string line;
  pollfd fd{out[0], POLLIN, 0};
  char c = 0;
  while (line.find('\n') == std::string::npos && poll(&fd, 1, 20000) > 0 && read(out[0], &c, 1) == 1) line += c;
  close(out[0]);
  int user = 0, content = 0;
  if (std::sscanf(line.c_str(), "listening user=%d content=%d", &user, &content) != 2) {
    Kill();
    return false;
  }
  port_ = user;
  contentPort_ = content;
  return true;
}

void ServerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// Returns the raw waitpid status: 0 means a normal exit with code 0.
int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

}  // namespace tempodash::test
