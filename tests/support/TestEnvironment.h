#pragma once
// Shared fixtures: every test gets a fresh engine and its own temporary data
// folder, and the built-in resources of the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/util/Log.h"

namespace tempodash::test {

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Collects developer-log lines while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return *lines_; }
  bool Contains(const std::string& fragment) const;

 private:
  std::shared_ptr<std::vector<std::string>> lines_;
  engine::Log::Sink previous_;
};

// A scene that does nothing, registered under `name` while alive: the scene
// registry is process-wide, so the real scene must be able to register again
// in the next test of the same program.
class StandInScene {
 public:
  explicit StandInScene(std::string name);
  ~StandInScene();
  StandInScene(const StandInScene&) = delete;
  StandInScene& operator=(const StandInScene&) = delete;

 private:
  std::string name_;
};

// Calls `step` until `done` holds, with real time between the calls for work on other threads
// (downloads, a local server); false once `ms` milliseconds have passed.
bool StepUntilInRealTime(const std::function<void()>& step, const std::function<bool()>& done, int ms);

// Fresh engine, temporary data folder, build resources.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Steps `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Frames until `done`, with real time between them (see StepUntilInRealTime).
  bool StepUntil(const std::function<bool()>& done, int ms = 8000);

  std::unique_ptr<TempDir> dataDir;
  std::unique_ptr<engine::Engine> engine;
};

// Runs a program and returns its exit code, with stdout and stderr captured.
struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};
ProcessResult RunProcess(const std::vector<std::string>& argv);

std::string ContentToolPath();
std::string GameProgramPath();
std::string ImportProgramPath();
std::string ContentSourceDir();

// Bytes as lower-case hexadecimal, for comparing binary results in a test's message.
inline std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace tempodash::test
