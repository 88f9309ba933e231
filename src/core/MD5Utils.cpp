/*
 * Computes MD5 digests as hex text through OpenSSL's EVP interface. Files and in-memory bytes go
 * through the same small hasher, which is fed any number of pieces and then finished once. The
 * handles are held by owners that release them on every exit, including a throw.
 */
#include "core/MD5Utils.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace tempodash {

namespace {
struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
// unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Hex(const unsigned char* digest, unsigned int length) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "a", then "f".
    out.push_back(digits[digest[i] >> 4]);
    out.push_back(digits[digest[i] & 15]);
  }
  return out;
}

// One object serves one digest: after HexDigest the context is finished and must not be given more
// data.
class Md5 {
 public:
  Md5() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("md5 unavailable");
  }
  void Add(const void* data, size_t n) {
    if (EVP_DigestUpdate(ctx_.get(), data, n) != 1) throw std::runtime_error("md5 update failed");
  }
  std::string HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), digest, &length) != 1) throw std::runtime_error("md5 final failed");
    return Hex(digest, length);
  }

 private:
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx_;
};
}  // namespace

std::string MD5Utils::GetMD5HashFromFile(const std::string& fileName) {
  std::error_code ec;
  if (!std::filesystem::exists(fileName, ec)) return "";
  try {
    // On some platforms fopen succeeds on a directory, so this case is refused by name first.
    if (std::filesystem::is_directory(fileName, ec)) throw std::runtime_error("is a directory");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
    if (!file) throw std::runtime_error(std::strerror(errno));
    Md5 md5;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) md5.Add(buffer, n);
    // fread returns 0 both at the end and on an error; without this test a partly read file would
    // yield a digest that looks valid.
    if (std::ferror(file.get())) throw std::runtime_error("read error");
    return md5.HexDigest();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("GetMD5HashFromFile() fail,error:") + e.what());
  }
}

std::string MD5Utils::GetMD5HashFromBytes(const std::string& bytes) {
  Md5 md5;
  md5.Add(bytes.data(), bytes.size());
  return md5.HexDigest();
}

}  // namespace tempodash
