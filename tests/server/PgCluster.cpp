/*
 * Finds an installed PostgreSQL, creates a cluster in a temporary folder and drives it through
 * shell commands. The constructor takes its steps in order and ends at the first failure, leaving
 * the reason in error_. After that running_ follows the result of pg_ctl and decides whether Start
 * and Stop have work to do.
 */
#include "PgCluster.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tempodash::test {

namespace {
// Binding to port 0 makes the kernel pick an unused port, which getsockname reads back; 0 means
// one of the calls failed. Closing the socket frees the port again, so the number is not reserved.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

std::string FindBin() {
  for (const char* v : {"17", "16", "15", "14", "13"}) {
    std::string bin = std::string("/usr/lib/postgresql/") + v + "/bin";
    if (std::filesystem::exists(bin + "/initdb")) return bin;
  }
  return "";
}
}  // namespace

PgCluster::PgCluster() {
  bin_ = FindBin();
  if (bin_.empty()) {
    error_ = "PostgreSQL is not installed (./tempodash setup installs it)";
    return;
  }
  char templ[] = "/tmp/tempodash-pg-XXXXXX";
  if (!mkdtemp(templ)) {
    error_ = "no temporary folder";
    return;
  }
  dir_ = templ;
  // mkdtemp gives the folder to the calling user alone, so under root the postgres user could not
  // write there until it owns it.
  if (geteuid() == 0 && Run("chown postgres " + dir_) != 0) {
    error_ = "cannot hand the folder to the postgres user";
    return;
  }
  if (Run(AsOwner(bin_ + "/initdb -D " + dir_ + "/data -A trust -U tempodash >/dev/null")) != 0) {
    error_ = "initdb failed";
    return;
  }
  // Another program may take the free port before the cluster binds it: try a few.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    port_ = FreePort();
    Start();
  }
  if (!running_) error_ = "the cluster did not start";
}

PgCluster::~PgCluster() {
  Stop();
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

std::string PgCluster::Url() const { return "postgresql://tempodash@127.0.0.1:" + std::to_string(port_) + "/postgres"; }

int PgCluster::Run(const std::string& command) const { return std::system(command.c_str()); }

// The command is put inside single quotes, so it must not contain one; Start quotes its options
// with double quotes.
std::string PgCluster::AsOwner(const std::string& command) const {
  if (geteuid() != 0) return command;
  return "runuser -u postgres -- sh -c '" + command + "'";
}

bool PgCluster::Start() {
  if (running_) return true;
  std::string options = "-p " + std::to_string(port_) + " -k " + dir_ + " -c listen_addresses=127.0.0.1 -c fsync=on";
  running_ = Run(AsOwner(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/log -o \"" + options +
                         "\" -w -t 30 start >/dev/null")) == 0;
  return running_;
}

bool PgCluster::Stop() {
  if (!running_) return true;
  // A failed stop leaves running_ true, so a later call tries again.
  running_ = Run(AsOwner(bin_ + "/pg_ctl -D " + dir_ + "/data -m fast -w -t 30 stop >/dev/null")) != 0;
  return !running_;
}

}  // namespace tempodash::test
