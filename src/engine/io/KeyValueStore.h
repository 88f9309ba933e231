#pragma once
// The persistent key-value store: 32-bit integers, 32-bit floats and strings
// under text keys, in one SQLite file. Every set is its own transaction in WAL
// mode with synchronous=NORMAL, so a value is on disk (in the WAL) when the set
// returns and survives a killed process; only a power cut can lose the last
// few writes.
//
// A missing key, or a key holding another type, reads as the caller's default.
// A journal ("-wal") that does not belong to the record is moved aside and the
// record opened without it. A file that cannot hold the record (garbage,
// truncated, a folder, another program's database) is moved aside with its
// journal as "<file>.damaged[.N]" and a fresh store is started, with a
// warning in the developer log; the game never stops over it, and nothing is
// deleted that was not first kept beside it. When even a fresh file cannot be
// opened (a read-only folder) the store keeps its values in memory for this
// run, starting from what the file holds when it can still be read, and
// persistent() says so, for the game to tell the player.
//
// Calls are serialised by a lock, but the game uses the store from the main
// thread only.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // Opens (or creates) the store file, recovering from a damaged one.
  explicit KeyValueStore(std::filesystem::path file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // False when the file could not be opened and values live in memory only.
  bool persistent() const { return db_ != nullptr && !memoryOnly_; }
  // The name a damaged file (or a foreign journal, as this name + "-wal") was
  // moved aside to on opening, if one was.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  // Each returns false (and logs) when the write did not reach the file.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every entry, ordered by key.
  std::map<std::string, Value> All();

 private:
  enum class Kind { Int = 1, Float = 2, Text = 3 };
  enum class Opened { Ok, Damaged, Unavailable };
  Opened OpenFile();
  bool Prepare();
  void CloseDb();
  // Moves the parts of the record named by their suffixes ("" is the file
  // itself) to the aside name; false when one could be neither moved nor copied.
  bool MoveAside(std::initializer_list<const char*> suffixes);
  // Copies the file's values into the in-memory store, reading the file as it stands.
  void ReadFileIntoMemory();
  bool Write(std::string_view key, const Value& value);
  std::optional<Value> Read(std::string_view key);
  bool Exec(const char* sql);
  void Reset(sqlite3_stmt* statement);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  bool memoryOnly_ = false;
  std::optional<std::filesystem::path> movedAside_;
  std::string failure_;
  std::mutex mutex_;
};

}  // namespace engine
