/*
 * Encrypts text to Base64 and back with AES-256-CBC. The two-argument calls add the stored IV text
 * and pass on to the three-argument ones, which do the Base64 step around RunCipher. RunCipher
 * turns key and IV text into bytes and handles the padding itself, as the block routine works on
 * whole blocks only. Text that can't be decoded or decrypted ends in an AESError.
 */
#include "core/AESUtils.h"

// The block cipher's own interface is marked deprecated in OpenSSL 3 but stays supported.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

#include "core/Base64.h"
#include "core/Settings.h"
#include "core/Utf8.h"

namespace tempodash {

namespace {
std::string PadAndEncode(std::string_view text, size_t characters) {
  std::u32string chars = Utf8::Decode(text);
  // Length is counted in UTF-16 units, not bytes, and the derived IV depends on it. A 16-unit IV
  // text of ASCII and one U+FFFD needs no padding yet encodes to 18 bytes; IvBytes then keeps the
  // first 16.
  size_t units = Utf8::Utf16Length(chars);
  if (units < characters) chars.append(characters - units, U' ');
  return Utf8::Encode(chars);
}

constexpr size_t kBlock = AES_BLOCK_SIZE;

// AES-256-CBC with PKCS#7 padding on OpenSSL's block cipher itself: the
// first cipher fetched through EVP sets up OpenSSL's configuration and
// algorithm tables, about a millisecond and a half, more than every level file
// of a run takes to read and decrypt.
std::string RunCipher(std::string_view input, std::string_view key, std::string_view vector, bool encrypt) {
  auto keyBytes = AESUtils::KeyBytes(key);
  // This must be a local, writable copy: AES_cbc_encrypt overwrites the IV it is given while it
  // works.
  auto ivBytes = AESUtils::IvBytes(vector);
  AES_KEY schedule;
  // AES needs a different key schedule for each direction, so this choice has to match the
  // AES_ENCRYPT or AES_DECRYPT flag below.
  const int set = encrypt ? AES_set_encrypt_key(keyBytes.data(), 256, &schedule)
                          : AES_set_decrypt_key(keyBytes.data(), 256, &schedule);
  if (set != 0) throw AESError("cipher init failed");
  if (encrypt) {
    // A whole number of blocks still gains a full block, so the last byte is always a pad count:
    // 20 bytes get 12 of value 12, and 16 bytes get 16 more.
    const size_t pad = kBlock - input.size() % kBlock;
    std::string plain(input);
    plain.append(pad, static_cast<char>(pad));
    std::string out(plain.size(), '\0');
    AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(plain.data()), reinterpret_cast<unsigned char*>(out.data()),
                    plain.size(), &schedule, ivBytes.data(), AES_ENCRYPT);
    return out;
  }
  const char* damaged = "bad padding or length: wrong key, IV or damaged data";
  if (input.empty() || input.size() % kBlock != 0) throw AESError(damaged);
  std::string out(input.size(), '\0');
  AES_cbc_encrypt(reinterpret_cast<const unsigned char*>(input.data()), reinterpret_cast<unsigned char*>(out.data()),
                  input.size(), &schedule, ivBytes.data(), AES_DECRYPT);
  const size_t pad = static_cast<unsigned char>(out.back());
  bool padded = pad >= 1 && pad <= kBlock;
  // Each of the last pad bytes must hold the count: a final 4 needs four 4s. The limits above keep
  // the index inside out, which holds at least one block.
  for (size_t i = 0; padded && i < pad; ++i) padded = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
  if (!padded) throw AESError(damaged);
  out.resize(out.size() - pad);
  return out;
}
}  // namespace

std::array<unsigned char, 32> AESUtils::KeyBytes(std::string_view key) {
  std::string bytes = PadAndEncode(key, 32);
  std::array<unsigned char, 32> out{};
  for (size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::array<unsigned char, 16> AESUtils::IvBytes(std::string_view vector) {
  std::string bytes = PadAndEncode(vector, 16);
  std::array<unsigned char, 16> out{};
  for (size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::string AESUtils::IvTextFromStoredBytes(std::string_view storedBytes) { return Utf8::Sanitize(storedBytes); }

const std::string& AESUtils::_aesKetByte() {
  static const std::string bytes = Settings::Get().ivBytes;
  return bytes;
}

const std::string& AESUtils::_aesKeyStr() {
  static const std::string text = IvTextFromStoredBytes(_aesKetByte());
  return text;
}

std::string AESUtils::AESEncrypt(std::string_view Data, std::string_view Key) {
  return AESEncrypt(Data, Key, _aesKeyStr());
}

std::string AESUtils::AESDecrypt(std::string_view Data, std::string_view Key) {
  return AESDecrypt(Data, Key, _aesKeyStr());
}

std::string AESUtils::AESEncrypt(std::string_view Data, std::string_view Key, std::string_view Vector) {
  return Base64::Encode(RunCipher(Data, Key, Vector, true));
}

std::string AESUtils::AESDecrypt(std::string_view Data, std::string_view Key, std::string_view Vector) {
  std::optional<std::string> cipher = Base64::Decode(Data);
  if (!cipher) throw AESError("not Base64 text");
  std::string plain = RunCipher(*cipher, Key, Vector, false);
  // Ill-formed UTF-8 is replaced, so this call returns text and can't carry arbitrary bytes
  // unchanged.
  return Utf8::Sanitize(plain);
}

}  // namespace tempodash
