#pragma once
// A piece of sound known by name and length. Built-in clips are resources
// ("Sounds/tap"): MP3 files are measured with libmpg123 (gapless, so the
// encoder's padding does not count) and WAV files by their header; a back end
// that plays sound decodes the file again from `filePath`. Tests register
// clips of a chosen length without any file.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float length, std::filesystem::path file = {})
      : name_(std::move(name)), length_(length), file_(std::move(file)) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::filesystem::path& filePath() const { return file_; }

  // A built-in clip by resource path (cached). Null, with one log line, when
  // the resource is missing or cannot be read.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  // A clip read from a file on disk (not cached); null when unreadable.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string name = {});
  // Makes `resourcePath` resolve to `clip` (replacing a cached one).
  static void Register(const std::string& resourcePath, std::shared_ptr<AudioClip> clip);
  static void ClearCache();

  // Seconds of audio, or a negative value when the data is not MP3 or WAV.
  static double Mp3Length(const std::filesystem::path& file);
  static double WavLength(const std::string& bytes);

 private:
  std::string name_;
  float length_;
  std::filesystem::path file_;
};

}  // namespace engine
