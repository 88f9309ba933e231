#pragma once
// A private PostgreSQL cluster for one test program: initdb into a fresh
// temporary folder, started on a free loopback port with its socket in that
// folder, stopped and removed by the destructor. PostgreSQL refuses to run as
// root, so as root the cluster runs as the "postgres" user in a folder it owns.
#include <string>

namespace tempodash::test {

class PgCluster {
 public:
  PgCluster();
  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  // Empty when the cluster started; else why not.
  const std::string& error() const { return error_; }
  // postgresql://... of the cluster's "postgres" database.
  std::string Url() const;
  int port() const { return port_; }
  // Stops (fast) and starts the cluster again on the same port.
  bool Stop();
  bool Start();

 private:
  int Run(const std::string& command) const;
  std::string AsOwner(const std::string& command) const;

  std::string dir_;
  std::string bin_;
  int port_ = 0;
  bool running_ = false;
  std::string error_;
};

}  // namespace tempodash::test
