/*
 * Measures how long a sound lasts and keeps clips by resource path in one process-wide map. Load
 * tries that map first, then measures a resource found on disk through FromFile, or one held in
 * memory as WAV. FromFile reads the head of the file to tell WAV from everything else, which goes
 * to libmpg123. A negative length means failure and ends as a null clip. The map has no lock, so
 * calls that touch it must not overlap on two threads.
 */
#include "engine/audio/AudioClip.h"

#include <mpg123.h>

#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/io/FileUtil.h"
#include "engine/io/Resources.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Little-endian read; the caller makes sure that at + 3 lies inside `b`. Going through unsigned
// char stops bytes from 0x80 up from sign-extending over the higher ones.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

bool IsWav(const std::string& bytes) {
  return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// The length of a WAV file of `fileSize` bytes whose first bytes are `b`: its
// chunk headers say it all, so the samples themselves need not be read.
double WavLengthOf(const std::string& b, uint64_t fileSize) {
  if (!IsWav(b)) return -1.0;
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = Le32(b, at + 4);
    if (b.compare(at, 4, "fmt ") == 0 && at + 8 + 16 <= b.size()) {
      // Bytes per second sit 8 bytes into the chunk's body, after format, channel count and sample
      // rate: 44100 Hz 16-bit stereo gives 176400.
      byteRate = Le32(b, at + 8 + 8);
    } else if (b.compare(at, 4, "data") == 0) {
      if (byteRate == 0) return -1.0;
      uint64_t available = fileSize > at + 8 ? fileSize - (at + 8) : 0;
      // The smaller size wins, so a cut-off file, or a header that claims too much, counts only
      // the bytes present. 352800 bytes at 176400 per second give 2.0 s.
      return static_cast<double>(std::min<uint64_t>(size, available)) / byteRate;
    }
    // Chunks are padded to an even size: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return -1.0;
}

// Enough of a file for the chunk headers in front of a WAV's samples.
constexpr size_t kWavHead = 4096;
}  // namespace

double AudioClip::WavLength(const std::string& b) { return WavLengthOf(b, b.size()); }

double AudioClip::Mp3Length(const std::filesystem::path& file) {
  static std::once_flag init;
  std::call_once(init, [] { mpg123_init(); });
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return -1.0;
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  double seconds = -1.0;
  if (mpg123_open(h, file.c_str()) == MPG123_OK) {
    long rate = 0;
    int channels = 0, encoding = 0;
    // The scan walks the whole file, so the length is counted, not estimated from the first
    // frames.
    if (mpg123_scan(h) == MPG123_OK && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
      off_t samples = mpg123_length(h);
      // The length is in samples per channel, so the channel count plays no part: 441000 at 44100
      // Hz is 10 s.
      if (samples > 0) seconds = static_cast<double>(samples) / static_cast<double>(rate);
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
  return seconds;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.stem().string();
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const uint64_t fileSize = std::filesystem::file_size(file, ec);
  if (!in || ec) return nullptr;
  std::string head(kWavHead, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  double length = IsWav(head) ? WavLengthOf(head, fileSize) : Mp3Length(file);
  if (length < 0.0 && IsWav(head) && fileSize > head.size()) {  // chunks before the samples fill the head
    if (auto bytes = FileUtil::ReadAll(file)) length = WavLength(*bytes);
  }
  if (length < 0.0) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), static_cast<float>(length), file);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
  std::shared_ptr<AudioClip> clip;
  if (auto file = Resources::FilePath(resourcePath)) {
    clip = FromFile(*file, name);
  } else if (auto bytes = Resources::LoadText(resourcePath)) {
    double length = WavLength(*bytes);  // in-memory resources: WAV only
    if (length >= 0.0) clip = std::make_shared<AudioClip>(name, static_cast<float>(length));
  }
  if (!clip) {
    Log::Warning("audio: no clip \"" + resourcePath + "\" (missing or not MP3/WAV)");
  }
  // A failure is stored as null too, so the warning comes once per path and later calls return
  // null until Register or ClearCache changes the entry.
  cache[resourcePath] = clip;
  return clip;
}

void AudioClip::Register(const std::string& resourcePath, std::shared_ptr<AudioClip> clip) {
  Cache()[resourcePath] = std::move(clip);
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
