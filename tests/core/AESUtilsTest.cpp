#include <gtest/gtest.h>

#include "core/AESUtils.h"
#include "core/Base64.h"
#include "core/Settings.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

namespace {
const std::string kKey = "0123456789abcdef0123456789ABCDEF";
}  // namespace

TEST(AESUtils, IvIsDerivedFromTheStoredBytesReadAsText) {
  // Stored bytes "Tempo" C3 28 "Dash" E2 82 FF 21 80: the reading is
  // "Tempo\uFFFD(Dash\uFFFD\uFFFD!\uFFFD" plus one pad space, and the first 16 bytes
  // of its UTF-8 form are the IV.
  std::string stored = Settings::HexToBytes("54656d706fc32844617368e282ff2180");
  std::string text = AESUtils::IvTextFromStoredBytes(stored);
  auto iv = AESUtils::IvBytes(text);
  EXPECT_EQ(test::Hex(std::string(iv.begin(), iv.end())), "54656d706fefbfbd2844617368efbfbd");
  // Short text is padded with spaces; a key shorter than 32 too.
  auto shortIv = AESUtils::IvBytes("ab");
  EXPECT_EQ(test::Hex(std::string(shortIv.begin(), shortIv.end())), "61622020202020202020202020202020");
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
  for (std::string plain :
       {std::string(""), std::string("[1,2]"), std::string(5000, 'x'), std::string("\xC3\xA9t\xC3\xA9")}) {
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
      {"[[1,2,3]]", "UrehPC0vDcew3XGOWwmevg=="},  // under a block
      {std::string(40, 'x'), "Z/gIV9ljcElsln1uaAqOY3i/RGcMMOq2yRFE3/vs3Bzy7zpW9npxtvWcd3iEnH08"},  // three blocks
      {"0123456789abcdef", "pyGr0KY8/LmPbml2tpqhItZxRiHPHf525i+UUUbSUic="},  // a whole padding block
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
      "",  // no ciphertext at all
      "not base64 !!",  // outside the alphabet
      good.substr(0, good.size() - 4),  // truncated by one Base64 quantum
      good.substr(1),  // shifted
      Base64::Encode("0123456789abcde"),  // not a multiple of 16
  };
  for (const auto& text : bad) EXPECT_THROW(AESUtils::AESDecrypt(text, kKey), AESError) << text;
  // A wrong key almost always fails the padding check; if it "succeeds" the text is garbage.
  try {
    EXPECT_NE(AESUtils::AESDecrypt(good, otherKey), "[[1,2,3]]");
  } catch (const AESError&) {
  }
}
