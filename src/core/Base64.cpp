/*
 * Turns bytes into Base64 text with OpenSSL and reads it back with a table-driven decoder of its
 * own. The decoder gathers four values at a time, writes up to three bytes for them, and gives up
 * at the first character that breaks the rules.
 */
#include "core/Base64.h"

#include <openssl/evp.h>

namespace tempodash {

std::string Base64::Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  // Also writes a NUL after the text, which lands on the string's own terminator; n does not count
  // it.
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

namespace {
// 0..63 for the alphabet, 64 for '=', 65 for white space, 255 for anything else.
struct DecodeTable {
  unsigned char v[256];
  constexpr DecodeTable() : v() {
    for (int i = 0; i < 256; ++i) v[i] = 255;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    v[static_cast<unsigned char>('=')] = 64;
    for (char c : {' ', '\t', '\r', '\n'}) v[static_cast<unsigned char>(c)] = 65;
  }
};
constexpr DecodeTable kTable;
}  // namespace

std::optional<std::string> Base64::Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* write = out.data();
  unsigned int quad[4];
  int filled = 0;
  int padding = 0;
  for (char ch : text) {
    unsigned char v = kTable.v[static_cast<unsigned char>(ch)];
    if (v == 65) continue;
    if (v == 255) return std::nullopt;
    if (v == 64) {
      // Padding may only fill the last one or two places of the final quantum.
      if (filled < 2) return std::nullopt;
      ++padding;
      quad[filled++] = 0;
    } else {
      if (padding > 0) return std::nullopt;  // data after padding
      quad[filled++] = v;
    }
    if (filled == 4) {
      // "TWE=" gives 19, 22, 4 and 0, so bits is 0x4D6100; with one padding place only 0x4D and
      // 0x61 are written, "Ma".
      unsigned int bits = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
      *write++ = static_cast<char>(bits >> 16);
      if (padding < 2) *write++ = static_cast<char>((bits >> 8) & 0xFF);
      if (padding < 1) *write++ = static_cast<char>(bits & 0xFF);
      filled = 0;
      // From now on a letter fails the padding test above, and another "=" fails because filled is
      // 0.
      if (padding > 0) padding = 3;  // nothing but white space may follow
    }
  }
  if (filled != 0) return std::nullopt;
  out.resize(static_cast<size_t>(write - out.data()));
  return out;
}

}  // namespace tempodash
