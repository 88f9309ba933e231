#pragma once
// Shared code of the content-tool tests: run a command in-process, read files,
// and measure MP3s the way the game does (gapless decoding).
#include <string>
#include <vector>

namespace tempodash::test {

struct ToolRun {
  int exitCode;
  std::string out, err;
};
ToolRun RunTool(const std::vector<std::string>& args);
std::string ReadFile(const std::string& path);
// Decoded sample frames of an MP3 with the encoder's delay and padding removed; -1 if unreadable.
long Mp3Frames(const std::string& path, long* rate = nullptr);

}  // namespace tempodash::test
