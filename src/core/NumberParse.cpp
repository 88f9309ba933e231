/*
 * Parses whole text cells into numbers, all or nothing. ParseInt and ParseFloat both trim the
 * text, take off one sign, read the magnitude and apply the sign last; whatever is left over or
 * malformed goes to Fail, which throws. Trimming works on views, so the text is copied only for an
 * error message.
 */
#include "core/NumberParse.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tempodash {

namespace {
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}
// Callers pass the untrimmed text, so the message shows the cell as it was written, cut to 40
// characters.
[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::string shown(text.substr(0, 40));
  throw std::invalid_argument(std::string("not ") + what + ": \"" + shown + "\"");
}
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

int32_t NumberParse::ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Catches blank text and a lone sign, which would otherwise pass the loop as 0.
  if (s.empty()) Fail("an integer", text);
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') Fail("an integer", text);
    value = value * 10 + (c - '0');
    // Checked at each digit so that a long run cannot overflow int64_t. One above the maximum is
    // let through, since 2147483648 is valid after a minus; the range check below refuses it
    // without one.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) Fail("a 32-bit integer", text);
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    Fail("a 32-bit integer", text);
  return static_cast<int32_t>(value);
}

float NumberParse::ParseFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsNoCase(body, "nan")) return std::numeric_limits<float>::quiet_NaN();
  if (EqualsNoCase(body, "infinity") || EqualsNoCase(body, "inf"))
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  // The sign is already gone, and from_chars would accept a minus of its own, so this refuses
  // "--5" and "+-5".
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
    Fail("a number", text);
  double value = 0.0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // Tested before the range error: from_chars moves end past the whole number even when it is out
  // of range, so "1e999x" is refused for its tail, not read as infinite.
  if (end != body.data() + body.size()) Fail("a number", text);
  if (ec == std::errc::result_out_of_range) {
    // Too large: infinite; too small: zero. Tell them apart by the exponent's sign.
    bool tiny = body.find("e-") != std::string_view::npos || body.find("E-") != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc()) {
    Fail("a number", text);
  }
  if (negative) value = -value;
  return static_cast<float>(value);
}

}  // namespace tempodash
