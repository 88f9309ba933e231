#pragma once
// The envelope of the game's data files: Base64 text around AES-256-CBC
// (PKCS#7) ciphertext of UTF-8 JSON, with no IV or header in the file.
//
// The IV in use is derived from the 16 stored IV bytes: they are decoded as
// UTF-8 (one U+FFFD per ill-formed part), padded with spaces to 16 characters,
// re-encoded, and the first 16 bytes taken. Every data file is made with that
// derived IV, so it must be reproduced exactly.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tempodash {

class AESError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AESUtils {
 public:
  static std::string AESEncrypt(std::string_view Data, std::string_view Key);
  // Throws AESError when the text is not Base64 or does not decrypt.
  static std::string AESDecrypt(std::string_view Data, std::string_view Key);
  static std::string AESEncrypt(std::string_view Data, std::string_view Key, std::string_view Vector);
  static std::string AESDecrypt(std::string_view Data, std::string_view Key, std::string_view Vector);

  // The stored IV bytes and their UTF-8 reading, fixed on first use.
  static const std::string& _aesKetByte();
  static const std::string& _aesKeyStr();

  // Key text -> 32 key bytes (space padded to 32 characters, UTF-8, first 32 bytes).
  static std::array<unsigned char, 32> KeyBytes(std::string_view key);
  // IV text -> 16 IV bytes (space padded to 16 characters, UTF-8, first 16 bytes).
  static std::array<unsigned char, 16> IvBytes(std::string_view vector);
  // The IV text the game reads from stored IV bytes.
  static std::string IvTextFromStoredBytes(std::string_view storedBytes);
};

}  // namespace tempodash
