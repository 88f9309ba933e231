#pragma once
// The user server's records: accounts (a random id, the digests of the
// install id and of the link code, a display name, the stored save and its
// version) and each player's best score per level and difficulty. The schema
// and every statement are written once and run on SQLite or PostgreSQL;
// migrations are numbered and applied in order at start-up, under a lock, so
// any number of servers may start against one database.
//
// Thread-safe: each call borrows one connection from a pool. Every write is
// committed before the call returns.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlBackend.h"

namespace tempodash::server {

class UserStore {
 public:
  using Connect = std::function<std::unique_ptr<SqlBackend>()>;

  // Opens `poolSize` connections through `connect` and migrates the schema.
  // Throws SqlError when the database cannot be reached or migrated.
  UserStore(Connect connect, int poolSize);
  ~UserStore();

  // The newest schema version this program knows.
  static int SchemaVersion();

  struct Account {
    std::string userId;
    std::string userName;
  };
  std::optional<Account> FindByInstall(const std::string& installDigest);
  std::optional<Account> FindByLink(const std::string& linkDigest);
  void CreateAccount(const std::string& userId, const std::string& installDigest, const std::string& linkDigest,
                     const std::string& userName);
  void SetUserName(const std::string& userId, const std::string& userName);

  struct Save {
    int64_t version = 0;
    std::string perData;
  };
  // nullopt: no such account.
  std::optional<Save> GetSave(const std::string& userId);
  enum class PutResult { Stored, UnknownUser, Stale };
  // Stores the save unless the stored copy has a higher version.
  PutResult PutSave(const std::string& userId, int64_t version, const std::string& perData);

  // Keeps the higher of the stored and the given score. False: no such account.
  bool PutScore(const std::string& userId, int levelId, int difficulty, int64_t score);
  struct RankRow {
    int rank = 0;
    std::string userName;
    int64_t score = 0;
    bool self = false;
  };
  struct Board {
    std::vector<RankRow> top;
    std::optional<RankRow> self;
  };
  Board Rank(int levelId, int difficulty, const std::string& userId, int limit);

 private:
  class Lease;
  std::unique_ptr<SqlBackend> Take();
  void Give(std::unique_ptr<SqlBackend> backend);
  void Migrate(SqlBackend& db);
  static void PrepareAll(SqlBackend& db);

  Connect connect_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<SqlBackend>> idle_;
};

}  // namespace tempodash::server
