#pragma once
// Standard Base64 with "=" padding and no line breaks.
#include <optional>
#include <string>
#include <string_view>

namespace tempodash {

class Base64 {
 public:
  static std::string Encode(std::string_view bytes);
  // Strict: white space is skipped, anything else outside the alphabet, a
  // length that is not a multiple of 4 or misplaced padding gives nullopt.
  static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace tempodash
