/*
 * Packs text as gzip inside Base64 and unpacks it again. Compression runs in a single deflate call
 * over a buffer sized in advance, while decompression inflates in chunks so that the size limit is
 * tested before each chunk is kept. Failures are thrown as exceptions, and the zlib stream is
 * ended before each throw that follows a successful init.
 */
#include "core/ZipUtils.h"

#include <zlib.h>

#include <stdexcept>

#include "core/Base64.h"
#include "core/Utf8.h"

namespace tempodash {

namespace {
constexpr int kGzipWindow = 15 + 16;  // 15-bit window, gzip header and trailer
}

std::string ZipUtils::CompressString(std::string_view str) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip init failed");
  std::string out;
  // deflateBound gives the worst-case size, which lets one Z_FINISH call complete; any result but
  // Z_STREAM_END is therefore an error.
  out.resize(deflateBound(&zs, static_cast<uLong>(str.size())) + 32);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
  zs.avail_in = static_cast<uInt>(str.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  size_t written = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
  out.resize(written);
  return Base64::Encode(out);
}

std::string ZipUtils::DecompressString(std::string_view str, size_t maxBytes) {
  std::optional<std::string> packed = Base64::Decode(str);
  if (!packed) throw std::runtime_error("not Base64 text");
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) throw std::runtime_error("gzip init failed");
  zs.next_in = reinterpret_cast<Bytef*>(packed->data());
  zs.avail_in = static_cast<uInt>(packed->size());
  std::string out;
  char buffer[16384];
  int rc;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buffer);
    zs.avail_out = sizeof buffer;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      std::string message = zs.msg ? zs.msg : "gzip data is damaged";
      inflateEnd(&zs);
      throw std::runtime_error(message);
    }
    size_t produced = sizeof buffer - zs.avail_out;
    // Subtracting avoids the overflow that out.size() + produced could cause near the largest
    // size_t. It cannot wrap, because out never grows past maxBytes.
    if (produced > maxBytes - out.size()) {
      inflateEnd(&zs);
      throw std::runtime_error("unpacked text is too large");
    }
    out.append(buffer, produced);
    // Input used up with room left in the buffer means no more output can come. A full buffer
    // proves nothing, since inflate may still hold output, so the loop goes round again.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      inflateEnd(&zs);
      throw std::runtime_error("gzip data is truncated");
    }
  } while (rc != Z_STREAM_END);
  inflateEnd(&zs);
  return Utf8::Sanitize(out);
}

}  // namespace tempodash
