/*
 * Encodes a captured frame as PNG in memory and saves it, with an empty string as the one sign of
 * failed encoding.
 */
#include "render/CapturedFrame.h"

#include <stb_image_write.h>

#include "engine/io/FileUtil.h"

namespace render {

std::string CapturedFrame::EncodePng() const {
  std::string out;
  // Rejects a short buffer before it is read past its end: 2 x 2 pixels need 16 bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return out;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // Clears partial output, which SavePng would otherwise write.
  if (!stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4)) out.clear();
  return out;
}

bool CapturedFrame::SavePng(const std::filesystem::path& path, std::string* error) const {
  std::string png = EncodePng();
  if (png.empty()) {
    if (error) *error = "the frame could not be encoded as PNG";
    return false;
  }
  if (!engine::FileUtil::WriteAtomic(path, png)) {
    if (error) *error = "could not write " + path.string();
    return false;
  }
  return true;
}

}  // namespace render
