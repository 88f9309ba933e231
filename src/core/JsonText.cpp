/*
 * Turns JSON text into a document and reads single values out of it strictly. Parse measures the
 * nesting with a scan of its own and only then hands the text to the nlohmann parser; CellText and
 * Int each take one value of a document and throw on a kind they do not accept. No state is kept
 * between calls.
 */
#include "core/JsonText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tempodash {

Json JsonText::Parse(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    // Brackets inside strings must not count as nesting: {"a":"[["} reaches depth 1, not 3.
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) throw std::runtime_error("JSON nested deeper than " + std::to_string(kMaxDepth));
    } else if (c == ']' || c == '}') {
      // A stray closer can take the depth below zero; the parser below rejects such text.
      --depth;
    }
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw std::runtime_error(std::string("bad JSON: ") + e.what());
  }
}

std::string JsonText::CellText(const Json& cell) {
  if (cell.is_string()) return cell.get<std::string>();
  if (cell.is_number_integer()) return cell.dump();
  if (cell.is_number_float()) {
    double v = cell.get<double>();
    // A whole number written as 3.0 reads as "3", as number cells print in the level tools.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
      // The 1e15 bound keeps this cast well within long long; 1e20 goes to dump instead.
      return std::to_string(static_cast<long long>(v));
    }
    return cell.dump();
  }
  throw std::runtime_error("a cell must be a number or a string, not " + std::string(cell.type_name()));
}

int JsonText::Int(const Json& value) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // Tested before the signed case because is_number_integer is true for unsigned values too, and
  // one above the int64_t range would wrap when read as int64_t.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() > static_cast<uint64_t>(hi))
      throw std::out_of_range("number " + value.dump() + " is beyond int");
    return static_cast<int>(value.get<uint64_t>());
  }
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    if (v < lo || v > hi) throw std::out_of_range("number " + value.dump() + " is beyond int");
    return static_cast<int>(v);
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // The comparison is false for NaN too.
    if (!(v >= static_cast<double>(lo) && v <= static_cast<double>(hi)) || v != std::trunc(v))
      throw std::out_of_range("number " + value.dump() + " is not a whole number within int");
    return static_cast<int>(v);
  }
  throw std::invalid_argument(std::string("a number was expected, not ") + value.type_name());
}

}  // namespace tempodash
