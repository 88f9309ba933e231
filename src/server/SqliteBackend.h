#pragma once
// The default store: one SQLite file in the server's data folder, in WAL mode
// with full synchronous commits, so an answered upload survives a kill of the
// process or of the machine. Several connections to the same file may be
// open; SQLite serialises the writers (with a busy wait).
#include <map>
#include <string>

#include "server/SqlBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tempodash::server {

class SqliteBackend : public SqlBackend {
 public:
  // Opens (creating) the database file; throws SqlError when it cannot.
  explicit SqliteBackend(const std::string& path);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  void Prepare(const std::string& name, const std::string& sql) override;
  std::vector<SqlRow> Run(const std::string& name, const std::vector<SqlValue>& values) override;
  void Exec(const std::string& sql) override;
  void BeginExclusive() override { Exec("BEGIN IMMEDIATE"); }
  bool Healthy() override { return db_ != nullptr; }

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace tempodash::server
