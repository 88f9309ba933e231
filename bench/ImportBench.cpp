// Importing the player's own song end to end, as `tempodash --headless
// --import` does it in a fresh process: decoding, the beat analysis, the
// level with its autoplay rounds, and storing. A three- and a six-minute song
// (a drum pattern under a chord that changes every bar, 44.1 kHz stereo WAV).
//  - Goal_Import3Min: under 2 s.
//  - Goal_Import6Min: under 4 s.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WriteSong(const fs::path& path, double seconds) {
  SF_INFO info{};
  info.samplerate = 44100;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (!f) return;
  const double beat = 60.0 / 132.0, pi = 3.14159265358979;
  const double roots[] = {110.0, 146.8, 130.8, 98.0};
  std::vector<float> frames(2 * 44100);
  for (size_t block = 0; block * 44100 < static_cast<size_t>(seconds * 44100); ++block) {
    for (size_t i = 0; i < 44100; ++i) {
      const double t = static_cast<double>(block * 44100 + i) / 44100.0;
      const double inBeat = std::fmod(t, beat), inHalf = std::fmod(t, beat / 2.0);
      const int bar = static_cast<int>(t / (4.0 * beat));
      const int beatNo = static_cast<int>(t / beat) % 4;
      const double kick = (beatNo % 2 == 0) ? std::exp(-inBeat / 0.05) * std::sin(2 * pi * 60 * t) : 0.0;
      const double snare = (beatNo % 2 == 1) ? std::exp(-inBeat / 0.04) * std::sin(2 * pi * 1800 * t * (1 + inBeat)) : 0.0;
      const double hat = 0.15 * std::exp(-inHalf / 0.01) * std::sin(2 * pi * 7000 * t);
      const double chord = 0.15 * std::sin(2 * pi * roots[bar % 4] * t) + 0.1 * std::sin(2 * pi * roots[bar % 4] * 1.5 * t);
      frames[2 * i] = frames[2 * i + 1] = static_cast<float>(0.5 * kick + 0.3 * snare + hat + chord);
    }
    sf_writef_float(f, frames.data(), 44100);
  }
  sf_close(f);
}

void Goal_Import(benchmark::State& state, double seconds, double target) {
  const fs::path dir = fs::temp_directory_path() / ("tempodash-import-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path song = dir / "BenchSong.wav";
  WriteSong(song, seconds);
  double best = 1e9;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      fs::remove_all(dir / "data");
      const std::string command = std::string("\"") + TEMPODASH_GAME + "\" --headless --import \"" + song.string() +
                                  "\" --data-dir \"" + (dir / "data").string() + "\" > /dev/null";
      const auto start = std::chrono::steady_clock::now();
      const int rc = std::system(command.c_str());
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (rc != 0) state.SkipWithError("the import failed");
      best = std::min(best, took);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["figure"] = best;
  state.counters["target"] = target;
  state.counters["met"] = best < target ? 1 : 0;
  state.SetLabel("import of a " + std::to_string(static_cast<int>(seconds / 60)) +
                 "-minute song end to end, s (best of 3), < " + std::to_string(static_cast<int>(target)));
}

void Goal_Import3Min(benchmark::State& state) { Goal_Import(state, 180.0, 2.0); }
void Goal_Import6Min(benchmark::State& state) { Goal_Import(state, 360.0, 4.0); }
BENCHMARK(Goal_Import3Min)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Goal_Import6Min)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
