/*
 * Keeps typed values in an SQLite table and tries to leave a usable store even when the file is
 * damaged or cannot be opened. The constructor runs OpenFile, which gives a verdict: a damaged
 * record is moved aside and opening is tried again, and if that does not succeed an in-memory
 * database takes over. Prepare compiles the three statements that Write, Read and DeleteKey share,
 * each use ending in Reset. A null statement or connection means there is no store, and calls then
 * answer false, nothing or the default. Calls on values take the mutex; opening and closing do
 * not.
 */
#include "engine/io/KeyValueStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/io/FileUtil.h"
#include "engine/util/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// One table; the value column has no declared type, so SQLite keeps each
// value's own type (integer, real or text) and we can tell them apart.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// SQLite keeps the primary code in the low byte of an extended one: 267 (SQLITE_CORRUPT_VTAB) &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a pragma that answers one text row and returns that row (empty on error).
std::string PragmaText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* st = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  std::string result;
  if (code == SQLITE_OK) {
    code = sqlite3_step(st);
    // A row and an empty answer both become SQLITE_OK, so callers test for one value only. The
    // text belongs to the statement and has to be copied before the finalize.
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      if (text) result = reinterpret_cast<const char*>(text);
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return result;
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {
  if (!file_.parent_path().empty()) FileUtil::CreateDirectories(file_.parent_path());
  std::error_code ec;
  // Looked up before OpenFile, because opening in WAL mode can create a journal of its own.
  const bool hadJournal = fs::exists(file_.string() + "-wal", ec);
  Opened opened = OpenFile();
  if (opened == Opened::Damaged && hadJournal) {
    // A journal left by another database replays its pages over ours: try the
    // record without it before calling the record itself damaged.
    if (MoveAside({"-wal", "-shm"})) {
      opened = OpenFile();
      if (opened == Opened::Ok)
        Log::Warning("key-value store " + file_.filename().string() + ": its journal belonged to no record of ours; " +
                     "moved it aside as " + movedAside_->filename().string() + "-wal and kept the record");
    }
  }
  // Reached with the first verdict or with that of the retry without the journal. Only Damaged
  // moves the record; Unavailable leaves the file where it is.
  if (opened == Opened::Damaged) {
    if (MoveAside({"", "-wal", "-shm"})) {
      Log::Warning("key-value store " + file_.filename().string() + " is damaged (" + failure_ +
                   "); moved it aside as " + movedAside_->filename().string() + " and started a fresh record");
      opened = OpenFile();
    } else {
      Log::Error("key-value store " + file_.filename().string() + " is damaged (" + failure_ +
                 ") and cannot be moved aside; it is left as it is");
    }
  }
  if (opened == Opened::Ok) return;
  Log::Error("key-value store " + file_.filename().string() + " cannot be opened (" + failure_ +
             "); this run keeps the player's values in memory only");
  memoryOnly_ = true;
  // SQLITE_OPEN_URI matters for the later ATTACH, which takes a "file:" URI only when the
  // connection allows URIs.
  const bool inMemory = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                        nullptr) == SQLITE_OK &&
                        Exec(kSchema);
  // Before the statements are made: statements made first missed the copied values.
  if (inMemory) ReadFileIntoMemory();
  // CloseDb leaves the handles null, which is what the later calls test before they touch SQLite.
  if (!inMemory || !Prepare()) {
    CloseDb();
    Log::Error("key-value store: even an in-memory store failed; values are not kept");
  }
}

void KeyValueStore::ReadFileIntoMemory() {
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec)) return;
  // Read without locks or a journal (a read-only folder allows neither): the
  // player's record still shows, though nothing of this run reaches the file.
  std::string uri = "file:";
  // In a URI '?' starts the parameters, '#' the fragment and '%' an escape, so these three are
  // written as hex: '#' is 0x23, and "a#1" becomes "a%231".
  for (char c : fs::absolute(file_, ec).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3_stmt* attach = nullptr;
  bool attached = false;
  // The URI is bound as a parameter, so quotes in a path need no escaping in the SQL.
  if (sqlite3_prepare_v2(db_, "ATTACH DATABASE ?1 AS disk", -1, &attach, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    attached = sqlite3_step(attach) == SQLITE_DONE;
  }
  sqlite3_finalize(attach);
  if (!attached) return;
  // Takes only the three value types the store can return; blobs and nulls stay behind. If the
  // file has no readable prefs table the statement fails and the in-memory table stays empty.
  if (Exec("INSERT OR REPLACE INTO prefs(key, value) SELECT key, value FROM disk.prefs "
           "WHERE typeof(key) = 'text' AND typeof(value) IN ('integer', 'real', 'text')"))
    Log::Warning("key-value store " + file_.filename().string() + ": read " + std::to_string(sqlite3_changes(db_)) +
                 " values from the file for this run");
  Exec("DETACH DATABASE disk");
}

KeyValueStore::~KeyValueStore() { CloseDb(); }

// Opens the file and proves it is a record of ours before accepting it: journal mode, integrity,
// tables, then the statements. Each step runs only while code is SQLITE_OK and failure is empty.
// On a refusal the connection is closed, failure_ holds the reason and the verdict tells the
// constructor whether to move the file aside.
KeyValueStore::Opened KeyValueStore::OpenFile() {
  std::error_code ec;
  // A folder or other non-file in the place of any part is found here, before SQLite is asked to
  // open it.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path part = file_.string() + suffix;
    if (fs::exists(part, ec) && !fs::is_regular_file(part, ec)) {
      failure_ = part.filename().string() + " is not a file";
      return Opened::Damaged;
    }
  }
  int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Opened damage = Opened::Unavailable;
  std::string failure;
  if (code == SQLITE_OK) {
    // Until the file proves to be ours, closing must not write its journal into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Waits up to 2000 ms for a lock held by another connection before reporting the database as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    std::string mode = PragmaText(db_, "PRAGMA journal_mode=WAL", code);
    // SQLite answers with the mode now in force, not with an error, when it cannot switch to WAL,
    // so the answer itself has to be compared.
    if (code == SQLITE_OK && mode != "wal") failure = "journal mode " + mode;
    if (code == SQLITE_OK && failure.empty()) PragmaText(db_, "PRAGMA synchronous=NORMAL", code);
    if (code == SQLITE_OK && failure.empty()) {
      // The full check: the quick one does not see keys out of order, which make lookups miss.
      std::string check = PragmaText(db_, "PRAGMA integrity_check", code);
      if (code == SQLITE_OK && check != "ok") {
        code = SQLITE_CORRUPT;
        failure = "integrity check: " + check;
      }
    }
    if (code == SQLITE_OK && failure.empty()) {
      // A fresh file has no tables; one with tables but no prefs of our shape
      // is some other program's database.
      std::string tables = PragmaText(db_, "SELECT count(*) FROM sqlite_master", code);
      std::string ours =
          PragmaText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", code);
      // The counts arrive as text. A new file gives "0" and "0" and passes; a file with five
      // entries and no prefs table gives "5" and "0" and is refused.
      if (code == SQLITE_OK && ours == "0" && tables != "0") {
        damage = Opened::Damaged;
        failure = "a database of another kind";
      }
    }
    if (code == SQLITE_OK && failure.empty() && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
      code = sqlite3_extended_errcode(db_);
    // Compiling the statements doubles as the check of the table's shape: a prefs table without a
    // key or value column fails here.
    if (code == SQLITE_OK && failure.empty() && !Prepare()) {
      damage = Opened::Damaged;
      failure = std::string("a prefs table of another shape (") + sqlite3_errmsg(db_) + ")";
    }
  }
  if (code == SQLITE_OK && failure.empty()) {
    // The file is now known to be ours, so closing may again write the journal back into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Opened::Ok;
  }
  // The message is taken before CloseDb, since it belongs to the connection.
  if (failure.empty()) failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (IsDamage(code)) damage = Opened::Damaged;
  CloseDb();
  failure_ = failure;
  return damage;
}

// Stops at the first statement that fails, leaving earlier ones compiled; callers then run
// CloseDb, which releases them. The persistent flag tells SQLite that the statements will be kept
// for a long time.
bool KeyValueStore::Prepare() {
  return sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &select_,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                            nullptr) == SQLITE_OK;
}

// Statements go first, because sqlite3_close_v2 keeps a connection alive until its last statement
// is finalized. Nulling every handle lets this run again, as it does when the destructor follows a
// failed open.
void KeyValueStore::CloseDb() {
  for (sqlite3_stmt** st : {&upsert_, &select_, &delete_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool KeyValueStore::MoveAside(std::initializer_list<const char*> suffixes) {
  std::error_code ec;
  // The name is chosen once and kept, so a journal moved first and a record moved later share it.
  if (!movedAside_) {
    // One name for every part of the record, so its journal stays beside it.
    auto taken = [&](const fs::path& t) {
      for (const char* suffix : {"", "-wal", "-shm"})
        if (fs::exists(t.string() + suffix, ec)) return true;
      return false;
    };
    fs::path target = file_.string() + ".damaged";
    // With "x.damaged" and "x.damaged.1" in use, this settles on "x.damaged.2". A name counts as
    // taken when any of its three parts exists.
    for (int n = 1; taken(target) && n < 1000; ++n) target = file_.string() + ".damaged." + std::to_string(n);
    movedAside_ = target;
  }
  for (const char* suffix : suffixes) {
    const fs::path from = file_.string() + suffix;
    // exists follows links and says no for one whose target is gone; is_symlink still finds such a
    // link, so it is moved too.
    if (!fs::exists(from, ec) && !fs::is_symlink(from, ec)) continue;
    const fs::path to = movedAside_->string() + suffix;
    fs::rename(from, to, ec);
    if (!ec) continue;
    // Cannot rename (another file system in between): copy, and remove only a kept copy.
    fs::copy(from, to, fs::copy_options::recursive, ec);
    // Leaving here keeps the source in place, as it is removed only after a complete copy.
    if (ec) return false;
    fs::remove_all(from, ec);
    if (ec) return false;
  }
  return true;
}

bool KeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The text bindings point into memory of the caller, so they are cleared before that memory can go
// away. The reset also ends the statement's transaction and readies it for the next use.
void KeyValueStore::Reset(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

bool KeyValueStore::Write(std::string_view key, const Value& value) {
  std::lock_guard lock(mutex_);
  if (!upsert_) return false;
  // SQLITE_STATIC makes SQLite use the bytes without copying them; key and value both outlive the
  // step and the Reset below. The length is passed because a string_view need not end in a zero.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // The C++ type picks the SQLite type, which Read later uses to choose the variant's alternative.
  // A float widens to double exactly, so it comes back unchanged.
  if (auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int(upsert_, 2, *i);
  else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  int code = sqlite3_step(upsert_);
  Reset(upsert_);
  if (code == SQLITE_DONE) return true;
  Log::Error("key-value store: writing \"" + std::string(key) + "\" failed: " + sqlite3_errstr(code));
  return false;
}

// Returns nothing for a missing key, for a failed read, which is logged, and for a stored blob or
// null.
std::optional<KeyValueStore::Value> KeyValueStore::Read(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!select_) return std::nullopt;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::optional<Value> result;
  int code = sqlite3_step(select_);
  if (code == SQLITE_ROW) {
    switch (sqlite3_column_type(select_, 0)) {
      case SQLITE_INTEGER: result = static_cast<int32_t>(sqlite3_column_int64(select_, 0)); break;
      case SQLITE_FLOAT: result = static_cast<float>(sqlite3_column_double(select_, 0)); break;
      case SQLITE_TEXT: {
        // The text is fetched before its byte count, since fetching may convert the value and
        // change its length. The count keeps zero bytes inside a string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        result = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_, 0)));
        break;
      }
      default: break;
    }
  } else if (code != SQLITE_DONE) {
    Log::Error("key-value store: reading \"" + std::string(key) + "\" failed: " + sqlite3_errstr(code));
  }
  Reset(select_);
  return result;
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) { return Write(key, value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, value); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
  auto v = Read(key);
  // A value set as the float 2.0 comes back as the float alternative, so the pointer is null and
  // the default is returned; numbers are not converted between types.
  auto* i = v ? std::get_if<int32_t>(&*v) : nullptr;
  return i ? *i : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
  auto v = Read(key);
  auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f ? *f : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Read(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s ? std::move(*s) : std::string(defaultValue);
}

// True for a value of whichever type the store can hold, so a getter may still return its default
// for this key.
bool KeyValueStore::HasKey(std::string_view key) { return Read(key).has_value(); }

bool KeyValueStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!delete_) return false;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int code = sqlite3_step(delete_);
  Reset(delete_);
  // A delete that matches no row also ends in SQLITE_DONE, so an absent key gives true.
  return code == SQLITE_DONE;
}

bool KeyValueStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // Only the rows go; the table stays, and with it the compiled statements remain usable.
  return db_ && Exec("DELETE FROM prefs");
}

// Uses a statement of its own, leaving select_ untouched. Entries that are neither integer, real
// nor text are left out, and a failed prepare gives an empty map.
std::map<std::string, KeyValueStore::Value> KeyValueStore::All() {
  std::lock_guard lock(mutex_);
  std::map<std::string, Value> out;
  if (!db_) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: out[key] = static_cast<int32_t>(sqlite3_column_int64(st, 1)); break;
      case SQLITE_FLOAT: out[key] = static_cast<float>(sqlite3_column_double(st, 1)); break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        out[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
        break;
      }
      default: break;
    }
  }
  sqlite3_finalize(st);
  return out;
}

}  // namespace engine
