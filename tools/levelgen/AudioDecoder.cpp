/*
 * Turns a song file into mono float samples, picking the decoder from the leading bytes. Decode
 * sends RIFF/WAVE data to the built-in WAV reader first and to libsndfile if the sample format is
 * not one that reader takes; Ogg and FLAC go straight to libsndfile, and everything else is tried
 * as MP3. Each decoder replaces the samples and rate in `out` and averages the channels of each
 * frame. After a false return `out` may be partly filled, so callers must go by the return value.
 */
#include "tools/levelgen/AudioDecoder.h"

#include <mpg123.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/io/FileUtil.h"

namespace tempodash::tools::levelgen {

int MonoAudio::LengthMs() const {
  // A rate that was never set gives 0 instead of a division by zero. For example, 66150 samples at
  // 44100 Hz give 1500 ms.
  if (sampleRate <= 0) return 0;
  return static_cast<int>(std::llround(static_cast<double>(samples.size()) * 1000.0 / sampleRate));
}

bool AudioDecoder::Decode(const std::string& path, MonoAudio& out, std::string& error) {
  auto bytes = engine::FileUtil::ReadAll(path);
  if (!bytes) {
    error = "cannot read " + path;
    return false;
  }
  if (bytes->size() >= 12 && bytes->compare(0, 4, "RIFF") == 0 && bytes->compare(8, 4, "WAVE") == 0) {
    // DecodeWav marks an unsupported sample format by an error that starts with "only "; that
    // wording decides whether libsndfile gets a try, so the two must change together. Its other
    // errors, such as a file cut short, are final.
    if (DecodeWav(*bytes, out, error)) return true;
    // Other sample formats (24-bit, 8-bit, A-law and the like) are libsndfile's.
    if (error.rfind("only ", 0) != 0) return false;
    return DecodeSndfile(path, out, error);
  }
  if (bytes->size() >= 4 && (bytes->compare(0, 4, "OggS") == 0 || bytes->compare(0, 4, "fLaC") == 0))
    return DecodeSndfile(path, out, error);
  // There is no signature test for MP3, as such a file may begin with a tag or directly with a
  // frame. An unknown kind therefore fails with an MP3 error.
  return DecodeMp3(path, out, error);
}

bool AudioDecoder::DecodeSndfile(const std::string& path, MonoAudio& out, std::string& error) {
  SF_INFO info{};
  // The unique_ptr closes the file on every return; it does not call sf_close when the open failed
  // and the pointer is null.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_READ, &info), sf_close);
  if (!file || info.channels < 1 || info.samplerate <= 0) {
    error = path + " is not a readable audio file";
    return false;
  }
  out.samples.clear();
  out.sampleRate = info.samplerate;
  // A missing tag leaves the field of `out` as the caller passed it.
  if (const char* t = sf_get_string(file.get(), SF_STR_TITLE)) out.title = t;
  if (const char* a = sf_get_string(file.get(), SF_STR_ARTIST)) out.artist = a;
  const size_t channels = static_cast<size_t>(info.channels);
  // Room for 4096 frames, since sf_readf_float counts in frames and not in single values.
  std::vector<float> buffer(4096 * channels);
  for (;;) {
    const sf_count_t frames = sf_readf_float(file.get(), buffer.data(), 4096);
    if (frames <= 0) break;
    for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
      float sum = 0.0f;
      for (size_t c = 0; c < channels; ++c) {
        const float v = buffer[f * channels + c];
        // A NaN or infinity in a float file counts as silence, so one bad value cannot spread
        // through later sums.
        sum += std::isfinite(v) ? v : 0.0f;
      }
      out.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  // The loop ends alike at the end of the file and on a read error; only this check tells them
  // apart.
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    error = path + " is damaged: " + sf_strerror(file.get());
    return false;
  }
  if (out.samples.empty()) {
    error = path + " holds no audio";
    return false;
  }
  return true;
}

bool AudioDecoder::DecodeMp3(const std::string& path, MonoAudio& out, std::string& error) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> mh(mpg123_new(nullptr, &err), mpg123_delete);
  if (!mh) {
    error = "cannot start the MP3 decoder";
    return false;
  }
  mpg123_param(mh.get(), MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  // Clearing the formats and allowing only 32-bit float at the listed rates lets the read loop
  // treat the output bytes as floats. Mono and stereo are both allowed, and the mixing is done
  // below.
  mpg123_format_none(mh.get());
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(mh.get(), rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK) {
    error = "cannot open " + path + " as MP3";
    return false;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  // The rate and channel count must be known before the first read, as the loop groups values by
  // channel.
  if (mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK || channels < 1) {
    mpg123_close(mh.get());
    error = path + " is not a readable MP3";
    return false;
  }
  out.samples.clear();
  out.sampleRate = static_cast<int>(rate);
  std::vector<float> buffer(16384);
  for (;;) {
    size_t done = 0;
    int rc =
        mpg123_read(mh.get(), reinterpret_cast<unsigned char*>(buffer.data()), buffer.size() * sizeof(float), &done);
    // The values are used before the return code is looked at, because the last call can deliver
    // samples along with MPG123_DONE.
    const size_t values = done / sizeof(float);
    for (size_t i = 0; i + static_cast<size_t>(channels) <= values; i += static_cast<size_t>(channels)) {
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c) sum += buffer[i + static_cast<size_t>(c)];
      out.samples.push_back(sum / static_cast<float>(channels));
    }
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) continue;
    if (rc != MPG123_OK) {
      mpg123_close(mh.get());
      error = path + " is damaged: " + mpg123_strerror(mh.get());
      return false;
    }
  }
  mpg123_id3v1* v1 = nullptr;
  mpg123_id3v2* v2 = nullptr;
  if ((mpg123_meta_check(mh.get()) & MPG123_ID3) && mpg123_id3(mh.get(), &v1, &v2) == MPG123_OK) {
    // Copies the text out, as the tag strings belong to the handle and must not be used once it is
    // closed.
    auto text = [](const mpg123_string* s) { return s && s->fill > 0 && s->p ? std::string(s->p) : std::string(); };
    if (v2) {
      out.title = text(v2->title);
      out.artist = text(v2->artist);
    }
    // The older tag only fills what the newer one left empty. Its fields have a fixed size and may
    // lack a closing zero, hence strnlen.
    if (v1 && out.title.empty()) out.title = std::string(v1->title, strnlen(v1->title, sizeof v1->title));
    if (v1 && out.artist.empty()) out.artist = std::string(v1->artist, strnlen(v1->artist, sizeof v1->artist));
  }
  mpg123_close(mh.get());
  if (out.samples.empty()) {
    error = path + " holds no audio";
    return false;
  }
  return true;
}

namespace {

// Reads little-endian bytes whatever the machine's own order. The unsigned char casts stop bytes
// from 0x80 up being sign-extended, and the caller must make sure that four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header until it meets the sample data. The format chunk
// has to come before it; otherwise the walk stops with the error at the end.
bool AudioDecoder::DecodeWav(const std::string& b, MonoAudio& out, std::string& error) {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  size_t pos = 12;
  bool haveFormat = false;
  while (pos + 8 <= b.size()) {
    const std::string id = b.substr(pos, 4);
    const uint32_t size = U32(b, pos + 4);
    const size_t body = pos + 8;
    // Comparing with the bytes left, instead of adding size to body, cannot overflow, and it keeps
    // all reads inside a chunk within the file.
    if (size > b.size() - body) {
      error = "the WAV file is cut short";
      return false;
    }
    if (id == "fmt " && size >= 16) {
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      if (format == 0xFFFE && size >= 26) format = U16(b, body + 24);  // extensible: the sub-format's code
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || channels == 0 || rate == 0) break;
      const bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
      if (!pcm16 && !float32) {
        error = "only 16-bit PCM and 32-bit float WAV files are read";
        return false;
      }
      // Cannot be zero: channels was checked above and bits is 16 or 32 here. Leftover bytes that
      // do not fill a frame are dropped by the division, so 10 bytes of 16-bit stereo give 2
      // frames.
      const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
      const size_t frames = size / frameBytes;
      out.samples.assign(frames, 0.0f);
      out.sampleRate = static_cast<int>(rate);
      for (size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (size_t c = 0; c < channels; ++c) {
          size_t at = body + f * frameBytes + c * (bits / 8);
          if (pcm16) {
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            sum += static_cast<int16_t>(U16(b, at)) / 32768.0f;
          } else {
            uint32_t raw = U32(b, at);
            float v;
            // Copying the bits reads them as a float without breaking the aliasing rules.
            std::memcpy(&v, &raw, sizeof v);
            sum += std::isfinite(v) ? v : 0.0f;
          }
        }
        out.samples[f] = sum / static_cast<float>(channels);
      }
      if (frames == 0) {
        error = "the WAV file holds no audio";
        return false;
      }
      return true;
    }
    // Chunks start on even offsets, so an odd size is followed by a pad byte: a body at 20 with
    // size 5 puts the next chunk at 26.
    pos = body + size + (size & 1);
  }
  error = "the WAV file has no readable format and data";
  return false;
}

}  // namespace tempodash::tools::levelgen
