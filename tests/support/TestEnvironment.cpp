/*
 * Gives each test a private folder, a new engine and ways to step it, catch its log and run other
 * programs. EngineTest configures the game with the folder before it builds the engine, and on the
 * way down removes the engine first and the folder last. RunProcess uses a folder of its own to
 * collect a child's output.
 */
#include "tests/support/TestEnvironment.h"

#include "engine/object/SceneManager.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "app/Boot.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"

namespace tempodash::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("tempodash-test-" + std::to_string(rd()));
    std::error_code ec;
    // False when the name is taken, so a folder left by another run is not adopted; another random
    // name is tried.
    if (fs::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

LogCapture::LogCapture() : lines_(std::make_shared<std::vector<std::string>>()) {
  auto lines = lines_;
  // The sink owns a share of the lines, so they outlive this object if it is still called.
  // Captures must end in reverse order, since each restores the sink it found.
  previous_ = engine::Log::SetSink([lines](engine::LogLevel, std::string_view m) { lines->emplace_back(m); });
}

LogCapture::~LogCapture() { engine::Log::SetSink(previous_); }

bool LogCapture::Contains(const std::string& fragment) const {
  for (auto& l : *lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

void EngineTest::SetUp() {
  dataDir = std::make_unique<TempDir>();
  Boot::Configure(dataDir->str());
  engine::Resources::ClearMemory();
  engine::Application::ResetQuit();
  engine = std::make_unique<engine::Engine>();
}

void EngineTest::TearDown() {
  engine.reset();
  engine::PlayerPrefs::Close();
  engine::Resources::ClearMemory();
  dataDir.reset();
}

void EngineTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine->Frame(dt);
}

bool EngineTest::StepUntil(const std::function<bool()>& done, int ms) {
  return StepUntilInRealTime([this] { Step(); }, done, ms);
}

bool StepUntilInRealTime(const std::function<void()>& step, const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    step();
    // Asked only after a step, so a condition that already holds still costs one step, and a limit
    // of 0 returns false without stepping.
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

namespace {
std::string ReadFd(int fd) {
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  return out;
}
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
  ProcessResult result;
  TempDir io;
  // Files rather than pipes: a child with much output can't block on a full pipe while the parent
  // waits for it.
  std::string outPath = (io.path() / "out").string(), errPath = (io.path() / "err").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // argv must start with the program's path, as execv does not search PATH. If it fails, _exit
    // skips the destructors, which would delete the folder the parent still reads.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal reports 128 plus its number: 9 gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  int outFd = ::open(outPath.c_str(), O_RDONLY), errFd = ::open(errPath.c_str(), O_RDONLY);
  result.out = ReadFd(outFd);
  result.err = ReadFd(errFd);
  ::close(outFd);
  ::close(errFd);
  return result;
}

std::string ContentToolPath() { return TEMPODASH_CONTENT_TOOL; }
std::string GameProgramPath() { return TEMPODASH_GAME_PROGRAM; }
std::string ImportProgramPath() { return TEMPODASH_IMPORT_PROGRAM_PATH; }
std::string ContentSourceDir() { return TEMPODASH_CONTENT_SOURCE_DIR; }

StandInScene::StandInScene(std::string name) : name_(std::move(name)) {
  // The builder does nothing, so the name is registered without any real scene being built.
  engine::SceneManager::Register(name_, [](engine::Scene&) {});
}

StandInScene::~StandInScene() { engine::SceneManager::Unregister(name_); }

}  // namespace tempodash::test
