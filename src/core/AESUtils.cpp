/*
 * Encrypts text to Base64 and back with AES-256-CBC through OpenSSL's EVP calls. Key and IV arrive
 * as text, are padded with spaces and cut to 32 and 16 bytes, and feed one cipher routine that
 * serves both directions. The calls without a vector use an IV text read from the settings once
 * and then kept for the life of the process. Cipher failures are thrown as AESError, not returned.
 */
#include "core/AESUtils.h"

#include <openssl/evp.h>

#include <memory>

#include "core/Base64.h"
#include "core/Settings.h"
#include "core/Utf8.h"

namespace tempodash {

namespace {
// Length is counted in UTF-16 units, and longer text is not cut here. Each unit takes at least one
// byte in UTF-8, so the callers find enough bytes: "abc" padded to 16 becomes 3 letters and 13
// spaces.
std::string PadAndEncode(std::string_view text, size_t characters) {
  std::u32string chars = Utf8::Decode(text);
  size_t units = Utf8::Utf16Length(chars);
  if (units < characters) chars.append(characters - units, U' ');
  return Utf8::Encode(chars);
}

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

std::string RunCipher(std::string_view input, std::string_view key, std::string_view vector, bool encrypt) {
  auto keyBytes = AESUtils::KeyBytes(key);
  auto ivBytes = AESUtils::IvBytes(vector);
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw AESError("cipher context unavailable");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes.data(), ivBytes.data(), encrypt ? 1 : 0) != 1)
    throw AESError("cipher init failed");
  std::string out;
  out.reserve(input.size() + 32);
  // The plain bytes are gathered through a 1024-byte buffer until the stream ends.
  unsigned char buffer[1024 + EVP_MAX_BLOCK_LENGTH];
  const auto* data = reinterpret_cast<const unsigned char*>(input.data());
  size_t left = input.size();
  while (left > 0) {
    // An update can return more than it was given, as it may add bytes held back from the call
    // before. Chunks therefore stop at 1024 and the buffer has a block to spare.
    int chunk = static_cast<int>(left < 1024 ? left : 1024);
    int n = 0;
    if (EVP_CipherUpdate(ctx.get(), buffer, &n, data, chunk) != 1) throw AESError("cipher update failed");
    out.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
    data += chunk;
    left -= static_cast<size_t>(chunk);
  }
  int n = 0;
  // Encrypting writes the padded last block here: 16 input bytes give 32, and empty input gives
  // 16. Decrypting checks and strips the padding, and fails if the ciphertext is empty or not a
  // multiple of 16.
  if (EVP_CipherFinal_ex(ctx.get(), buffer, &n) != 1)
    throw AESError(encrypt ? "cipher final failed" : "bad padding or length: wrong key, IV or damaged data");
  out.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(n));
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
  // Ill-formed UTF-8 is replaced, not refused, so only well-formed text survives a round trip
  // unchanged.
  return Utf8::Sanitize(plain);
}

}  // namespace tempodash
