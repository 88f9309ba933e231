/*
 * Holds one SQLite connection and a map of its prepared statements, which Prepare fills and Run
 * looks up by name. Run binds the values, steps through the statement and copies the rows out as
 * text. A failed open, prepare, step or exec is thrown as SqlError with SQLite's own message.
 */
#include "server/SqliteBackend.h"

#include <sqlite3.h>

namespace tempodash::server {

namespace {
std::string Message(sqlite3* db, const char* what) {
  return std::string("sqlite: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no database");
}
}  // namespace

SqliteBackend::SqliteBackend(const std::string& path) {
  // NOMUTEX turns off SQLite's locking of the connection, which relies on one thread using a
  // backend at a time.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open can still leave a handle; it holds the message and has to be closed after that
    // is copied.
    std::string error = Message(db_, "cannot open the database");
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqlError(error);
  }
  sqlite3_busy_timeout(db_, 10000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=FULL");
  Exec("PRAGMA foreign_keys=ON");
}

SqliteBackend::~SqliteBackend() {
  // sqlite3_close refuses to close a connection that still has statements, so they are finalized
  // first.
  for (auto& [name, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteBackend::Prepare(const std::string& name, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK)
    throw SqlError(Message(db_, "cannot prepare a statement"));
  auto [it, added] = statements_.emplace(name, statement);
  // emplace leaves an existing entry alone, so preparing a name again frees the old statement and
  // stores the new one.
  if (!added) {
    sqlite3_finalize(it->second);
    it->second = statement;
  }
}

std::vector<SqlRow> SqliteBackend::Run(const std::string& name, const std::vector<SqlValue>& values) {
  auto it = statements_.find(name);
  if (it == statements_.end()) throw SqlError("sqlite: no statement named " + name);
  sqlite3_stmt* statement = it->second;
  sqlite3_reset(statement);
  // A reset keeps the bindings; clearing them makes a placeholder without a value NULL instead of
  // the previous call's value.
  sqlite3_clear_bindings(statement);
  for (size_t i = 0; i < values.size(); ++i) {
    int index = static_cast<int>(i + 1);
    if (const auto* number = std::get_if<int64_t>(&values[i])) sqlite3_bind_int64(statement, index, *number);
    else {
      const std::string& text = std::get<std::string>(values[i]);
      sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  std::vector<SqlRow> rows;
  for (;;) {
    int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) {
      std::string error = Message(db_, "a statement failed");
      sqlite3_reset(statement);
      throw SqlError(error);
    }
    SqlRow row;
    int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.emplace_back(std::nullopt);
      } else {
        // The text is fetched before its length, because fetching may convert a number to text and
        // the length must be of that form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, c))));
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(statement);
  return rows;
}

void SqliteBackend::Exec(const std::string& sql) {
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw SqlError(Message(db_, "a statement failed"));
}

}  // namespace tempodash::server
