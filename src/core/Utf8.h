#pragma once
// UTF-8 decoding the way the Unicode Standard recommends for ill-formed input:
// each maximal subpart of an invalid sequence becomes one U+FFFD.
#include <string>
#include <string_view>

namespace tempodash {

class Utf8 {
 public:
  // Decodes `bytes` to code points, replacing ill-formed parts.
  static std::u32string Decode(std::string_view bytes);
  static std::string Encode(std::u32string_view text);
  static bool IsValid(std::string_view bytes);
  // Decode then encode: valid UTF-8 out, every ill-formed part as EF BF BD.
  static std::string Sanitize(std::string_view bytes);
  // Length in UTF-16 code units, as text lengths are counted by the data tools.
  static size_t Utf16Length(std::u32string_view text);
};

}  // namespace tempodash
