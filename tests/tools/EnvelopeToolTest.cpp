/*
 * Runs the content tool as a separate process on files in a temporary folder and checks its
 * encryption, digest and folder commands by exit code, output and the files it leaves. The fixture
 * writes the input, runs the tool and reads the result back. Envelopes are checked from two sides:
 * against the openssl command line with the same key and IV, and with AESUtils and the keys from
 * GameConfig. The last test needs no fixture and runs the game program for its level summary.
 */
#include <gtest/gtest.h>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;
using test::RunProcess;

namespace {

// Gives the lower-case digits that openssl takes after -K and -iv, high half of each byte first:
// the byte 0x4f becomes "4f".
std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out.push_back(d[bytes[i] >> 4]);
    out.push_back(d[bytes[i] & 15]);
  }
  return out;
}

class EnvelopeTool : public ::testing::Test {
 protected:
  // The name may hold folders, as in "src/Level/a-hard.json"; nothing here creates them, so the
  // tests count on WriteAtomic to do it. The check is an EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (dir.path() / name).string();
    EXPECT_TRUE(engine::FileUtil::WriteAtomic(path, bytes));
    return path;
  }
  // A file that is absent reads as "<missing>", so a comparison fails with a visible text instead
  // of dereferencing an empty optional.
  std::string Read(const std::string& path) { return engine::FileUtil::ReadAll(path).value_or("<missing>"); }
  test::ProcessResult Tool(std::vector<std::string> args) {
    // The program's path goes first, since RunProcess takes the whole argument vector including
    // the program.
    args.insert(args.begin(), test::ContentToolPath());
    return RunProcess(args);
  }
  // What OpenSSL's own command line makes of `in` with the given key text and stored IV bytes.
  test::ProcessResult OpenSsl(const std::string& mode, const std::string& key, const std::string& storedIvHex,
                              const std::string& in, const std::string& out) {
    auto k = AESUtils::KeyBytes(key);
    // The stored bytes pass through the same AESUtils steps, first to text and then to IV bytes,
    // so openssl gets the IV in its final form while the tool is given the stored form through
    // --iv-hex.
    auto iv = AESUtils::IvBytes(AESUtils::IvTextFromStoredBytes(Settings::HexToBytes(storedIvHex)));
    // With -K and -iv openssl uses the given bytes directly and derives nothing from a password,
    // so its output carries no salt header. -A keeps the base64 on one line, which the text
    // comparison with the tool's file needs.
    std::vector<std::string> args = {"/usr/bin/openssl",
                                     "enc",
                                     "-aes-256-cbc",
                                     "-base64",
                                     "-A",
                                     "-K",
                                     Hex(k.data(), k.size()),
                                     "-iv",
                                     Hex(iv.data(), iv.size()),
                                     "-in",
                                     in,
                                     "-out",
                                     out};
    // Position 2 is just behind "enc", so -d is read as an option of that command. Any mode other
    // than "decrypt" encrypts.
    if (mode == "decrypt") args.insert(args.begin() + 2, "-d");
    return RunProcess(args);
  }
  test::TempDir dir;
};

// 32 hex digits make 16 bytes, the size of one AES block. The tool and openssl must both get this
// value, or their envelopes would differ.
const std::string kStoredIvHex = "54656d706fc32844617368e282ff2180";

}  // namespace

TEST_F(EnvelopeTool, EncryptMatchesOpenSslAndDecryptOpensIt) {
  const std::string plain = R"([["1000","0","1","0","0","0"],["1500","2","0","0","0","0"]])";
  const std::string key = "0123456789abcdef0123456789ABCDEF";
  std::string in = Write("plain.json", plain);
  std::string ours = (dir.path() / "ours.json").string();
  std::string theirs = (dir.path() / "theirs.json").string();
  ASSERT_EQ(Tool({"encrypt", "--key", key, "--iv-hex", kStoredIvHex, in, ours}).exitCode, 0);
  ASSERT_EQ(OpenSsl("encrypt", key, kStoredIvHex, in, theirs).exitCode, 0);
  // Line ends after the base64 are not part of the envelope, so they are taken off before the two
  // texts are compared.
  std::string theirText = Read(theirs);
  while (!theirText.empty() && theirText.back() == '\n') theirText.pop_back();
  EXPECT_EQ(Read(ours), theirText);

  // Their envelope opens with our decrypt, ours with theirs.
  std::string back = (dir.path() / "back.json").string();
  // Equal text alone would not test the tool's decrypt, so each side also opens the envelope the
  // other one made.
  ASSERT_EQ(Tool({"decrypt", "--key", key, "--iv-hex", kStoredIvHex, theirs, back}).exitCode, 0);
  EXPECT_EQ(Read(back), plain);
  std::string back2 = (dir.path() / "back2.json").string();
  ASSERT_EQ(OpenSsl("decrypt", key, kStoredIvHex, ours, back2).exitCode, 0);
  EXPECT_EQ(Read(back2), plain);
}

TEST_F(EnvelopeTool, DefaultsUseTheBuildKeysAndTheGameOpensTheResult) {
  std::string in = Write("plain.json", "[1,2,3]");
  std::string out = (dir.path() / "enc.json").string();
  // No key is named here, so the tool must pick the same one that GameConfig::aesKey() returns;
  // with --paint it must pick PaintAesKey() instead.
  ASSERT_EQ(Tool({"encrypt", in, out}).exitCode, 0);
  EXPECT_EQ(AESUtils::AESDecrypt(Read(out), GameConfig::aesKey()), "[1,2,3]");
  std::string paint = (dir.path() / "paint.json").string();
  ASSERT_EQ(Tool({"encrypt", "--paint", in, paint}).exitCode, 0);
  EXPECT_EQ(AESUtils::AESDecrypt(Read(paint), GameConfig::PaintAesKey()), "[1,2,3]");
}

TEST_F(EnvelopeTool, BadInputGivesAClearErrorAndNoOutput) {
  std::string junk = Write("junk.json", "this is not an envelope");
  std::string out = (dir.path() / "out.json").string();
  auto r = Tool({"decrypt", junk, out});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("not a valid envelope"), std::string::npos) << r.err;
  // A failed decrypt must not leave a file behind that could be taken for a result.
  EXPECT_FALSE(engine::FileUtil::Exists(out));

  std::string other = (dir.path() / "other.json").string();
  std::string in = Write("plain.json", "[1]");
  // This envelope is well formed but made with another key. The decrypt below names no key, so it
  // tries the build's key and has to fail.
  ASSERT_EQ(Tool({"encrypt", "--key", "ffffffffffffffffffffffffffffffff", in, other}).exitCode, 0);
  EXPECT_NE(Tool({"decrypt", other, out}).exitCode, 0);

  // Three hex digits cannot form whole bytes. Exit code 2 marks a wrong command line, as do the
  // missing output path and the unknown command that follow.
  EXPECT_EQ(Tool({"encrypt", "--iv-hex", "abc", in, out}).exitCode, 2);
  EXPECT_EQ(Tool({"encrypt", in}).exitCode, 2);
  EXPECT_EQ(Tool({"frobnicate"}).exitCode, 2);
  // The keys are never printed, whatever happens.
  EXPECT_EQ(r.err.find(GameConfig::aesKey()), std::string::npos);
}

TEST_F(EnvelopeTool, Md5PrintsTheDigest) {
  std::string f = Write("f.bin", "abc");
  auto r = Tool({"md5", f});
  EXPECT_EQ(r.exitCode, 0);
  // This is the well-known MD5 test value for "abc", followed by the one newline the tool prints.
  EXPECT_EQ(r.out, "900150983cd24fb0d6963f7d28e17f72\n");
  EXPECT_NE(Tool({"md5", (dir.path() / "none").string()}).exitCode, 0);
}

TEST_F(EnvelopeTool, EncryptTreeWalksLevelAndGameDataFolders) {
  Write("src/Level/a-hard.json", "[[\"1\",\"1\",\"0\",\"0\",\"0\",\"0\"]]");
  Write("src/Level/deeper/b-terrain.json", "[[\"0\",\"1\",\"0\",\"0\",\"1\",\"0\"]]");
  Write("src/Level/notes.txt", "skipped");
  Write("src/GameData/SongList_v2.json", "{\"songs\":[]}");
  std::string src = (dir.path() / "src").string(), dest = (dir.path() / "dest").string();
  // With --level only the Level folder is handled: its JSON files arrive encrypted, the text file
  // is left out, and GameData waits for the second run with --game-data.
  ASSERT_EQ(Tool({"encrypt-tree", "--level", src, dest}).exitCode, 0);
  EXPECT_EQ(AESUtils::AESDecrypt(Read(dest + "/Level/a-hard.json"), GameConfig::aesKey()),
            "[[\"1\",\"1\",\"0\",\"0\",\"0\",\"0\"]]");
  EXPECT_TRUE(engine::FileUtil::Exists(dest + "/Level/b-terrain.json")) << "subfolders flatten into the target";
  EXPECT_FALSE(engine::FileUtil::Exists(dest + "/Level/notes.txt"));
  EXPECT_FALSE(engine::FileUtil::Exists(dest + "/GameData/SongList_v2.json"));
  ASSERT_EQ(Tool({"encrypt-tree", "--game-data", src, dest}).exitCode, 0);
  EXPECT_EQ(AESUtils::AESDecrypt(Read(dest + "/GameData/SongList_v2.json"), GameConfig::aesKey()), "{\"songs\":[]}");
}

TEST(GameProgram, PrintsTheBuiltInLevelSummary) {
  test::TempDir data;
  auto r = RunProcess({test::GameProgramPath(), "--summary", "--data-dir", data.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // rfind with position 0 can only match at the very start, so this tests for a prefix and does
  // not search the rest of the output.
  EXPECT_EQ(r.out.rfind("NeonSkyline: ", 0), 0u) << "the song list's first song: " << r.out;
  EXPECT_NE(r.out.find("note rows"), std::string::npos);
  auto small = RunProcess({test::GameProgramPath(), "--summary", "--data-dir", data.str(), "--song", "FirstLight"});
  EXPECT_NE(small.out.find("FirstLight: 73 note rows"), std::string::npos) << small.out;
  auto bad = RunProcess({test::GameProgramPath(), "--summary", "--data-dir", data.str(), "--song", "NoSuchSong"});
  EXPECT_NE(bad.exitCode, 0);
}
