#pragma once
// The store for scale: a PostgreSQL (or PostgreSQL-compatible) database
// reached through libpq. Statements are prepared on the server side under
// their names; a dropped connection is reset and its statements prepared
// again before the next use, so a database that comes back is used again
// without restarting the user server.
#include <map>
#include <string>

#include "server/SqlBackend.h"

struct pg_conn;

namespace tempodash::server {

class PgBackend : public SqlBackend {
 public:
  // `url` is a libpq connection string or postgresql:// URL. Throws SqlError
  // when the first connection fails.
  explicit PgBackend(std::string url);
  ~PgBackend() override;
  PgBackend(const PgBackend&) = delete;
  PgBackend& operator=(const PgBackend&) = delete;

  void Prepare(const std::string& name, const std::string& sql) override;
  std::vector<SqlRow> Run(const std::string& name, const std::vector<SqlValue>& values) override;
  void Exec(const std::string& sql) override;
  void BeginExclusive() override;
  bool Healthy() override;

  // "?" placeholders in order become "$1", "$2", ... (outside quoted text).
  static std::string Numbered(const std::string& sql);

 private:
  void PrepareOnServer(const std::string& name, const std::string& sql);

  std::string url_;
  pg_conn* conn_ = nullptr;
  std::map<std::string, std::string> statements_;  // name -> SQL, to prepare again after a reset
};

}  // namespace tempodash::server
