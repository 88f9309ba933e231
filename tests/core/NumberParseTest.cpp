/*
 * Fixes which texts the integer and float parsers take, and that a refusal is an exception, not a
 * partly read number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/NumberParse.h"

using namespace tempodash;

TEST(NumberParse, ParsesAsTheLevelFilesNeed) {
  EXPECT_EQ(NumberParse::ParseInt(" 42 "), 42);
  EXPECT_EQ(NumberParse::ParseInt("-7"), -7);
  EXPECT_EQ(NumberParse::ParseInt("+7"), 7);
  EXPECT_EQ(NumberParse::ParseInt("-2147483648"), INT32_MIN);
  // 2147483648 is one past the highest int, so it is refused rather than wrapped.
  for (const char* bad : {"", " ", "1.5", "1e3", "2147483648", "123456789012345678901234567890", "0x10", "--1"})
    EXPECT_THROW(NumberParse::ParseInt(bad), std::invalid_argument) << bad;
  EXPECT_FLOAT_EQ(NumberParse::ParseFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(NumberParse::ParseFloat("-.25"), -0.25f);
  EXPECT_FLOAT_EQ(NumberParse::ParseFloat("1e2"), 100.0f);
  EXPECT_TRUE(std::isnan(NumberParse::ParseFloat("NaN")));
  // A value past the float range becomes infinity instead of an error.
  EXPECT_TRUE(std::isinf(NumberParse::ParseFloat("1e400")));
  for (const char* bad : {"", "abc", "1.5x", "1,5"}) EXPECT_THROW(NumberParse::ParseFloat(bad), std::invalid_argument);
}
