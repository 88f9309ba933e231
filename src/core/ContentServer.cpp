/*
 * Builds the URLs and device paths of a song's files from its name, and checks and escapes names.
 * The URL builders percent-encode the name, while the path builders join it as it stands, so
 * IsSafeName belongs before them. UnescapePath reverses EscapePathSegment.
 */
#include "core/ContentServer.h"

#include <filesystem>

#include "core/GameConfig.h"
#include "engine/io/Application.h"

namespace tempodash {

bool ContentServer::IsSafeName(const std::string& name) {
  // A name is one path component: "." and ".." would step out of the folder, while
  // dots inside a title ("Wait...") are only letters.
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  // Unsigned matters here: as signed char the bytes of non-ASCII UTF-8 letters would be negative
  // and fail the 0x20 test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::string ContentServer::EscapePathSegment(const std::string& segment) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : segment) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // The high four bits come first: byte 0xC3 gives 12 and 3, so "%C3".
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::optional<std::string> ContentServer::UnescapePath(const std::string& text) {
  auto hexValue = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Two characters must follow the percent sign: "%20" passes with i + 2 = 2 below size 3, "%2"
    // does not.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    // Skips the two digits; the loop itself steps past the percent sign. The decoded byte is not
    // read again, so "%2541" gives "%41".
    i += 2;
  }
  return out;
}

std::string ContentServer::NoteFileUrl(const std::string& songName) {
  return GameConfig::songLevelURL() + EscapePathSegment(songName + "-hard") + ".json";
}
std::string ContentServer::TerrainFileUrl(const std::string& songName) {
  return GameConfig::songLevelURL() + EscapePathSegment(songName + "-terrain") + ".json";
}
std::string ContentServer::PreviewUrl(const std::string& songName) {
  return GameConfig::auditionSongURL() + EscapePathSegment(songName) + ".mp3";
}
std::string ContentServer::AudioDevicePath(const std::string& songName) {
  const std::string base = engine::Application::persistentDataPath() + "/" + songName;
  std::error_code ec;
  // The error_code form makes a failed lookup count as not there instead of throwing. With neither
  // file present the MP3 path is returned.
  if (!std::filesystem::exists(base + ".mp3", ec) && std::filesystem::exists(base + ".wav", ec)) return base + ".wav";
  return base + ".mp3";
}

std::string ContentServer::NoteFileDevicePath(const std::string& songName) {
  return GameConfig::songLevelPatch() + songName + "-hard.json";
}
std::string ContentServer::TerrainFileDevicePath(const std::string& songName) {
  return GameConfig::songLevelPatch() + songName + "-terrain.json";
}
std::string ContentServer::PreviewDevicePath(const std::string& songName) {
  return GameConfig::auditionLocalSongURL() + songName + ".mp3";
}

}  // namespace tempodash
