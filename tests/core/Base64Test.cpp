/*
 * Pins a decoder that skips blanks and line breaks, insists on exact padding, and reports failure
 * separately from an empty result.
 */
#include <gtest/gtest.h>

#include "core/Base64.h"

using namespace tempodash;

TEST(Base64, StrictDecoding) {
  EXPECT_EQ(Base64::Decode("aGk=").value_or("?"), "hi");
  EXPECT_EQ(Base64::Decode("aG k=\n").value_or("?"), "hi");
  EXPECT_FALSE(Base64::Decode("aGk").has_value());
  EXPECT_FALSE(Base64::Decode("a=Gk").has_value());
  EXPECT_FALSE(Base64::Decode("a===").has_value());
  EXPECT_EQ(Base64::Decode("").value_or("?"), "");
}
