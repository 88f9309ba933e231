/*
 * Reads a JSON paint list and writes three small PNGs for each paint in it. PaintArt parses the
 * list, ColorOf turns a paint's colour name into RGB, and Texture, Icon and Swatch draw it pixel
 * by pixel into an Image that WritePng encodes in memory and stores under the output folder. The
 * first failure ends the run with exit code 1, and images written before it stay.
 */
#include "tools/PaintArtCommands.h"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "data/PaintData.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

// Paint identifiers the lists use; anything else gets a colour from its name.
Rgb ColorOf(const std::string& name) {
  static const std::map<std::string, Rgb> kNamed = {
      {"red", {220, 40, 50}},     {"blue", {40, 90, 230}},    {"green", {40, 180, 80}},    {"gold", {255, 215, 0}},
      {"purple", {150, 60, 210}}, {"orange", {250, 130, 20}}, {"teal", {47, 230, 202}},    {"pink", {250, 100, 170}},
      {"white", {235, 235, 240}}, {"black", {35, 35, 45}},    {"silver", {170, 175, 185}}, {"lime", {170, 240, 40}},
  };
  if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
  // FNV-1a over the name, wrapping in 32 bits, so an unlisted colour is the same on each run. Each
  // channel uses a different shift of the hash and lands in 64..255, which keeps it from being
  // near black.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return {static_cast<int>(64 + h % 192), static_cast<int>(64 + (h >> 8) % 192),
          static_cast<int>(64 + (h >> 16) % 192)};
}

struct Image {
  int w, h;
  std::vector<unsigned char> rgba;
  // All bytes start at 0, so pixels a drawing skips stay fully transparent.
  Image(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width * height * 4), 0) {}
  void Set(int x, int y, Rgb c, int a = 255) {
    // Precondition: x in 0..w-1 and y in 0..h-1; the index is used as it is.
    size_t i = static_cast<size_t>((y * w + x) * 4);
    for (int k = 0; k < 3; ++k)
      rgba[i + static_cast<size_t>(k)] = static_cast<unsigned char>(std::clamp(c[static_cast<size_t>(k)], 0, 255));
    rgba[i + 3] = static_cast<unsigned char>(std::clamp(a, 0, 255));
  }
};

// May exceed 255 when f is above 1; Image::Set clamps, so 250 * 1.25 = 312 is stored as 255 rather
// than wrapping.
Rgb Shade(Rgb c, float f) {
  return {static_cast<int>(c[0] * f), static_cast<int>(c[1] * f), static_cast<int>(c[2] * f)};
}

// Body texture: the paint with light diagonal racing stripes and a dark band
// where the windows sit.
Image Texture(Rgb c) {
  Image img(64, 64);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Stripes follow x + y: 6 wide, one in four light, so 0..5 is light, 6..23 plain and 24..29
      // light again.
      Rgb px = ((x + y) / 6) % 4 == 0 ? Shade(c, 1.25f) : c;
      // Set after the stripe so the band covers it.
      if (y >= 20 && y < 28) px = Shade(c, 0.35f);
      img.Set(x, y, px);
    }
  return img;
}

// Icon: a disc of the paint with a white rim on a clear ground.
Image Icon(Rgb c) {
  Image img(64, 64);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // 31.5 is the middle of pixel indexes 0..63.
      float d = std::hypot(x - 31.5f, y - 31.5f);
      if (d <= 26.0f) img.Set(x, y, y < 24 ? Shade(c, 1.2f) : c);
      else if (d <= 30.0f) img.Set(x, y, {255, 255, 255});
    }
  return img;
}

// Swatch: a rounded bar of the paint.
Image Swatch(Rgb c) {
  Image img(48, 24);
  const float r = 8.0f;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // Nearest point of the inner box that lies r inside the edges. Pixel (0, 0) gets (8, 8),
      // 10.6 away, and stays clear; pixel (0, 12) gets (8, 12.5), 7.5 away, and is painted.
      float cx = std::clamp(x + 0.5f, r, img.w - r), cy = std::clamp(y + 0.5f, r, img.h - r);
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) img.Set(x, y, c);
    }
  return img;
}

// stb calls this with `context` as passed in WritePng; appending lets the data come in several
// pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// A resource path from the list must stay inside the output folder.
bool SafeResourcePath(const std::string& path) {
  if (path.empty()) return false;
  fs::path p(path);
  if (p.is_absolute()) return false;
  // Compares whole path parts, so "a..b" passes and "a/../b" does not.
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

bool WritePng(const fs::path& outDir, const std::string& resource, const Image& img, CommandIO& io) {
  if (!SafeResourcePath(resource)) {
    io.err << "tempodash-content: paint-art: refusing resource path \"" << resource << "\"\n";
    return false;
  }
  std::string bytes;
  if (!stbi_write_png_to_func(AppendBytes, &bytes, img.w, img.h, 4, img.rgba.data(), img.w * 4)) return false;
  fs::path target = outDir / (resource + ".png");
  if (!engine::FileUtil::WriteAtomic(target, bytes)) {
    io.err << "tempodash-content: cannot write " << target.string() << "\n";
    return false;
  }
  return true;
}

int PaintArt(const Args& args, CommandIO& io) {
  OptionParser options({"--stamp"}, {});
  std::string error;
  if (!options.Parse(args, error) || options.positional().size() != 2) {
    io.err << "tempodash-content: " << (error.empty() ? "paint-art needs PAINT_JSON and OUT_DIR" : error) << "\n";
    return 2;
  }
  auto text = engine::FileUtil::ReadAll(options.positional()[0]);
  if (!text) {
    io.err << "tempodash-content: cannot read " << options.positional()[0] << "\n";
    return 1;
  }
  Json list = JsonText::Parse(*text);
  if (!list.is_array()) {
    io.err << "tempodash-content: a paint list must be an array\n";
    return 1;
  }
  fs::path outDir = options.positional()[1];
  int written = 0;
  for (const Json& element : list) {
    PaintData car = PaintData::FromJson(element);
    for (const PaintPath& paint : car.Paint()) {
      Rgb c = ColorOf(paint.Color());
      if (!WritePng(outDir, paint.Texture(), Texture(c), io) || !WritePng(outDir, paint.Icon(), Icon(c), io) ||
          !WritePng(outDir, paint.Paint(), Swatch(c), io))
        return 1;
      written += 3;
    }
  }
  io.out << written << " paint images\n";
  // The stamp comes last, so it is written only when every image was.
  if (options.Has("--stamp") && !engine::FileUtil::WriteAtomic(options.Value("--stamp"), std::to_string(written)))
    return 1;
  return 0;
}

}  // namespace

void PaintArtCommands::Register(ContentTool& tool) {
  tool.Add("paint-art", "paint-art [--stamp FILE] PAINT_JSON OUT_DIR", PaintArt);
}

}  // namespace tempodash::tools
