#pragma once
// A user server in the test's own process on a loopback port, over a fresh
// store: an SQLite file in a temporary folder, or a fresh database in this
// program's private PostgreSQL cluster. Calls go over real HTTP.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "PgCluster.h"
#include "core/JsonText.h"
#include "server/LevelLimits.h"
#include "server/UserServer.h"
#include "server/UserStore.h"

namespace tempodash::test {

enum class StoreKind { Sqlite, Postgres };
std::string StoreName(StoreKind kind);

// The one cluster of this test program, started on first use; nullptr with
// `error` set when PostgreSQL cannot run here.
PgCluster* SharedCluster(std::string& error);
// A database URL of a fresh, empty database in the shared cluster.
std::string FreshPgDatabase(PgCluster& cluster);
// A store over `kind`: SQLite in `dir`, or a fresh PostgreSQL database.
std::unique_ptr<server::UserStore> MakeStore(StoreKind kind, const std::filesystem::path& dir, std::string& error);

struct Reply {
  int status = 0;  // 0: no answer
  Json body;
  std::string code() const;
};

class ServerHarness {
 public:
  explicit ServerHarness(StoreKind kind, server::UserServer::Options options = NoLimit());
  ~ServerHarness();
  static server::UserServer::Options NoLimit();

  const std::string& error() const { return error_; }
  int port() const { return port_; }
  server::LevelLimits& limits() { return limits_; }
  std::string Url() const;

  Reply Post(const std::string& path, const httplib::Params& form);
  Reply Get(const std::string& path);
  // QuickLogin; returns the answer's "data".
  Json Login(const std::string& imei, const std::string& name = "Driver");

 private:
  std::filesystem::path dir_;
  std::string error_;
  server::LevelLimits limits_;
  std::unique_ptr<server::UserStore> store_;
  std::unique_ptr<server::UserServer> server_;
  std::thread thread_;
  int port_ = 0;
};

// A packed save document of `version` with `coins` coins.
std::string PackedSave(int version, int coins);

}  // namespace tempodash::test
