#pragma once
// One connection's worth of a SQL database as the user server needs it:
// statements prepared once by name, run with bound values, rows back as text.
// SQLite and PostgreSQL both sit behind it, so the store writes its schema and
// statements once. Values are always bound, never spliced into SQL text.
//
// A backend is used by one thread at a time (the pool hands it out).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tempodash::server {

using SqlValue = std::variant<std::string, int64_t>;
using SqlRow = std::vector<std::optional<std::string>>;

// The database did not answer or refused a statement; the request fails
// with a server error and the connection is checked before its next use.
struct SqlError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqlBackend {
 public:
  virtual ~SqlBackend() = default;
  // `sql` uses `?` for each value, in order.
  virtual void Prepare(const std::string& name, const std::string& sql) = 0;
  virtual std::vector<SqlRow> Run(const std::string& name, const std::vector<SqlValue>& values) = 0;
  // Runs plain SQL with no values (schema changes, transaction control).
  virtual void Exec(const std::string& sql) = 0;
  // Opens a transaction that holds the lock serialising schema changes
  // across every server on the same database; "COMMIT" releases it.
  virtual void BeginExclusive() = 0;
  // True when the connection still works; tries to reconnect when not.
  virtual bool Healthy() = 0;
};

}  // namespace tempodash::server
