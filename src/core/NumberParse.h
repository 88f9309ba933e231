#pragma once
// Number parsing for the text cells of the level and list files. Both accept
// surrounding white space and a leading sign and throw std::invalid_argument
// (with the offending text) on anything else.
#include <cstdint>
#include <string_view>

namespace tempodash {

class NumberParse {
 public:
  // A 32-bit integer; out-of-range values throw.
  static int32_t ParseInt(std::string_view text);
  // A 32-bit float; also "NaN" and "Infinity"; values beyond float range become infinite.
  static float ParseFloat(std::string_view text);
};

}  // namespace tempodash
