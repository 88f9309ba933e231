/*
 * Turns a sound file into 16-bit stereo samples at the rate the caller asks for. Load() looks in a
 * cache keyed by path and rate and falls back on Decode(), which picks the WAV or MP3 reader from
 * the file's first bytes. WAV data goes through Convert(), MP3 data only when its rate differs
 * from the wanted one. Failure comes back as a null pointer, with the reason in the error string
 * if the caller gave one.
 */
#include "render/audio/PcmData.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include <SDL.h>
#include <mpg123.h>

namespace render {

namespace {

// Converts audio of `format` and `channels` at `rate` to 16-bit stereo at `outRate`, in one go.
bool Convert(const void* data, size_t bytes, SDL_AudioFormat format, int channels, int rate, int outRate,
             std::vector<int16_t>& out, std::string* error) {
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2, outRate);
  if (built < 0) {
    if (error) *error = std::string("cannot convert audio: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate result, len_mult
  // times the input.
  std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)) + 64);
  std::memcpy(buffer.data(), data, bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = std::string("cannot convert audio: ") + SDL_GetError();
    return false;
  }
  size_t outBytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : bytes;
  // Rounds down to whole stereo frames: 10 bytes are 5 samples, of which 4 are kept.
  out.resize(outBytes / sizeof(int16_t) / 2 * 2);
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  return true;
}

bool DecodeMp3(const std::filesystem::path& file, int outRate, std::vector<int16_t>& out, std::string* error) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) {
    if (error) *error = "mpg123: no decoder";
    return false;
  }
  // Gapless: the info tag's delay and padding are removed, so the decoded length
  // is the length the clip reports and the music clock counts from the first real sample.
  mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0.0);
  // Clears the accepted formats, then allows only 16-bit stereo at each rate the decoder supports.
  // The bytes can then be read as int16_t pairs, and a change of rate is left to Convert().
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool ok = false;
  if (mpg123_open(h, file.string().c_str()) == MPG123_OK) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK) {
      std::vector<int16_t> pcm;
      off_t length = mpg123_length(h);
      // mpg123 gives the length in frames, hence two samples for each. This only reserves memory;
      // the loop below decides the real size.
      if (length > 0) pcm.reserve(static_cast<size_t>(length) * 2);
      unsigned char buffer[16384];
      size_t done = 0;
      int r;
      do {
        r = mpg123_read(h, buffer, sizeof buffer, &done);
        auto* s = reinterpret_cast<const int16_t*>(buffer);
        // Appended before the result is tested, because the last read can deliver data together
        // with its end code.
        pcm.insert(pcm.end(), s, s + done / sizeof(int16_t));
      } while (r == MPG123_OK || r == MPG123_NEW_FORMAT);
      // A decoding error midway rejects the whole clip, even when some frames were already read.
      ok = r == MPG123_DONE && !pcm.empty();
      if (ok && rate == outRate) out = std::move(pcm);
      else if (ok)
        ok = Convert(pcm.data(), pcm.size() * sizeof(int16_t), AUDIO_S16SYS, 2, static_cast<int>(rate), outRate, out,
                     error);
      else if (error) *error = "mpg123: " + std::string(mpg123_strerror(h));
    } else if (error) {
      *error = "mpg123: not an MP3 stream";
    }
    mpg123_close(h);
  } else if (error) {
    *error = "mpg123: " + std::string(mpg123_strerror(h));
  }
  mpg123_delete(h);
  return ok;
}

bool DecodeWav(const std::filesystem::path& file, int outRate, std::vector<int16_t>& out, std::string* error) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &spec, &data, &length)) {
    if (error) *error = std::string("wav: ") + SDL_GetError();
    return false;
  }
  bool ok = Convert(data, length, spec.format, spec.channels, spec.freq, outRate, out, error);
  SDL_FreeWAV(data);
  return ok;
}

// Goes by content, not by extension. A missing file or one under 4 bytes counts as not WAV, so the
// MP3 decoder gets it and reports the failure.
bool IsWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[4] = {};
  in.read(head, 4);
  return in.gcount() == 4 && std::string(head, 4) == "RIFF";
}

}  // namespace

std::shared_ptr<const PcmData> PcmData::Decode(const std::filesystem::path& file, int rate, std::string* error) {
  auto pcm = std::make_shared<PcmData>();
  pcm->rate = rate;
  bool ok = IsWav(file) ? DecodeWav(file, rate, pcm->samples, error) : DecodeMp3(file, rate, pcm->samples, error);
  if (!ok) return nullptr;
  return pcm;
}

std::shared_ptr<const PcmData> PcmData::Load(const std::filesystem::path& file, int rate, std::string* error) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, std::weak_ptr<const PcmData>> cache;
  // Held through the decode, so a second caller for the same file waits and shares the first one's
  // result. Callers for other files wait as well.
  std::lock_guard lock(mutex);
  auto key = std::make_pair(file.string(), rate);
  // The cache holds weak pointers, so a clip whose last user let go is decoded again, as is one
  // whose decode failed.
  if (auto kept = cache[key].lock()) return kept;
  auto pcm = Decode(file, rate, error);
  if (pcm) cache[key] = pcm;
  return pcm;
}

}  // namespace render
