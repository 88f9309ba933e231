/*
 * Round-trips text with a non-ASCII letter through Base64-wrapped gzip and checks that damage
 * throws.
 */
#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/ZipUtils.h"

using namespace tempodash;

TEST(ZipUtils, GzipRoundTripAndDamage) {
  std::string text =
      "{\"coins\":120,\"name\":\"Mar\xC3\xAD"
      "a\"}";
  std::string packed = ZipUtils::CompressString(text);
  auto raw = Base64::Decode(packed);
  ASSERT_TRUE(raw.has_value());
  ASSERT_GE(raw->size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>((*raw)[0]), 0x1f);  // a gzip member
  EXPECT_EQ(static_cast<unsigned char>((*raw)[1]), 0x8b);
  EXPECT_EQ(ZipUtils::DecompressString(packed), text);
  EXPECT_THROW(ZipUtils::DecompressString("!!"), std::runtime_error);
  // Half the gzip bytes in valid Base64 pass the decoding step, so the failure has to come from
  // unpacking.
  EXPECT_THROW(ZipUtils::DecompressString(Base64::Encode(raw->substr(0, raw->size() / 2))), std::runtime_error);
}
