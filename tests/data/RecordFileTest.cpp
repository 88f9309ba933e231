// The player's record file across killed processes, damaged files and the
// headless --prefs command.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>

#include "core/JsonText.h"
#include "engine/io/FileUtil.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

namespace fs = std::filesystem;

// Starts the coin writer, reads what it prints, kills it with SIGKILL once it
// has printed `killAfter` lines (it keeps running ahead of the pipe, so the
// kill lands at an arbitrary point of a write), and returns the last complete
// value it printed.
int RunAndKillCoinWriter(const fs::path& dataDir, int total, int killAfter) {
  // The child writes into this pipe as its standard output, so the parent sees each printed value
  // in order. A pipe that cannot be opened gives -1, which fails the caller's first check because
  // `killAfter` is at least 1.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::string program = TEMPODASH_COIN_WRITER, dir = dataDir.string(), count = std::to_string(total);
    // `execv` takes pointers to writable characters, which is why these are `std::string` objects
    // with `data()` and not literals. They must stay alive until the call, and the list must end
    // with a null pointer.
    char* args[] = {program.data(), dir.data(), count.data(), nullptr};
    ::execv(args[0], args);
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  std::string output;
  int lines = 0;
  bool killed = false;
  char buf[4096];
  ssize_t n;
  // Reading goes on after the kill to drain what the pipe still holds. The loop ends when `read`
  // returns 0, and that needs the parent's own write end closed first, or the pipe would never
  // reach its end.
  while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) {
    output.append(buf, static_cast<size_t>(n));
    // One read can bring many lines, so the count may jump well past `killAfter` before the kill
    // is sent.
    for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    if (!killed && lines >= killAfter) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Only complete lines count: the last one may have been cut by the kill.
  size_t end = output.rfind('\n');
  if (end == std::string::npos) return 0;
  // For the output "41\n42\n4" `end` is 5 and `start` is 2, so the text taken begins at "42".
  // `stoi` stops at the newline, so the cut "4" behind it plays no part.
  size_t start = output.rfind('\n', end - 1);
  return std::stoi(output.substr(start == std::string::npos ? 0 : start + 1, end));
}

TEST(RecordFileTest, KilledWriterNeverLosesAPrintedCoinValue) {
  std::mt19937 rng(std::random_device{}());
  constexpr int kWrites = 5000;
  for (int run = 0; run < 6; ++run) {
    TempDir dir;
    // The upper limit of 4500 leaves at least 500 values unprinted when the kill is decided, so
    // the writer should still be busy. The seed is random, so the trace below is what tells which
    // kill point failed.
    const int killAfter = std::uniform_int_distribution<int>(1, kWrites - 500)(rng);
    SCOPED_TRACE("run " + std::to_string(run) + ", kill after line " + std::to_string(killAfter));
    const int lastPrinted = RunAndKillCoinWriter(dir.path(), kWrites, killAfter);
    ASSERT_GE(lastPrinted, killAfter);
    ASSERT_LT(lastPrinted, kWrites) << "the kill came before the writer finished";
    engine::KeyValueStore store(dir.path() / engine::PlayerPrefs::kFileName);
    ASSERT_FALSE(store.movedAside()) << "a kill never damages the file";
    // The default of -1 lies below any printed value, so a missing key fails the lower bound
    // instead of passing as zero coins.
    const int stored = store.GetInt("PlayerCoin", -1);
    EXPECT_GE(stored, lastPrinted);
    EXPECT_LE(stored, lastPrinted + 1) << "at most the write after the last print";
  }
}

ProcessResult Prefs(const fs::path& dataDir, std::vector<std::string> args) {
  std::vector<std::string> argv{GameProgramPath(), "--headless", "--data-dir", dataDir.string(), "--prefs"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}

// Trailing newlines go first, as otherwise the last line would be the empty one after them.
// Anything the program printed before its last line is skipped.
Json LastLineAsJson(const std::string& out) {
  std::string text = out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return JsonText::Parse(text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1));
}

TEST(RecordFileTest, PrefsCommandRunsTheLaunchStepAndPrintsTheStore) {
  TempDir dir;
  ProcessResult first = Prefs(dir.path(), {"list"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  Json record = LastLineAsJson(first.out);
  EXPECT_EQ(record["firstEnterGame"], 1);
  EXPECT_EQ(record["PlayerPower"], 11);
  EXPECT_EQ(record["PlayerBgmVolume"], 0.5);
  EXPECT_EQ(record["PlayerSelectCar1"], 1);

  {
    // The inner block closes this store before the next process opens the same file.
    engine::KeyValueStore store(dir.path() / engine::PlayerPrefs::kFileName);
    store.SetInt("PlayerCoin", 77);
    store.SetString("PlayerFinishSong", "1001,1003");
  }
  ProcessResult second = Prefs(dir.path(), {"list"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(LastLineAsJson(second.out)["PlayerCoin"], 77) << "a second launch keeps the record";
  EXPECT_EQ(Prefs(dir.path(), {"get", "PlayerFinishSong"}).out, "1001,1003\n");
  EXPECT_EQ(Prefs(dir.path(), {"get", "PlayerSoundsVolume"}).out, "0.5\n");
  ProcessResult missing = Prefs(dir.path(), {"get", "NoSuchKey"});
  // The exit code tells the cases apart: 1 for a key that is not there, 2 for an unknown
  // subcommand or for `--prefs` without `--headless`.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("NoSuchKey"), std::string::npos);
  EXPECT_EQ(Prefs(dir.path(), {"frobnicate"}).exitCode, 2);
  EXPECT_EQ(RunProcess({GameProgramPath(), "--data-dir", dir.str(), "--prefs", "list"}).exitCode, 2);
}

TEST(RecordFileTest, DamagedRecordFileStartsTheGameFresh) {
  const std::pair<const char*, std::function<void(const fs::path&)>> damages[] = {
      {"garbage", [](const fs::path& f) { engine::FileUtil::WriteAtomic(f, std::string(9000, '\x7f')); }},
      {"truncated", [](const fs::path& f) { fs::resize_file(f, 1500); }},
      {"another program's database",
       [](const fs::path& f) {
         // The last kind of damage is a sound SQLite file without the `prefs` table, so only its
         // contents can give it away. The temporary store closes at the end of its statement,
         // before the file is renamed into place.
         fs::remove(f);
         engine::KeyValueStore(f.string() + ".tmp").SetInt("x", 1);
         fs::rename(f.string() + ".tmp", f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "DROP TABLE prefs; CREATE TABLE scores(name)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path file = dir.path() / engine::PlayerPrefs::kFileName;
    {
      engine::KeyValueStore store(file);
      store.SetInt("firstEnterGame", 1);
      // These 300 entries make the file much larger than 1500 bytes, so the truncation really cuts
      // it.
      for (int i = 0; i < 300; ++i) store.SetInt(std::to_string(1000 + i) + "LevelScore", i);
    }
    damage(file);
    ProcessResult run = Prefs(dir.path(), {"list"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
    // The old record held no `PlayerPower`, so the 11 was written by this launch.
    EXPECT_EQ(LastLineAsJson(run.out)["PlayerPower"], 11) << "the player starts fresh";
    EXPECT_TRUE(fs::exists(file.string() + ".damaged")) << "the damaged file is kept aside";
  }
}

}  // namespace
}  // namespace tempodash::test
