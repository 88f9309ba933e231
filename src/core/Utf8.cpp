/*
 * Converts between UTF-8 bytes and code points with hand-written range checks. Decode and IsValid
 * apply the same lead-byte and continuation ranges, and the two must change together: Sanitize
 * trusts IsValid to decide whether the text can be returned as it is or has to go through Decode
 * and Encode. The functions share no state, so their order of calls does not matter.
 */
#include "core/Utf8.h"

namespace tempodash {

std::u32string Utf8::Decode(std::string_view bytes) {
  std::u32string out;
  // Each code point uses at least one byte, so the byte count is an upper bound and the appends
  // below do not reallocate.
  out.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  while (i < n) {
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int need;
    char32_t cp;
    // These bounds apply to the first continuation byte alone. E0 and F0 raise the lower bound to
    // refuse overlong forms, and F4 lowers the upper one to stop at U+10FFFF.
    unsigned char lower = 0x80, upper = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lower = 0xA0;
      if (b0 == 0xED) upper = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lower = 0x90;
      if (b0 == 0xF4) upper = 0x8F;
    } else {
      out.push_back(U'\uFFFD');  // a lone continuation byte or an impossible lead byte
      ++i;
      continue;
    }
    // Starting past the lead byte guarantees progress even when the next byte fails at once. For
    // E2 82 41 the loop stops at 41, giving one U+FFFD and then "A".
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      unsigned char b = byte(j);
      unsigned char lo = k == 0 ? lower : 0x80, hi = k == 0 ? upper : 0xBF;
      if (b < lo || b > hi) {
        ok = false;
        break;
      }
      // E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (ok) {
      out.push_back(cp);
      i = j;
    } else {
      // The maximal subpart is everything consumed so far; the byte that broke
      // the sequence starts afresh.
      out.push_back(U'\uFFFD');
      i = j;
    }
  }
  return out;
}

// Code points are not checked here: the caller must pass values that UTF-8 can carry, as Decode
// produces.
std::string Utf8::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool Utf8::IsValid(std::string_view bytes) {
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    // Runs of ASCII are the common case in the game's files.
    while (i < n && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
    if (i >= n) break;
    unsigned char b0 = static_cast<unsigned char>(bytes[i]);
    int need;
    unsigned char lower = 0x80, upper = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      if (b0 == 0xE0) lower = 0xA0;
      if (b0 == 0xED) upper = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      if (b0 == 0xF0) lower = 0x90;
      if (b0 == 0xF4) upper = 0x8F;
    } else {
      return false;
    }
    // Checked before the loop below, which can then index all continuation bytes without a bounds
    // test.
    if (i + static_cast<size_t>(need) >= n) return false;  // cut short by the end
    for (int k = 1; k <= need; ++k) {
      unsigned char b = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      unsigned char lo = k == 1 ? lower : 0x80, hi = k == 1 ? upper : 0xBF;
      if (b < lo || b > hi) return false;
    }
    i += static_cast<size_t>(need) + 1;
  }
  return true;
}

std::string Utf8::Sanitize(std::string_view bytes) {
  if (IsValid(bytes)) return std::string(bytes);
  return Encode(Decode(bytes));
}

size_t Utf8::Utf16Length(std::u32string_view text) {
  size_t units = 0;
  // Code points from U+10000 up need a surrogate pair, so "A" followed by U+1F600 counts 1 + 2 =
  // 3.
  for (char32_t cp : text) units += cp >= 0x10000 ? 2 : 1;
  return units;
}

}  // namespace tempodash
