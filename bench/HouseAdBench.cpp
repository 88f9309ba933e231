// The house video's frames: what reading and decoding one costs (the player
// does it on the main thread each time the picture changes) and how much a
// decoded frame holds, which is all the player keeps in memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/Boot.h"
#include "platform/VideoClip.h"

namespace {

namespace fs = std::filesystem;
using namespace tempodash;

void BM_HouseAdFrameDecode(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("tempodash-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  Boot::Configure(dir.string());
  auto clip = VideoClip::Load("Ads/Orbline");
  if (!clip) {
    state.SkipWithError("the house ad clip is not in the resources");
    return;
  }
  int index = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    engine::TexturePtr frame = clip->DecodeFrame(index);
    bytes = frame ? frame->pixels.size() : 0;
    benchmark::DoNotOptimize(frame);
    index = (index + 1) % clip->frameCount();
  }
  state.counters["frameKiB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["fps"] = clip->fps();
  fs::remove_all(dir);
}
BENCHMARK(BM_HouseAdFrameDecode)->Unit(benchmark::kMillisecond);

}  // namespace
