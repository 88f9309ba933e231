/*
 * Checks the key-value store on SQLite files that are sound, damaged, foreign or out of reach.
 * Most tests prepare a file on disk, often with a first store that closes at the end of its scope,
 * then harm it and open it with a new store. An unusable file is expected to be moved aside and
 * replaced by a fresh store, while a place that cannot be written leaves the store working in
 * memory for the run. LogCapture is created before the store under test so that messages from
 * opening it are caught.
 */
#include "engine/io/KeyValueStore.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

class KeyValueStoreTest : public EngineTest {
 protected:
  fs::path File() const { return dataDir->path() / "store.sqlite"; }
};

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningAndMissingOrMistypedKeysReadAsDefault) {
  // The explicit length carries the text past its embedded NUL, where a plain C string would end
  // after 13 bytes, so both non-ASCII bytes and NULs are put to the test.
  const std::string text("cash \xE2\x82\xAC with\0nul", 16);
  {
    // The inner scope closes this store, so the reads below come from the file.
    KeyValueStore store(File());
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.SetInt("coins", 41));
    EXPECT_TRUE(store.SetInt("coins", -7));  // overwrite
    EXPECT_TRUE(store.SetFloat("volume", 0.1f));
    EXPECT_TRUE(store.SetString("name", text));
    EXPECT_TRUE(store.SetInt("big", INT32_MIN));
    EXPECT_TRUE(store.SetString("numberText", "12"));
  }
  KeyValueStore store(File());
  EXPECT_EQ(store.GetInt("coins"), -7);
  EXPECT_EQ(store.GetInt("big"), INT32_MIN);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);  // exactly the float that went in
  EXPECT_EQ(store.GetString("name"), text);
  // Another type under the key, or no key: the caller's default.
  EXPECT_EQ(store.GetInt("numberText", 5), 5);
  // Nothing is converted between types: -7 under "coins" is read neither as "-7" nor as -7.0, just
  // as the text "12" is not read as a number.
  EXPECT_EQ(store.GetString("coins", "d"), "d");
  EXPECT_EQ(store.GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 11), 11);
  EXPECT_EQ(store.GetFloat("missing"), 0.0f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_TRUE(store.HasKey("name"));

  auto all = store.All();
  // Overwriting "coins" left one entry, and asking for "missing" with a default did not create it.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.begin()->first, "big");  // ordered by key
  EXPECT_TRUE(std::holds_alternative<float>(all.at("volume")));

  EXPECT_TRUE(store.DeleteKey("coins"));
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_TRUE(store.DeleteAll());
  EXPECT_TRUE(store.All().empty());
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  // Each case damages a store that holds enough values to span several pages.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  // Builds a damage that cuts the file to at most size bytes; std::min keeps resize_file from
  // growing a shorter file. size is captured by value because the returned lambda outlives this
  // call.
  auto truncateTo = [](uintmax_t size) {
    return [size](const fs::path& f) { fs::resize_file(f, std::min(size, fs::file_size(f))); };
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& f) { engine::FileUtil::WriteAtomic(f, std::string(5000, 'x')); }},
      {"garbage after a valid header",
       [](const fs::path& f) {
         std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
         // The SQLite header is 100 bytes long, so the file still begins like a database while the
         // rest of its first page is junk.
         s.seekp(100);
         std::string junk(8000, '\x5a');
         s.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
      {"truncated to the header", truncateTo(100)},
      {"truncated mid-page", truncateTo(4096 + 1000)},
      {"truncated to two pages", truncateTo(2 * 4096)},
      // Readable pages whose keys are out of order: lookups would miss keys that are there.
      {"keys out of order",
       [](const fs::path& f) {
         std::string bytes = engine::FileUtil::ReadAll(f).value_or("");
         // Three bytes replace three, so every offset in the file still holds: a key starting
         // "key10" now starts "zzz10", and only the sort order is broken.
         bytes.replace(bytes.find("key10"), 3, "zzz");
         engine::FileUtil::WriteAtomic(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // &c - cases is the index of the case, giving s-0.sqlite, s-1.sqlite and so on, so no case
    // meets files moved aside by another.
    fs::path file = dataDir->path() / (std::string("s-") + std::to_string(&c - cases) + ".sqlite");
    {
      KeyValueStore store(file);
      // 400 values of 40 bytes with their keys take more than 16 KB, over four pages of 4096
      // bytes, so each of the cuts above loses data.
      for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    c.damage(file);
    fs::remove(file.string() + "-wal");  // the checkpointed WAL would otherwise hold the pages
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    ASSERT_TRUE(store.movedAside().has_value());
    EXPECT_TRUE(fs::exists(*store.movedAside())) << store.movedAside()->string();
    EXPECT_TRUE(log.Contains("damaged")) << "the developer log says so";
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(store.SetInt("PlayerCoin", 3));
    // A second store opens the same path, so the 3 has to come from the file and not from the
    // first store's memory.
    EXPECT_EQ(KeyValueStore(file).GetInt("PlayerCoin"), 3) << "the fresh store is durable";
  }
}

TEST_F(KeyValueStoreTest, SecondDamageKeepsTheFirstDamagedCopy) {
  engine::FileUtil::WriteAtomic(File(), "not a database at all, really not");
  { KeyValueStore first(File()); }
  // Opening the first store left a fresh database at this path, which is now damaged in its turn.
  engine::FileUtil::WriteAtomic(File(), std::string(3000, '\1'));
  KeyValueStore second(File());
  ASSERT_TRUE(second.movedAside());
  // The plain ".damaged" name belongs to the first copy, so the second takes a number instead of
  // overwriting it.
  EXPECT_EQ(second.movedAside()->filename().string(), "store.sqlite.damaged.1");
  EXPECT_TRUE(fs::exists(File().string() + ".damaged"));
}

// Another program's SQLite database at `file`, in WAL mode; with
// `keepJournal` its last writes stay in "-wal", as after a killed process.
void ForeignDatabase(const fs::path& file, const char* schema, bool keepJournal) {
  sqlite3* db = nullptr;
  // The ASSERT macros return from the function on failure, which is why it is void; they end this
  // helper, not the test that calls it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // SQLite normally folds the WAL into the database and deletes it when the last connection
  // closes. This setting turns that off, so the "-wal" file survives sqlite3_close.
  if (keepJournal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, FileThatCannotHoldTheRecordIsMovedAsideAndAFreshStoreStarts) {
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"a folder in its place", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
      {"another program's database",
       [](const fs::path& f) { ForeignDatabase(f, "CREATE TABLE scores(name, points)", false); }},
      {"a prefs table of another shape",
       [](const fs::path& f) { ForeignDatabase(f, "CREATE TABLE prefs(a, b, c)", false); }},
      {"a folder in its journal's place",
       [](const fs::path& f) {
         // The temporary store closes at the end of this statement, before a folder takes the
         // journal's name; the database itself stays sound.
         KeyValueStore(f).SetInt("PlayerCoin", 1);
         fs::create_directories(f.string() + "-wal");
       }},
  };
  int n = 0;
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    std::string fileName = "case";
    fileName += std::to_string(n++);
    const fs::path file = dataDir->path() / fileName;
    damage(file);
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_TRUE(store.persistent());
    ASSERT_TRUE(store.movedAside().has_value());
    // movedAside() works as a base name: where only the journal was moved, just the name with
    // "-wal" added exists.
    EXPECT_TRUE(fs::exists(*store.movedAside()) || fs::exists(store.movedAside()->string() + "-wal"))
        << "the old file is kept beside the new one";
    EXPECT_TRUE(log.Contains("moved it aside"));
    EXPECT_TRUE(store.SetInt("PlayerCoin", 3));
    EXPECT_EQ(KeyValueStore(file).GetInt("PlayerCoin"), 3) << "the fresh store is durable";
  }
}

TEST_F(KeyValueStoreTest, JournalOfAnotherDatabaseIsMovedAsideAndTheRecordKept) {
  { KeyValueStore(File()).SetInt("PlayerCoin", 640); }
  const fs::path other = dataDir->path() / "other.sqlite";
  ForeignDatabase(other, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES('x', 1)", true);
  ASSERT_TRUE(fs::exists(other.string() + "-wal"));
  // Puts the foreign journal where SQLite looks for the store's own.
  fs::copy_file(other.string() + "-wal", File().string() + "-wal", fs::copy_options::overwrite_existing);
  // The "-shm" file is the index to a WAL. One left from an earlier journal would not match the
  // planted file, and SQLite rebuilds it when it is absent.
  fs::remove(File().string() + "-shm");
  LogCapture log;
  KeyValueStore store(File());
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.GetInt("PlayerCoin"), 640) << "the record is not reset by a stranger's journal";
  ASSERT_TRUE(store.movedAside().has_value());
  EXPECT_TRUE(fs::exists(store.movedAside()->string() + "-wal"));
  EXPECT_TRUE(log.Contains("journal"));
}

TEST_F(KeyValueStoreTest, UnopenableFileKeepsValuesInMemoryForTheRunAndDeletesNothing) {
  // The data folder's place holds a file: no store can be made there, not even a fresh one.
  const fs::path blocker = dataDir->path() / "blocker";
  engine::FileUtil::WriteAtomic(blocker, "the player's own file");
  LogCapture log;
  // The parent is a regular file, so no path below it can be opened or created.
  KeyValueStore store(blocker / "store.sqlite");
  EXPECT_FALSE(store.persistent());
  EXPECT_EQ(engine::FileUtil::ReadAll(blocker).value_or(""), "the player's own file");
  // Writes still succeed and read back, so callers need no special case; persistent() is what
  // tells them the value will not last.
  EXPECT_TRUE(store.SetInt("PlayerCoin", 9));
  EXPECT_EQ(store.GetInt("PlayerCoin"), 9);
  EXPECT_TRUE(log.Contains("memory only"));
}

// Makes `dir` a folder nobody may add files to while alive: write bits off,
// or for root, who ignores those, the immutable flag. ok() is false where the
// file system allows neither.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)) {
    if (::geteuid() != 0) {
      std::error_code ec;
      // Without the write bit nothing can be created, renamed or deleted in the folder, which
      // rules out both a journal and moving the file aside. Read and execute stay, so the file can
      // still be opened.
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, ec);
      ok_ = !ec;
      return;
    }
    // The flag calls need an open descriptor, which is kept so that the destructor can undo the
    // change.
    fd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      // FS_IOC_SETFLAGS replaces the whole set, so the current flags are read first and one bit is
      // added.
      flags |= FS_IMMUTABLE_FL;
      ok_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
  }
  // Has to run before the temporary data folder is deleted, as its contents could not be removed
  // otherwise; the test below keeps the object in an inner scope.
  ~ReadOnlyFolder() {
    if (::geteuid() != 0) {
      std::error_code ec;
      fs::permissions(dir_, fs::perms::owner_all, ec);
    } else if (fd_ >= 0) {
      int flags = 0;
      // Clears the flag only if the constructor managed to set it.
      if (ok_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
      }
      ::close(fd_);
    }
  }
  bool ok() const { return ok_; }

 private:
  fs::path dir_;
  int fd_ = -1;
  bool ok_ = false;
};

TEST_F(KeyValueStoreTest, ReadOnlyFolderShowsTheRecordForTheRunAndChangesNothing) {
  const fs::path folder = dataDir->path() / "read-only";
  const fs::path file = folder / "store.sqlite";
  {
    KeyValueStore store(file);
    store.SetInt("PlayerCoin", 640);
    store.SetString("PlayerFinishSong", "1001,1003");
  }
  // Read after the first store has closed, so these are the settled bytes to compare with at the
  // end.
  const std::string before = engine::FileUtil::ReadAll(file).value_or("");
  {
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.ok()) GTEST_SKIP() << "this file system cannot make a folder read-only";
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("PlayerCoin"), 640) << "the player's record still shows";
    EXPECT_EQ(store.GetString("PlayerFinishSong"), "1001,1003");
    // Changes the copy in memory only; the comparison of bytes below shows that it never reaches
    // the file.
    EXPECT_TRUE(store.SetInt("PlayerCoin", 700));
    EXPECT_EQ(store.GetInt("PlayerCoin"), 700);
    EXPECT_TRUE(log.Contains("memory only"));
  }
  EXPECT_EQ(engine::FileUtil::ReadAll(file).value_or(""), before) << "the file is left as it was";
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

TEST_F(KeyValueStoreTest, PlayerPrefsFollowsTheDataFolder) {
  engine::PlayerPrefs::SetInt("PlayerCoin", 5);
  EXPECT_TRUE(fs::exists(dataDir->path() / engine::PlayerPrefs::kFileName));
  TempDir other;
  engine::Application::SetPersistentDataPath(other.path());
  // The default of -1 tells a missing key from any value stored in this test.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCoin", -1), -1) << "a new folder is a new record";
  engine::PlayerPrefs::SetInt("PlayerCoin", 6);
  engine::Application::SetPersistentDataPath(dataDir->path());
  // Going back finds 5 and not 6: each folder keeps its own record.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerCoin"), 5);
}

}  // namespace
}  // namespace tempodash::test
