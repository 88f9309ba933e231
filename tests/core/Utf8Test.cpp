#include <gtest/gtest.h>

#include <string>

#include "core/Utf8.h"
#include "tests/support/TestEnvironment.h"

using namespace tempodash;

TEST(Utf8, MaximalSubpartsBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      {"abc", U"abc"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xC3\x28", U"\uFFFD("},  // lead byte cut short by an ASCII byte
      {"\xE2\x82\xFF!", U"\uFFFD\uFFFD!"},  // two valid bytes of three, then an impossible byte
      {"\xF0\x9F\x98", U"\uFFFD"},  // truncated four-byte sequence: one replacement
      {"\x80\x80", U"\uFFFD\uFFFD"},  // lone continuation bytes: one each
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is ill-formed from its second byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong lead bytes never start a sequence
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << test::Hex(c.bytes);
}

TEST(Utf8, SanitizeKeepsValidTextAndAgreesWithTheDecoder) {
  for (std::string s :
       {std::string("plain"), std::string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), std::string("\xE2\x82"),
        std::string("a\xFF"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"), std::string("\xC2")}) {
    EXPECT_EQ(Utf8::Sanitize(s), Utf8::Encode(Utf8::Decode(s))) << test::Hex(s);
    EXPECT_EQ(Utf8::IsValid(s), Utf8::Encode(Utf8::Decode(s)) == s) << test::Hex(s);
  }
}
