/*
 * Keeps accounts, saves and best scores in SQL through a fixed pool of connections. The
 * constructor migrates the schema on the first connection and prepares the named statements on
 * each one before it joins the pool. A call then holds a Lease for its whole length, runs
 * statements by name and turns the text columns into values. The pool's list is the only state the
 * calls share in memory, guarded by the mutex; rules between servers, such as "newest save wins",
 * sit in the SQL itself.
 */
#include "server/UserStore.h"

#include <chrono>

namespace tempodash::server {

namespace {

// Each entry moves the schema one version up; never edit a shipped entry,
// add a new one. Both databases understand every statement here.
const std::vector<std::vector<std::string>>& Migrations() {
  // The number of entries is the schema version. save_version starts at 0, so a first save of
  // version 0 or higher is accepted, and the index follows the board query's filter and score
  // order.
  static const std::vector<std::vector<std::string>> kMigrations = {
      {
          "CREATE TABLE accounts ("
          " user_id TEXT PRIMARY KEY,"
          " install_digest TEXT UNIQUE,"
          " link_digest TEXT NOT NULL UNIQUE,"
          " user_name TEXT NOT NULL,"
          " save_version BIGINT NOT NULL DEFAULT 0,"
          " per_data TEXT NOT NULL DEFAULT '')",
          "CREATE TABLE best_scores ("
          " user_id TEXT NOT NULL REFERENCES accounts(user_id),"
          " level_id INTEGER NOT NULL,"
          " difficulty INTEGER NOT NULL,"
          " score BIGINT NOT NULL,"
          " PRIMARY KEY (user_id, level_id, difficulty))",
          "CREATE INDEX best_scores_board ON best_scores (level_id, difficulty, score DESC)",
      },
  };
  return kMigrations;
}

struct Statement {
  const char* name;
  const char* sql;
};

// Values are bound by position, so the order of the question marks must match the list given to
// Run. put_save and put_score compare and write in one statement, so no other upload can slip in
// between. own_rank counts ties by user_id just as board sorts them; change both together.
const Statement kStatements[] = {
    {"find_install", "SELECT user_id, user_name FROM accounts WHERE install_digest = ?"},
    {"find_link", "SELECT user_id, user_name FROM accounts WHERE link_digest = ?"},
    {"create_account", "INSERT INTO accounts (user_id, install_digest, link_digest, user_name) VALUES (?, ?, ?, ?)"},
    {"set_name", "UPDATE accounts SET user_name = ? WHERE user_id = ?"},
    {"get_save", "SELECT save_version, per_data FROM accounts WHERE user_id = ?"},
    {"put_save",
     "UPDATE accounts SET save_version = ?, per_data = ? WHERE user_id = ? AND save_version <= ? RETURNING user_id"},
    {"has_account", "SELECT 1 FROM accounts WHERE user_id = ?"},
    {"put_score",
     "INSERT INTO best_scores (user_id, level_id, difficulty, score) VALUES (?, ?, ?, ?)"
     " ON CONFLICT (user_id, level_id, difficulty) DO UPDATE SET score = excluded.score"
     " WHERE excluded.score > best_scores.score"},
    {"board",
     "SELECT a.user_name, s.score, s.user_id FROM best_scores s JOIN accounts a ON a.user_id = s.user_id"
     " WHERE s.level_id = ? AND s.difficulty = ? ORDER BY s.score DESC, s.user_id LIMIT ?"},
    {"own_score",
     "SELECT s.score, a.user_name FROM best_scores s JOIN accounts a ON a.user_id = s.user_id"
     " WHERE s.user_id = ? AND s.level_id = ? AND s.difficulty = ?"},
    {"own_rank",
     "SELECT COUNT(*) FROM best_scores WHERE level_id = ? AND difficulty = ?"
     " AND (score > ? OR (score = ? AND user_id < ?))"},
};

// SQL NULL counts as 0. Text that isn't a number makes stoll throw.
int64_t Number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

}  // namespace

// Hands a connection back to the pool when the call ends; a connection that
// failed goes back too and is checked (and reconnected) before its next use.
class UserStore::Lease {
 public:
  // Waits while all connections are lent out. If Take throws, the destructor doesn't run, which is
  // right because Take has already put the connection back.
  explicit Lease(UserStore& store) : store_(store), db_(store.Take()) {}
  ~Lease() { store_.Give(std::move(db_)); }
  SqlBackend& operator*() { return *db_; }
  SqlBackend* operator->() { return db_.get(); }

 private:
  UserStore& store_;
  std::unique_ptr<SqlBackend> db_;
};

int UserStore::SchemaVersion() { return static_cast<int>(Migrations().size()); }

UserStore::UserStore(Connect connect, int poolSize) : connect_(std::move(connect)) {
  if (poolSize < 1) poolSize = 1;
  std::unique_ptr<SqlBackend> first = connect_();
  // Must come before PrepareAll: the statements name tables that the migration creates.
  Migrate(*first);
  PrepareAll(*first);
  idle_.push_back(std::move(first));
  for (int i = 1; i < poolSize; ++i) {
    std::unique_ptr<SqlBackend> db = connect_();
    PrepareAll(*db);
    idle_.push_back(std::move(db));
  }
}

UserStore::~UserStore() = default;

void UserStore::Migrate(SqlBackend& db) {
  db.BeginExclusive();
  try {
    db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    db.Prepare("schema_version", "SELECT MAX(version) FROM schema_version");
    db.Prepare("schema_step", "INSERT INTO schema_version (version) VALUES (?)");
    // Read after BeginExclusive, so a server that starts second sees the steps the first one
    // recorded. On an empty table MAX gives a single NULL row, which Number turns into version 0.
    std::vector<SqlRow> rows = db.Run("schema_version", {});
    int current = rows.empty() ? 0 : static_cast<int>(Number(rows[0][0]));
    if (current > SchemaVersion())
      throw SqlError("the database's schema (version " + std::to_string(current) +
                     ") is newer than this server knows; upgrade the server");
    // Entry v leads from version v to v + 1: a new database at 0 runs entry 0 and records 1, while
    // one already at 1 runs nothing.
    for (int v = current; v < SchemaVersion(); ++v) {
      for (const std::string& sql : Migrations()[static_cast<size_t>(v)]) db.Exec(sql);
      db.Run("schema_step", {int64_t{v + 1}});
    }
    db.Exec("COMMIT");
  } catch (...) {
    // A failing ROLLBACK is swallowed so that the caller gets the error that caused it.
    try {
      db.Exec("ROLLBACK");
    } catch (const SqlError&) {
    }
    throw;
  }
}

void UserStore::PrepareAll(SqlBackend& db) {
  for (const Statement& s : kStatements) db.Prepare(s.name, s.sql);
}

std::unique_ptr<SqlBackend> UserStore::Take() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty(); });
  std::unique_ptr<SqlBackend> db = std::move(idle_.back());
  idle_.pop_back();
  // Released before the health check, so that other threads can take and return connections while
  // this one is being tested.
  lock.unlock();
  if (!db->Healthy()) {
    // An unhealthy connection goes back as well; dropping it would shrink the pool for good and in
    // the end leave callers waiting forever.
    Give(std::move(db));
    throw SqlError("the database is not reachable");
  }
  return db;
}

void UserStore::Give(std::unique_ptr<SqlBackend> backend) {
  if (!backend) return;
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(backend));
  }
  // One returned connection can serve one waiter. The lock is already free here, so the woken
  // thread doesn't have to wait for it.
  available_.notify_one();
}

std::optional<UserStore::Account> UserStore::FindByInstall(const std::string& installDigest) {
  Lease db(*this);
  auto rows = db->Run("find_install", {installDigest});
  if (rows.empty()) return std::nullopt;
  return Account{rows[0][0].value_or(""), rows[0][1].value_or("")};
}

std::optional<UserStore::Account> UserStore::FindByLink(const std::string& linkDigest) {
  Lease db(*this);
  auto rows = db->Run("find_link", {linkDigest});
  if (rows.empty()) return std::nullopt;
  return Account{rows[0][0].value_or(""), rows[0][1].value_or("")};
}

void UserStore::CreateAccount(const std::string& userId, const std::string& installDigest,
                              const std::string& linkDigest, const std::string& userName) {
  Lease db(*this);
  // The name, save and version columns not listed in the insert take their defaults; the UNIQUE
  // columns refuse a second account for the same install or link digest.
  db->Run("create_account", {userId, installDigest, linkDigest, userName});
}

void UserStore::SetUserName(const std::string& userId, const std::string& userName) {
  Lease db(*this);
  db->Run("set_name", {userName, userId});
}

std::optional<UserStore::Save> UserStore::GetSave(const std::string& userId) {
  Lease db(*this);
  auto rows = db->Run("get_save", {userId});
  if (rows.empty()) return std::nullopt;
  return Save{Number(rows[0][0]), rows[0][1].value_or("")};
}

UserStore::PutResult UserStore::PutSave(const std::string& userId, int64_t version, const std::string& perData) {
  Lease db(*this);
  // The version is bound twice, as the new value and as the limit. With 5 stored, an upload of 5
  // returns a row and is Stored; an upload of 4 returns none, and the second query tells a stale
  // save from a missing account.
  if (!db->Run("put_save", {version, perData, userId, version}).empty()) return PutResult::Stored;
  return db->Run("has_account", {userId}).empty() ? PutResult::UnknownUser : PutResult::Stale;
}

bool UserStore::PutScore(const std::string& userId, int levelId, int difficulty, int64_t score) {
  Lease db(*this);
  // Checked first because put_score returns nothing to tell a missing account by. A lower score
  // changes no row and still returns true.
  if (db->Run("has_account", {userId}).empty()) return false;
  db->Run("put_score", {userId, int64_t{levelId}, int64_t{difficulty}, score});
  return true;
}

UserStore::Board UserStore::Rank(int levelId, int difficulty, const std::string& userId, int limit) {
  Lease db(*this);
  Board board;
  auto rows = db->Run("board", {int64_t{levelId}, int64_t{difficulty}, int64_t{limit}});
  int position = 0;
  for (const SqlRow& row : rows) {
    // Ranks are the row's place, so equal scores get different ranks, the smaller user_id first.
    RankRow r{++position, row[0].value_or(""), Number(row[1]), row[2] && *row[2] == userId};
    // Copied before the move on the next line empties r.
    if (r.self) board.self = r;
    board.top.push_back(std::move(r));
  }
  // Only a player outside the top rows needs the extra queries.
  if (!board.self && !userId.empty()) {
    auto own = db->Run("own_score", {userId, int64_t{levelId}, int64_t{difficulty}});
    if (!own.empty()) {
      int64_t score = Number(own[0][0]);
      auto ahead = db->Run("own_rank", {int64_t{levelId}, int64_t{difficulty}, score, score, userId});
      // The rank is one more than the rows ahead: with 120 higher scores and 3 equal ones of
      // smaller user_id, 123 are ahead and the player is 124th.
      board.self = RankRow{static_cast<int>(Number(ahead[0][0])) + 1, own[0][1].value_or(""), score, true};
    }
  }
  return board;
}

}  // namespace tempodash::server
