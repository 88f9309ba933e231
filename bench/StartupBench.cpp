// What a fresh process pays before and around its first run, measured in fresh
// processes (this program starts itself, or the game, once per sample):
//  - Goal_HeadlessSong: `tempodash --headless --autoplay --song NAME` for every
//    built-in song, whole process; the figure is the slowest song's median
//    multiple of real time (goal >= 3000), with the data folder a first launch
//    left; each song's median is reported too. The peer is the run as the
//    game itself times it inside the same process (set-up and run loop).
//  - Goal_FirstSetup: the first set-up of a three-minute level (300 rows,
//    1,500 notes) in a fresh process, engine and game scene included (goal
//    < 10 ms). The peer is the same set-up done again in that process.
// Each reports its min and median over the samples.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchLevels.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--first-setup-child";
constexpr int kSamples = 5;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}
double Min(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Runs `argv` with its standard output in `out`; the wall time in seconds, or < 0 when it failed.
double Spawn(const std::vector<std::string>& argv, std::string& out) {
  std::string tmpl = (fs::temp_directory_path() / "tempodash-bench-XXXXXX").string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return -1.0;
  ::unlink(tmpl.c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  out.clear();
  ::lseek(fd, 0, SEEK_SET);
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? wall : -1.0;
}

// The number after `"key":` in the game's one-line JSON result.
double Field(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\":");
  return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + key.size() + 3);
}

std::vector<std::string> BuiltInSongs() {
  std::vector<std::string> songs;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(TEMPODASH_RESOURCES) / "Level", ec)) {
    const std::string name = e.path().filename().string();
    const std::string suffix = "-hard.json";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      songs.push_back(name.substr(0, name.size() - suffix.size()));
  }
  std::sort(songs.begin(), songs.end());
  return songs;
}

void Goal_HeadlessSong(benchmark::State& state) {
  const std::vector<std::string> songs = BuiltInSongs();
  if (songs.empty()) {
    state.SkipWithError("no built-in songs");
    return;
  }
  const fs::path data = fs::temp_directory_path() / ("tempodash-bench-data-" + std::to_string(::getpid()));
  double worstMedian = 0.0, worstMin = 0.0, worstPeer = 0.0;
  std::string worstSong;
  std::map<std::string, double> perSong;
  for (auto _ : state) {
    worstMedian = 1e18;
    for (const std::string& song : songs) {
      std::vector<double> ratio, peer;
      // A player's data folder exists after the first launch: one untimed run makes it.
      std::string warm;
      Spawn({TEMPODASH_GAME, "--headless", "--autoplay", "--song", song, "--data-dir", data.string()}, warm);
      for (int i = 0; i < kSamples; ++i) {
        std::string out;
        const double wall =
            Spawn({TEMPODASH_GAME, "--headless", "--autoplay", "--song", song, "--data-dir", data.string()}, out);
        const double sim = Field(out, "simSeconds"), inside = Field(out, "wallSeconds");
        if (wall <= 0.0 || sim <= 0.0) {
          state.SkipWithError(("the game failed on " + song).c_str());
          fs::remove_all(data);
          return;
        }
        ratio.push_back(sim / wall);
        peer.push_back(inside > 0.0 ? sim / inside : 0.0);
      }
      perSong[song] = Median(ratio);
      if (Median(ratio) < worstMedian) {
        worstMedian = Median(ratio);
        worstMin = Min(ratio);
        worstPeer = Median(peer);
        worstSong = song;
      }
    }
  }
  fs::remove_all(data);
  state.SetLabel("headless song, whole process, x real time, slowest song (" + worstSong + "), >= 3000");
  state.counters["figure"] = worstMedian;
  state.counters["target"] = 3000;
  state.counters["met"] = worstMedian >= 3000 ? 1 : 0;
  state.counters["min_x"] = worstMin;
  state.counters["in_process_x"] = worstPeer;
  state.counters["process_vs_in_process"] = worstPeer > 0 ? worstMedian / worstPeer : 0;
  for (const auto& [song, x] : perSong) state.counters["x_" + song] = x;
}
BENCHMARK(Goal_HeadlessSong)->Iterations(1)->Unit(benchmark::kMillisecond);

// The set-up the child times: engine, game scene, level; milliseconds.
double SetUpOnce(const tempodash::bench::Level& level) {
  const auto start = Clock::now();
  auto engine = std::make_unique<engine::Engine>();
  engine::Random::InitState(1);
  tempodash::GameManager* game = tempodash::GameSceneContent::CreateGameManager();
  game->SetTheme(0);
  game->loadLevelFiles = false;
  game->TerrainDataList = level.rows;
  game->NoteDataList = level.notes;
  game->CurrentSong.SetEndTime(level.endTime);
  const bool ok = game->InitData();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  engine.reset();
  return ok ? ms : -1.0;
}

// In the child: the first set-up, then the same again warm; prints both.
int FirstSetupChild() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  const tempodash::bench::Level level = tempodash::bench::MakeLevel(300, 1500);
  tempodash::CarPaint::SetCarSource([] { return 1; });
  tempodash::CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  const double first = SetUpOnce(level);
  const double warm = SetUpOnce(level);
  std::printf("\"first\":%.4f,\"warm\":%.4f\n", first, warm);
  return first > 0 && warm > 0 ? 0 : 1;
}

void Goal_FirstSetup(benchmark::State& state) {
  std::vector<double> first, warm;
  for (auto _ : state) {
    for (int i = 0; i < kSamples * 2; ++i) {
      std::string out;
      if (Spawn({"/proc/self/exe", kChildFlag}, out) < 0.0) {
        state.SkipWithError("the set-up child failed");
        return;
      }
      first.push_back(Field(out, "first"));
      warm.push_back(Field(out, "warm"));
    }
  }
  const double median = Median(first);
  state.SetLabel("first set-up of a 3-minute level in a fresh process, ms, < 10");
  state.counters["figure"] = median;
  state.counters["target"] = 10;
  state.counters["met"] = median < 10 ? 1 : 0;
  state.counters["min_ms"] = Min(first);
  state.counters["warm_ms"] = Median(warm);
  state.counters["first_vs_warm"] = Median(warm) > 0 ? median / Median(warm) : 0;
}
BENCHMARK(Goal_FirstSetup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return FirstSetupChild();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
