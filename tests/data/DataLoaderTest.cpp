/*
 * Checks how the two DataManager loaders decrypt and parse a text and report it through a callback
 * that takes the document and a success flag. A bundled resource that cannot be read gives one
 * failed call with a null document. A device file in the data folder does the same but is also
 * deleted, while a missing one calls nothing. Each test puts its input into memory resources or a
 * temporary data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

namespace {

// Keeps one entry per callback call, so a test can check how often it was called as well as with
// what.
struct Calls {
  int count = 0;
  std::vector<bool> flags;
  std::vector<bool> nulls;
  // The callback captures this, so the Calls object must outlive the load it is passed to.
  DataManager::LoadCallback Recorder() {
    return [this](const Json& doc, bool ok) {
      ++count;
      flags.push_back(ok);
      nulls.push_back(doc.is_null());
    };
  }
};

class Loaders : public test::EngineTest {
 protected:
  // Encrypts under the key the loaders decrypt with, so that only the JSON inside decides the
  // outcome.
  std::string Envelope(const std::string& json) { return AESUtils::AESEncrypt(json, GameConfig::aesKey()); }
  std::string FilePath(const std::string& name) { return dataDir->str() + "/GameData/" + name; }
};

}  // namespace

TEST_F(Loaders, LocalResourceSucceedsWithTheDocument) {
  engine::Resources::AddMemory("GameData/Good", Envelope(R"({"a":[1,2]})"));
  Json seen;
  bool ok = false;
  // The callback runs before the loader returns, since the results are checked right after it. The
  // document arrives by reference and is copied to be used later.
  DataManager::LoadConfigDataFromLocal("GameData/Good", [&](const Json& doc, bool success) {
    seen = doc;
    ok = success;
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen["a"][1], 2);
}

TEST_F(Loaders, BadLocalResourcesReportFailureOnce) {
  // 100000 nested arrays are well-formed JSON, but a parser that recursed without limit would
  // exhaust the stack. The load must fail in the ordinary way instead.
  std::string deep(100000, '[');
  std::vector<std::pair<std::string, std::string>> cases = {
      {"GameData/NotBase64", "%%%"},
      {"GameData/WrongKey", AESUtils::AESEncrypt("[1]", "ffffffffffffffffffffffffffffffff")},
      {"GameData/NotJson", Envelope("{oops")},
      {"GameData/Deep", Envelope(deep + std::string(100000, ']'))},
      {"GameData/Empty", ""},
  };
  for (auto& [name, text] : cases) engine::Resources::AddMemory(name, text);
  // Added after the loop that registers the resources, so this name really has none.
  cases.push_back({"GameData/Missing", ""});
  for (auto& [name, text] : cases) {
    Calls calls;
    DataManager::LoadConfigDataFromLocal(name, calls.Recorder());
    EXPECT_EQ(calls.count, 1) << name;
    EXPECT_EQ(calls.flags, std::vector<bool>{false}) << name;
    EXPECT_EQ(calls.nulls, std::vector<bool>{true}) << name;
  }
}

TEST_F(Loaders, ACallbackErrorIsReportedAsASecondFailedCall) {
  engine::Resources::AddMemory("GameData/Good", Envelope("[1]"));
  std::vector<bool> flags;
  DataManager::LoadConfigDataFromLocal("GameData/Good", [&](const Json&, bool ok) {
    // The flag is noted before the throw, so the first call is recorded too. Throwing only on
    // success lets the second, failed call return normally.
    flags.push_back(ok);
    if (ok) throw std::runtime_error("reader failed");
  });
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));

  // For a device file the same also deletes it.
  std::string path = FilePath("Good.json");
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, Envelope("[1]")));
  flags.clear();
  DataManager::LoadConfigDataFromPath(path, [&](const Json&, bool ok) {
    flags.push_back(ok);
    if (ok) throw std::runtime_error("reader failed");
  });
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  // The content was readable; the reader's exception alone is enough to lose the file.
  EXPECT_FALSE(engine::FileUtil::Exists(path));
}

TEST_F(Loaders, DeviceFileRules) {
  // Missing: reads as empty text, fails, and since there is no file nothing is called.
  Calls missing;
  DataManager::LoadConfigDataFromPath(FilePath("None.json"), missing.Recorder());
  EXPECT_EQ(missing.count, 0);

  // Damaged: deleted, and one failed call.
  for (std::string damaged : {std::string("garbage"), Envelope("[1,2,3]").substr(0, 20), std::string()}) {
    // The three inputs are plain text, an envelope cut to 20 characters and an empty file. The
    // empty one differs from the missing file above: it exists, so it is deleted and reported.
    std::string path = FilePath("Damaged.json");
    ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, damaged));
    Calls calls;
    DataManager::LoadConfigDataFromPath(path, calls.Recorder());
    EXPECT_EQ(calls.flags, std::vector<bool>{false});
    EXPECT_FALSE(engine::FileUtil::Exists(path));
  }

  // Good: kept.
  std::string path = FilePath("Fine.json");
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, Envelope(R"(["ok"])")));
  Calls calls;
  DataManager::LoadConfigDataFromPath(path, calls.Recorder());
  EXPECT_EQ(calls.flags, std::vector<bool>{true});
  EXPECT_TRUE(engine::FileUtil::Exists(path));
}

TEST_F(Loaders, SecretsNeverReachTheLog) {
  test::LogCapture log;
  // Debug level lets the most detailed messages through to the check. The level is global, so it
  // is put back afterwards.
  engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
  engine::Resources::AddMemory("GameData/WrongKey", AESUtils::AESEncrypt("[1]", "ffffffffffffffffffffffffffffffff"));
  DataManager::LoadConfigDataFromLocal("GameData/WrongKey", [](const Json&, bool) {});
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  // Without any line, the loop below would pass without having checked anything.
  ASSERT_FALSE(log.lines().empty());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(GameConfig::aesKey()), std::string::npos) << line;
}

TEST_F(Loaders, DevicePathsThatLeaveTheDataFolderAreNeverReadNorDeleted) {
  // Level file paths are built from song names of the server's list.
  test::TempDir outside;
  const std::string victim = outside.str() + "/Precious-hard.json";
  // The content is deliberately damaged: if the loader treated this as one of its own files, the
  // deletion rule would remove it and the test would notice.
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(victim, "not an envelope"));
  // Climbs out of the level folder with "../" steps to the same file that victim names by its
  // absolute path, so both spellings are tried.
  const std::string climbing = GameConfig::songLevelPatch() + "../" +
                               std::filesystem::relative(outside.path(), dataDir->path()).string() +
                               "/Precious-hard.json";
  for (const std::string& path : {climbing, victim}) {
    SCOPED_TRACE(path);
    Calls calls;
    test::LogCapture log;
    DataManager::LoadConfigDataFromPath(path, calls.Recorder());
    // A refused path is reported as one failed call, like a damaged file, but nothing is deleted.
    EXPECT_EQ(calls.flags, std::vector<bool>{false});
    EXPECT_TRUE(engine::FileUtil::Exists(victim));
  }
  // A name that only wanders inside the folder is still an ordinary device file.
  const std::string inside = GameConfig::songLevelPatch() + "../GameData/Inside.json";
  // This path also contains "../" but ends inside the data folder, so it is the resolved place
  // that counts, not the spelling.
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(inside, Envelope(R"(["ok"])")));
  Calls calls;
  DataManager::LoadConfigDataFromPath(inside, calls.Recorder());
  EXPECT_EQ(calls.flags, std::vector<bool>{true});
}
