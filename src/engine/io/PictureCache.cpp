/*
 * Stores painted pictures as raw pixel files and reads them back in place of painting. Get turns
 * the key into a file name, tries Read and, when that gives null, calls the painter and hands its
 * result to Write. RegisterSprite puts the same path behind a sprite, to run when its picture is
 * asked for.
 */
#include "engine/io/PictureCache.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
constexpr char kMagic[4] = {'T', 'D', 'P', 'X'};
constexpr size_t kHeader = 12;  // magic, width, height (little-endian 32-bit)
constexpr int kMaxSide = 4096;

// Lowest byte first whatever the machine's own order: 258 (0x102) is written as 2, 1, 0, 0.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
// Needs four bytes from `at` on; Read checks the header's length first. The step through uint8_t
// keeps a byte such as 0xFF from spreading its sign over the higher bits.
uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + static_cast<size_t>(i)])) << (8 * i);
  return v;
}

std::shared_ptr<Texture> Read(const std::string& file) {
  std::optional<std::string> bytes = FileUtil::ReadAll(file);
  if (!bytes || bytes->size() < kHeader || std::memcmp(bytes->data(), kMagic, 4) != 0) return nullptr;
  const uint32_t w = GetU32(*bytes, 4), h = GetU32(*bytes, 8);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
  // The size must match exactly, at four bytes a pixel: a 2 by 3 picture takes 12 + 24 = 36 bytes.
  // A cut-off file fails here.
  if (bytes->size() != kHeader + static_cast<size_t>(w) * h * 4) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = static_cast<int>(w);
  t->height = static_cast<int>(h);
  t->pixels.assign(bytes->begin() + kHeader, bytes->end());
  return t;
}

void Write(const std::string& file, const Texture& t) {
  if (t.width <= 0 || t.height <= 0 || t.pixels.size() != static_cast<size_t>(t.width) * t.height * 4) return;
  std::string out(kMagic, 4);
  PutU32(out, static_cast<uint32_t>(t.width));
  PutU32(out, static_cast<uint32_t>(t.height));
  out.append(reinterpret_cast<const char*>(t.pixels.data()), t.pixels.size());
  // The result is not used: a failed write only means the picture is painted again at a later
  // start.
  FileUtil::WriteAtomic(file, out);
}
}  // namespace

std::string PictureCache::FileOf(const std::string& key) {
  std::string name;
  // "Lists/medal1@1" becomes "Lists_medal1@1", so a key with slashes still names one file in one
  // folder.
  for (char c : key) name.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '-' ? c : '_');
  return (std::filesystem::path(Application::persistentDataPath()) / "Cache" / "Pictures" / (name + ".rgba")).string();
}

TexturePtr PictureCache::Get(const std::string& key, const std::function<std::shared_ptr<Texture>()>& paint) {
  const std::string file = FileOf(key);
  if (std::shared_ptr<Texture> stored = Read(file)) return stored;
  std::shared_ptr<Texture> painted = paint();
  // A painter that returns null stores nothing, and the caller gets the null.
  if (painted) Write(file, *painted);
  return painted;
}

void PictureCache::RegisterSprite(const std::string& name, glm::vec2 size, int version,
                                  std::function<std::shared_ptr<Texture>()> paint) {
  Sprite sprite;
  sprite.name = name;
  sprite.size = size;
  // The lambda owns its key and painter because it runs after this call has returned. Version 2 of
  // "medal" gives the key "medal@2", so a file stored for version 1 is no longer read.
  Sprites::RegisterPainted(
      sprite, [key = name + "@" + std::to_string(version), paint = std::move(paint)] { return Get(key, paint); });
}

}  // namespace engine
