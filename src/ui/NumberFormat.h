#pragma once
// Numbers as the player reads them on the screens: whole numbers with a comma
// between each group of three digits ("12,345", "-1,000").
#include <cstdint>
#include <string>

namespace tempodash {

class NumberFormat {
 public:
  static std::string Thousands(int64_t value);
};

}  // namespace tempodash
