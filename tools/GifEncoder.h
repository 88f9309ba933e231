#pragma once
// Writes animated GIFs for the generated promotion art: frames of RGBA
// pixels mapped onto one fixed 256-colour palette (a 6 x 7 x 6 colour cube,
// three greys and a transparent entry for pixels under half alpha), LZW
// coded, with a NETSCAPE2.0 loop count.
#include <cstdint>
#include <string>
#include <vector>

namespace tempodash::tools {

class GifEncoder {
 public:
  static constexpr uint8_t kTransparent = 255;

  struct Frame {
    std::vector<uint8_t> rgba;  // width * height * 4, rows top first
    int delayCs = 10;  // hundredths of a second
  };

  // 0 loops = forever. Empty when the frames do not match the size.
  static std::string Encode(int width, int height, const std::vector<Frame>& frames, int loops = 0);
  // The palette index nearest to a colour (kTransparent under half alpha).
  static uint8_t Index(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // The palette as 256 RGB triples.
  static std::vector<uint8_t> Palette();
  // LZW codes of `indices` with 8-bit roots, packed into bytes (no sub-blocks).
  static std::string Lzw(const std::vector<uint8_t>& indices);
};

}  // namespace tempodash::tools
