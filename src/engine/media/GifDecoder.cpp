#include "engine/media/GifDecoder.h"

#include <cstdint>
#include <cstring>

#include <stb_image.h>

#include "engine/media/PictureLimits.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Plain char may be signed; without the cast a byte such as 0xFF would widen to a huge size or a
// negative number.
uint8_t At(const std::string& b, size_t i) { return static_cast<uint8_t>(b[i]); }

// Skips a chain of data sub-blocks starting at `i`; npos when the chain runs off the end.
size_t SkipSubBlocks(const std::string& b, size_t i) {
  while (i < b.size()) {
    const size_t n = At(b, i);
    if (n == 0) return i + 1;
    i += n + 1;
  }
  return std::string::npos;
}
}  // namespace

std::optional<GifDecoder::Layout> GifDecoder::Scan(const std::string& b) {
  if (b.size() < 13 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0)) return std::nullopt;
  Layout layout;
  layout.width = At(b, 6) | (At(b, 7) << 8);
  layout.height = At(b, 8) | (At(b, 9) << 8);
  size_t i = 13;
  const uint8_t flags = At(b, 10);
  if (flags & 0x80) i += 3u * (1u << ((flags & 0x07) + 1));
  while (i < b.size()) {
    const uint8_t block = At(b, i);
    if (block == 0x3B) break;  // trailer
    if (block == 0x21) {
      if (i + 2 > b.size()) break;
      const uint8_t label = At(b, i + 1);
      // Graphic control extension: a 4-byte block whose first byte holds the disposal method.
      if (label == 0xF9 && i + 3 < b.size() && At(b, i + 2) == 4 && ((At(b, i + 3) >> 2) & 0x07) == 3)
        layout.restorePrevious.push_back(i + 3);
      // Application extension: an 11-byte id block, then the data sub-blocks.
      if (layout.loopCount < 0 && label == 0xFF && i + 14 < b.size() && At(b, i + 2) == 11 &&
          b.compare(i + 3, 11, "NETSCAPE2.0") == 0) {
        const size_t d = i + 14;
        if (d + 3 < b.size() && At(b, d) >= 3 && At(b, d + 1) == 1)
          layout.loopCount = At(b, d + 2) | (At(b, d + 3) << 8);
      }
      i = SkipSubBlocks(b, i + 2);
    } else if (block == 0x2C) {
      // A picture counts even when cut short: the decoder may still make a frame of it.
      ++layout.frames;
      if (i + 10 > b.size()) break;
      const uint8_t local = At(b, i + 9);
      i += 10;
      if (local & 0x80) i += 3u * (1u << ((local & 0x07) + 1));
      i += 1;  // LZW minimum code size
      i = SkipSubBlocks(b, i);
    } else {
      break;
    }
    if (i == std::string::npos) break;
  }
  return layout;
}

int GifDecoder::ReadLoopCount(const std::string& b) {
  std::optional<Layout> layout = Scan(b);
  return layout ? layout->loopCount : -1;
}

GifData GifDecoder::Decode(const std::string& bytes) {
  GifData out;
  if (bytes.size() < 13 || bytes.size() > static_cast<size_t>(INT32_MAX)) return out;
  std::optional<Layout> layout = Scan(bytes);
  if (!layout) return out;
  if (!PictureLimits::FitsAnimation(layout->width, layout->height, layout->frames)) {
    Log::Warning("GIF refused: " + std::to_string(layout->width) + "x" + std::to_string(layout->height) + ", " +
                 std::to_string(layout->frames) + " frames is beyond what an icon may be");
    return out;
  }
  // The decoder restores "previous" from the wrong place once a third frame
  // has been made (it reads before its own buffer): such frames are put back
  // to the background instead, as the decoder itself does when it has no
  // picture to go back to.
  std::string patched;
  const std::string* input = &bytes;
  if (!layout->restorePrevious.empty()) {
    patched = bytes;
    for (size_t at : layout->restorePrevious)
      patched[at] = static_cast<char>((static_cast<uint8_t>(patched[at]) & ~0x1Cu) | (2u << 2));
    input = &patched;
  }
  int* delays = nullptr;
  int w = 0, h = 0, frames = 0, channels = 0;
  stbi_uc* pixels = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(input->data()),
                                              static_cast<int>(input->size()), &delays, &w, &h, &frames, &channels, 4);
  if (!pixels || w <= 0 || h <= 0 || frames <= 0) {
    if (pixels) stbi_image_free(pixels);
    if (delays) stbi_image_free(delays);
    return out;
  }
  const size_t frameBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  for (int f = 0; f < frames; ++f) {
    auto texture = std::make_shared<Texture>();
    texture->width = w;
    texture->height = h;
    texture->pixels.resize(frameBytes);
    std::memcpy(texture->pixels.data(), pixels + frameBytes * static_cast<size_t>(f), frameBytes);
    float delay = delays ? static_cast<float>(delays[f]) / 1000.0f : kDefaultDelay;
    if (delay < kMinDelay) delay = kDefaultDelay;
    out.frames.push_back({std::move(texture), delay});
  }
  stbi_image_free(pixels);
  if (delays) stbi_image_free(delays);
  out.width = w;
  out.height = h;
  out.loopCount = layout->loopCount < 0 ? 1 : layout->loopCount;
  return out;
}

}  // namespace engine
