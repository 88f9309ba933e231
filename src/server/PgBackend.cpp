/*
 * Runs named prepared statements over a single libpq connection and returns the rows as optional
 * strings, a NULL cell being nullopt. Prepare keeps the SQL text as well as sending it, because
 * Healthy needs the text to rebuild the statements after it resets a dropped connection. Failed
 * statements become SqlError in Check.
 */
#include "server/PgBackend.h"

#include <libpq-fe.h>

#include <memory>

namespace tempodash::server {

namespace {
// Lets Result clear itself, also when Check throws.
struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

std::string Message(pg_conn* conn, const char* what) {
  std::string text = conn ? PQerrorMessage(conn) : "no connection";
  // Only the first line: the detail lines can quote the values of a row.
  text = text.substr(0, text.find('\n'));
  return std::string("postgresql: ") + what + ": " + text;
}

void Check(pg_conn* conn, const Result& result, const char* what) {
  // libpq can return a null result, for instance when memory runs out, and that counts as a fatal
  // error.
  ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw SqlError(Message(conn, what));
}
}  // namespace

PgBackend::PgBackend(std::string url) : url_(std::move(url)) {
  conn_ = PQconnectdb(url_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    // The message belongs to the connection, so it is copied before PQfinish. The destructor does
    // not run when a constructor throws, hence the explicit free.
    std::string error = Message(conn_, "cannot connect");
    PQfinish(conn_);
    conn_ = nullptr;
    throw SqlError(error);
  }
  Exec("SET client_min_messages = warning");
}

PgBackend::~PgBackend() { PQfinish(conn_); }

std::string PgBackend::Numbered(const std::string& sql) {
  std::string out;
  int next = 1;
  bool quoted = false;
  for (char c : sql) {
    // A doubled quote inside a literal flips the flag twice and leaves it right. For example, a =
    // ? AND b = '?' AND c = ? becomes a = $1 AND b = '?' AND c = $2.
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted) {
      out += '$';
      out += std::to_string(next++);
    } else {
      out += c;
    }
  }
  return out;
}

void PgBackend::PrepareOnServer(const std::string& name, const std::string& sql) {
  Result result(PQprepare(conn_, name.c_str(), Numbered(sql).c_str(), 0, nullptr));
  Check(conn_, result, "cannot prepare a statement");
}

void PgBackend::Prepare(const std::string& name, const std::string& sql) {
  statements_[name] = sql;
  PrepareOnServer(name, sql);
}

std::vector<SqlRow> PgBackend::Run(const std::string& name, const std::vector<SqlValue>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const SqlValue& v : values)
    texts.push_back(std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v))
                                                       : std::get<std::string>(v));
  std::vector<const char*> pointers;
  std::vector<int> lengths;
  // The pointers refer into texts, which must not grow from here on.
  for (const std::string& t : texts) {
    pointers.push_back(t.c_str());
    lengths.push_back(static_cast<int>(t.size()));
  }
  Result result(
      PQexecPrepared(conn_, name.c_str(), static_cast<int>(texts.size()), pointers.data(), lengths.data(), nullptr, 0));
  Check(conn_, result, "a statement failed");
  std::vector<SqlRow> rows;
  int count = PQntuples(result.get());
  int columns = PQnfields(result.get());
  rows.reserve(static_cast<size_t>(count));
  for (int r = 0; r < count; ++r) {
    SqlRow row;
    for (int c = 0; c < columns; ++c) {
      if (PQgetisnull(result.get(), r, c)) row.emplace_back(std::nullopt);
      else
        row.emplace_back(
            std::string(PQgetvalue(result.get(), r, c), static_cast<size_t>(PQgetlength(result.get(), r, c))));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void PgBackend::Exec(const std::string& sql) {
  Result result(PQexec(conn_, sql.c_str()));
  Check(conn_, result, "a statement failed");
}

void PgBackend::BeginExclusive() {
  // The lock belongs to the transaction, so BEGIN comes first, and a commit or rollback releases
  // it.
  Exec("BEGIN");
  // Any fixed key: every user server takes the same one while it migrates.
  Exec("SELECT pg_advisory_xact_lock(7368301)");
}

bool PgBackend::Healthy() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) {
    // A connection left inside a failed transaction would refuse everything.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR || PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
      Result rollback(PQexec(conn_, "ROLLBACK"));
    }
    return true;
  }
  if (!conn_) return false;
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK) return false;
  try {
    // Session settings and prepared statements are lost with the old connection, so both are set
    // up again.
    Exec("SET client_min_messages = warning");
    for (const auto& [name, sql] : statements_) PrepareOnServer(name, sql);
  } catch (const SqlError&) {
    return false;
  }
  return true;
}

}  // namespace tempodash::server
