/*
 * Both writers build the complete file in a memory string, converting samples through ToPcm, and
 * touch the disk once, at the end. WriteMp3 sets the encoder up, feeds it in chunks, flushes it
 * and then overwrites the start of the stream with the info tag; that order is fixed, because the
 * tag describes the finished stream. WriteWav puts the sizes in its header first, so they are
 * computed from the frame count before any sample is added.
 */
#include "tools/synth/AudioFileWriter.h"

#include <lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/io/FileUtil.h"

namespace tempodash::tools::synth {

short AudioFileWriter::ToPcm(float v) {
  // NaN would pass through clamp unchanged and has no defined integer value, so it becomes
  // silence, as infinities do.
  if (!std::isfinite(v)) return 0;
  const float c = std::clamp(v, -1.0f, 1.0f);
  // Scaling by 32767 on both sides keeps the range symmetric: 1.0 gives 32767 and -1.0 gives
  // -32767.
  return static_cast<short>(std::lrint(c * 32767.0f));
}

bool AudioFileWriter::WriteMp3(const std::string& path, const StereoBuffer& audio, int kbps, std::string& error) {
  // The deleter closes the encoder on every early return below.
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
  if (!gf) {
    error = "cannot start the MP3 encoder";
    return false;
  }
  lame_set_num_channels(gf.get(), 2);
  lame_set_in_samplerate(gf.get(), kSampleRate);
  lame_set_out_samplerate(gf.get(), kSampleRate);
  lame_set_brate(gf.get(), kbps);
  lame_set_VBR(gf.get(), vbr_off);
  lame_set_mode(gf.get(), JOINT_STEREO);
  lame_set_quality(gf.get(), 5);
  lame_set_bWriteVbrTag(gf.get(), 1);
  // The info frame must be the very first bytes, since the tag is copied to offset 0 later; an
  // automatic ID3 tag would shift it.
  lame_set_write_id3tag_automatic(gf.get(), 0);
  if (lame_init_params(gf.get()) < 0) {
    error = "the MP3 encoder rejected its settings";
    return false;
  }
  std::vector<short> left(audio.frames()), right(audio.frames());
  for (size_t i = 0; i < audio.frames(); ++i) {
    left[i] = ToPcm(audio.left[i]);
    right[i] = ToPcm(audio.right[i]);
  }
  std::string bytes;
  const size_t chunk = 8192;
  // LAME's worst case for one call is 1.25 bytes per sample plus 7200, here 10240 + 7200 = 17440
  // bytes.
  std::vector<unsigned char> out(chunk * 5 / 4 + 7200);
  for (size_t pos = 0; pos < audio.frames(); pos += chunk) {
    const int n = static_cast<int>(std::min(chunk, audio.frames() - pos));
    int written = lame_encode_buffer(gf.get(), left.data() + pos, right.data() + pos, n, out.data(),
                                     static_cast<int>(out.size()));
    // Zero is a normal result: the encoder holds samples back until it has a whole frame. Only
    // negative values are errors.
    if (written < 0) {
      error = "MP3 encoding failed";
      return false;
    }
    bytes.append(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
  }
  int written = lame_encode_flush(gf.get(), out.data(), static_cast<int>(out.size()));
  if (written < 0) {
    error = "MP3 encoding failed";
    return false;
  }
  bytes.append(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
  // The encoder reserved the first frame for the info tag; now that the stream
  // is complete, fill it in (what lame_mp3_tags_fid does for a FILE*, done in
  // memory so that the file can be written atomically).
  std::vector<unsigned char> tag(8192);
  size_t tagSize = lame_get_lametag_frame(gf.get(), tag.data(), tag.size());
  // A tag longer than the stream would make the copy below write past the end of bytes.
  if (tagSize == 0 || tagSize > bytes.size()) {
    error = "the MP3 encoder gave no info tag";
    return false;
  }
  std::memcpy(bytes.data(), tag.data(), tagSize);
  if (!engine::FileUtil::WriteAtomic(path, bytes)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool AudioFileWriter::WriteWav(const std::string& path, const StereoBuffer& audio, bool mono, std::string& error) {
  const uint16_t channels = mono ? 1 : 2;
  const uint32_t dataBytes = static_cast<uint32_t>(audio.frames() * channels * 2);
  std::string bytes;
  // Writes the low byte first, as WAV requires, whatever the byte order of the host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>(v >> 8));
  };
  bytes += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8 for
  // the data chunk's header, 36 in all, plus the samples.
  u32(36 + dataBytes);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(kSampleRate);
  u32(kSampleRate * channels * 2);
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  bytes += "data";
  u32(dataBytes);
  for (size_t i = 0; i < audio.frames(); ++i) {
    if (mono) {
      // Halving the sum keeps two full-scale channels within range, so mixing down does not clip.
      u16(static_cast<uint16_t>(ToPcm(0.5f * (audio.left[i] + audio.right[i]))));
    } else {
      u16(static_cast<uint16_t>(ToPcm(audio.left[i])));
      u16(static_cast<uint16_t>(ToPcm(audio.right[i])));
    }
  }
  if (!engine::FileUtil::WriteAtomic(path, bytes)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace tempodash::tools::synth
