#include <gtest/gtest.h>

#include <cmath>

#include "core/AESUtils.h"
#include "core/Base64.h"
#include "core/GameConfig.h"
#include "core/MD5Utils.h"
#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/Utf8.h"
#include "core/ZipUtils.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

namespace {
const std::string kKey = "0123456789abcdef0123456789ABCDEF";
std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(d[c >> 4]);
    out.push_back(d[c & 15]);
  }
  return out;
}
}  // namespace

TEST(Utf8, MaximalSubpartsBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      {"abc", U"abc"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xC3\x28", U"\uFFFD("},            // lead byte cut short by an ASCII byte
      {"\xE2\x82\xFF!", U"\uFFFD\uFFFD!"},  // two valid bytes of three, then an impossible byte
      {"\xF0\x9F\x98", U"\uFFFD"},          // truncated four-byte sequence: one replacement
      {"\x80\x80", U"\uFFFD\uFFFD"},        // lone continuation bytes: one each
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is ill-formed from its second byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong lead bytes never start a sequence
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << Hex(c.bytes);
}

TEST(AESUtils, IvIsDerivedFromTheStoredBytesReadAsText) {
  // Stored bytes "Tempo" C3 28 "Dash" E2 82 FF 21 80: the reading is
  // "Tempo\uFFFD(Dash\uFFFD\uFFFD!\uFFFD" plus one pad space, and the first 16 bytes
  // of its UTF-8 form are the IV.
  std::string stored = Settings::HexToBytes("54656d706fc32844617368e282ff2180");
  std::string text = AESUtils::IvTextFromStoredBytes(stored);
  auto iv = AESUtils::IvBytes(text);
  EXPECT_EQ(Hex(std::string(iv.begin(), iv.end())), "54656d706fefbfbd2844617368efbfbd");
  // Short text is padded with spaces; a key shorter than 32 too.
  auto shortIv = AESUtils::IvBytes("ab");
  EXPECT_EQ(Hex(std::string(shortIv.begin(), shortIv.end())), "61622020202020202020202020202020");
  auto key = AESUtils::KeyBytes("k");
  EXPECT_EQ(key[0], 'k');
  EXPECT_EQ(key[31], ' ');
}

TEST(AESUtils, EnvelopeSizesAndRoundTrip) {
  std::string empty = AESUtils::AESEncrypt("", kKey);
  EXPECT_EQ(empty.size(), 24u);
  EXPECT_EQ(empty.substr(22), "==");
  EXPECT_EQ(Base64::Decode(AESUtils::AESEncrypt("0123456789abcdef", kKey))->size(), 32u);
  EXPECT_EQ(AESUtils::AESEncrypt("0123456789abcdef", kKey).size(), 44u);
  for (std::string plain : {std::string(""), std::string("[1,2]"), std::string(5000, 'x'), std::string("\xC3\xA9t\xC3\xA9")}) {
    EXPECT_EQ(AESUtils::AESDecrypt(AESUtils::AESEncrypt(plain, kKey), kKey), plain);
  }
}

// Texts enciphered by the openssl command line (AES-256-CBC, PKCS#7) with
// the same key and IV bytes read the same both ways.
TEST(AESUtils, AgreesWithTheStandardCipher) {
  const std::string iv = "fedcba9876543210";
  const struct {
    std::string plain, cipher;
  } cases[] = {
      {"[[1,2,3]]", "UrehPC0vDcew3XGOWwmevg=="},                                                  // under a block
      {std::string(40, 'x'), "Z/gIV9ljcElsln1uaAqOY3i/RGcMMOq2yRFE3/vs3Bzy7zpW9npxtvWcd3iEnH08"},  // three blocks
      {"0123456789abcdef", "pyGr0KY8/LmPbml2tpqhItZxRiHPHf525i+UUUbSUic="},                     // a whole padding block
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AESUtils::AESEncrypt(c.plain, kKey, iv), c.cipher) << c.plain;
    EXPECT_EQ(AESUtils::AESDecrypt(c.cipher, kKey, iv), c.plain) << c.plain;
  }
}

TEST(AESUtils, BadEnvelopesFailWithoutPartialText) {
  std::string good = AESUtils::AESEncrypt("[[1,2,3]]", kKey);
  std::string otherKey = "ffffffffffffffffffffffffffffffff";
  std::vector<std::string> bad = {
      "",                                        // no ciphertext at all
      "not base64 !!",                           // outside the alphabet
      good.substr(0, good.size() - 4),           // truncated by one Base64 quantum
      good.substr(1),                            // shifted
      Base64::Encode("0123456789abcde"),         // not a multiple of 16
  };
  for (const auto& text : bad) EXPECT_THROW(AESUtils::AESDecrypt(text, kKey), AESError) << text;
  // A wrong key almost always fails the padding check; if it "succeeds" the text is garbage.
  try {
    EXPECT_NE(AESUtils::AESDecrypt(good, otherKey), "[[1,2,3]]");
  } catch (const AESError&) {
  }
}

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(Base64::Decode("aGk=").value_or("?"), "hi");
  EXPECT_EQ(Base64::Decode("aG k=\n").value_or("?"), "hi");
  EXPECT_FALSE(Base64::Decode("aGk").has_value());
  EXPECT_FALSE(Base64::Decode("a=Gk").has_value());
  EXPECT_FALSE(Base64::Decode("a===").has_value());
  EXPECT_EQ(Base64::Decode("").value_or("?"), "");
}

TEST(NumberText, ParsesAsTheLevelFilesNeed) {
  EXPECT_EQ(NumberText::ParseInt(" 42 "), 42);
  EXPECT_EQ(NumberText::ParseInt("-7"), -7);
  EXPECT_EQ(NumberText::ParseInt("+7"), 7);
  EXPECT_EQ(NumberText::ParseInt("-2147483648"), INT32_MIN);
  for (const char* bad : {"", " ", "1.5", "1e3", "2147483648", "123456789012345678901234567890", "0x10", "--1"})
    EXPECT_THROW(NumberText::ParseInt(bad), std::invalid_argument) << bad;
  EXPECT_FLOAT_EQ(NumberText::ParseFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(NumberText::ParseFloat("-.25"), -0.25f);
  EXPECT_FLOAT_EQ(NumberText::ParseFloat("1e2"), 100.0f);
  EXPECT_TRUE(std::isnan(NumberText::ParseFloat("NaN")));
  EXPECT_TRUE(std::isinf(NumberText::ParseFloat("1e400")));
  for (const char* bad : {"", "abc", "1.5x", "1,5"}) EXPECT_THROW(NumberText::ParseFloat(bad), std::invalid_argument);
}

TEST(MD5Utils, DigestsFilesAndReportsMissingOnes) {
  test::TempDir dir;
  std::string path = (dir.path() / "f.txt").string();
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, "abc"));
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile(path), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile((dir.path() / "missing").string()), "");
  try {
    MD5Utils::GetMD5HashFromFile(dir.str());
    FAIL() << "a folder cannot be digested";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u);
  }
}

TEST(ZipUtils, GzipRoundTripAndDamage) {
  std::string text = "{\"coins\":120,\"name\":\"Mar\xC3\xAD" "a\"}";
  std::string packed = ZipUtils::CompressString(text);
  auto raw = Base64::Decode(packed);
  ASSERT_TRUE(raw.has_value());
  ASSERT_GE(raw->size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>((*raw)[0]), 0x1f);  // a gzip member
  EXPECT_EQ(static_cast<unsigned char>((*raw)[1]), 0x8b);
  EXPECT_EQ(ZipUtils::DecompressString(packed), text);
  EXPECT_THROW(ZipUtils::DecompressString("!!"), std::runtime_error);
  EXPECT_THROW(ZipUtils::DecompressString(Base64::Encode(raw->substr(0, raw->size() / 2))), std::runtime_error);
}

TEST(GameConfig, PathsAndCarMaterials) {
  test::TempDir dir;
  engine::Application::SetPersistentDataPath(dir.path());
  EXPECT_EQ(GameConfig::songLevelPatch(), dir.str() + "/Level/");
  EXPECT_EQ(GameConfig::auditionLocalSongURL().back(), '/');
  EXPECT_EQ(GameConfig::songlistPatch(), dir.str() + "/GameData/SongList_v2.json");
  EXPECT_EQ(GameConfig::CarMaterialName(1), "Free_Car_Texture_Atlas_Lights");
  EXPECT_EQ(GameConfig::CarMaterialName(5), "Car4_1");
  EXPECT_EQ(GameConfig::CarMaterialName(12), "Car12_3");
  EXPECT_EQ(GameConfig::CarMaterialName(13), "");
  EXPECT_TRUE(GameConfig::versionURL().ends_with("/TempoDash/conf/version_v2.json"));
}

TEST(Utf8, SanitizeKeepsValidTextAndAgreesWithTheDecoder) {
  for (std::string s : {std::string("plain"), std::string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
                        std::string("\xE2\x82"), std::string("a\xFF"), std::string("\xED\xA0\x80"),
                        std::string("\xF4\x90\x80\x80"), std::string("\xC2")}) {
    EXPECT_EQ(Utf8::Sanitize(s), Utf8::Encode(Utf8::Decode(s))) << Hex(s);
    EXPECT_EQ(Utf8::IsValid(s), Utf8::Encode(Utf8::Decode(s)) == s) << Hex(s);
  }
}
