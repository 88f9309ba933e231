/*
 * Turns RGBA frames into the bytes of a looping GIF. Encode checks the sizes, writes the header
 * and shared palette, then for each frame maps pixels to palette numbers with Index, compresses
 * them with Lzw and cuts the result into sub-blocks. Index and Palette must agree on the same
 * numbering, and Lzw relies on BitWriter to pack codes of changing width.
 */
#include "tools/GifEncoder.h"

#include <unordered_map>

namespace tempodash::tools {

namespace {
constexpr int kRootBits = 8;
// Codes 0 to 255 stand for the bytes themselves, 256 clears the table and 257 ends the data, so
// learned sequences start at 258.
constexpr int kClear = 1 << kRootBits;
constexpr int kEnd = kClear + 1;
// GIF codes are at most 12 bits wide.
constexpr int kMaxCode = 4095;

// GIF stores 16-bit numbers low byte first. Only the low 16 bits of v are kept.
void Le16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Packs codes with the lowest bit first, as GIF requires. Between calls fewer than 8 bits wait in
// acc_, so adding a 12-bit code needs at most 19 of its 32 bits.
class BitWriter {
 public:
  // code must fit in width bits, or it would spill into the next code. Code 256 at width 9 emits
  // the byte 0 and leaves a single 1 bit waiting.
  void Put(int code, int width) {
    acc_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  // Pads the last partial byte with zero bits and moves the buffer out.
  std::string Finish() {
    if (bits_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    bits_ = 0;
    return std::move(out_);
  }

 private:
  std::string out_;
  uint32_t acc_ = 0;
  int bits_ = 0;
};
}  // namespace

uint8_t GifEncoder::Index(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (a < 128) return kTransparent;
  // Adding 127 rounds to the nearest level. For r = 128, (640 + 127) / 255 gives level 3, which
  // Palette stores as 153.
  const int ri = (r * 5 + 127) / 255, gi = (g * 6 + 127) / 255, bi = (b * 5 + 127) / 255;
  // Blue counts in ones, green in sixes and red in 42s (7 x 6). The largest result is 5 * 42 + 6 *
  // 6 + 5 = 251, below the greys at 252 to 254.
  return static_cast<uint8_t>(ri * 42 + gi * 6 + bi);
}

std::vector<uint8_t> GifEncoder::Palette() {
  // Starts as all zeros, and entry 255 stays that way because its colour is not drawn.
  std::vector<uint8_t> p(256 * 3, 0);
  for (int ri = 0; ri < 6; ++ri)
    for (int gi = 0; gi < 7; ++gi)
      for (int bi = 0; bi < 6; ++bi) {
        const size_t i = static_cast<size_t>(ri * 42 + gi * 6 + bi) * 3;
        p[i] = static_cast<uint8_t>(ri * 255 / 5);
        p[i + 1] = static_cast<uint8_t>(gi * 255 / 6);
        p[i + 2] = static_cast<uint8_t>(bi * 255 / 5);
      }
  const uint8_t greys[3] = {64, 128, 192};
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) p[static_cast<size_t>(252 + k) * 3 + static_cast<size_t>(c)] = greys[k];
  return p;
}

// Grows the current sequence while the table knows it, and emits a code when the next byte makes
// it new. Input 7 7 7 7 gives the codes 256, 7, 258, 7, 257, where 258 was learned as "7 7".
std::string GifEncoder::Lzw(const std::vector<uint8_t>& indices) {
  BitWriter w;
  std::unordered_map<uint32_t, int> table;  // (prefix code << 8 | byte) -> code
  int next = kEnd + 1;
  int width = kRootBits + 1;
  w.Put(kClear, width);
  if (indices.empty()) {
    w.Put(kEnd, width);
    return w.Finish();
  }
  int prefix = indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    const uint8_t c = indices[i];
    // A prefix has at most 12 bits, so with the byte below it the key is unique and fits in 20
    // bits.
    const uint32_t key = (static_cast<uint32_t>(prefix) << 8) | c;
    auto hit = table.find(key);
    if (hit != table.end()) {
      prefix = hit->second;
      continue;
    }
    w.Put(prefix, width);
    if (next <= kMaxCode) {
      table.emplace(key, next);
      // The decoder widens its codes once the table reaches the current width's limit.
      if (next == (1 << width) && width < 12) ++width;
      ++next;
    } else {
      // With all 4096 codes used, the clear code goes out at the old width, and only then do table
      // and width restart. The decoder resets at the same point, so the order matters.
      w.Put(kClear, width);
      table.clear();
      next = kEnd + 1;
      width = kRootBits + 1;
    }
    // The byte that broke the match was not part of the emitted code, so it begins the next
    // sequence.
    prefix = c;
  }
  w.Put(prefix, width);
  w.Put(kEnd, width);
  return w.Finish();
}

std::string GifEncoder::Encode(int width, int height, const std::vector<Frame>& frames, int loops) {
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Sizes are stored in 16 bits, hence the 65535 limit. Bad sizes or an empty frame list yield an
  // empty string, as does a wrong pixel count below, before any output is built.
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || frames.empty()) return {};
  for (const Frame& f : frames)
    if (f.rgba.size() != pixels * 4) return {};
  std::string out = "GIF89a";
  Le16(out, width);
  Le16(out, height);
  out.push_back(static_cast<char>(0xF7));  // global colour table of 256 entries
  out.push_back(0);
  out.push_back(0);
  for (uint8_t v : Palette()) out.push_back(static_cast<char>(v));
  out += std::string("\x21\xFF\x0B", 3) + "NETSCAPE2.0" + std::string("\x03\x01", 2);
  Le16(out, loops);
  out.push_back(0);
  for (const Frame& f : frames) {
    out += std::string("\x21\xF9\x04", 3);
    out.push_back(static_cast<char>((1 << 2) | 1));  // keep the frame; index 255 is transparent
    Le16(out, f.delayCs);
    out.push_back(static_cast<char>(kTransparent));
    out.push_back(0);
    out.push_back(0x2C);
    Le16(out, 0);
    Le16(out, 0);
    Le16(out, width);
    Le16(out, height);
    out.push_back(0);
    std::vector<uint8_t> indices(pixels);
    for (size_t i = 0; i < pixels; ++i)
      indices[i] = Index(f.rgba[i * 4], f.rgba[i * 4 + 1], f.rgba[i * 4 + 2], f.rgba[i * 4 + 3]);
    out.push_back(static_cast<char>(kRootBits));
    const std::string data = Lzw(indices);
    // Each sub-block carries its length in one byte, so 600 bytes are split into 255, 255 and 90.
    // The zero byte after the loop ends the frame's data.
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      out.push_back(static_cast<char>(n));
      out.append(data, at, n);
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace tempodash::tools
