// The cost of the player record's writes: gameplay raises coins and scores
// through write-through setters, so one upsert must stay cheap (tens of
// microseconds, not a disk flush).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "data/PlayerLocalData.h"
#include "engine/io/Application.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
 public:
  BenchDir() : path_(fs::temp_directory_path() / ("tempodash-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_StoreSetInt(benchmark::State& state) {
  BenchDir dir;
  engine::KeyValueStore store(dir.path() / "bench.sqlite");
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("PlayerCoin", ++value));
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreSetIntManyKeys(benchmark::State& state) {
  BenchDir dir;
  engine::KeyValueStore store(dir.path() / "bench.sqlite");
  for (int i = 0; i < 2000; ++i) store.SetInt(std::to_string(1000 + i) + "LevelScore", i);
  int value = 0;
  for (auto _ : state) {
    ++value;
    benchmark::DoNotOptimize(store.SetInt(std::to_string(1000 + value % 2000) + "LevelScore", value));
  }
}
BENCHMARK(BM_StoreSetIntManyKeys);

void BM_StoreSetPaintListText(benchmark::State& state) {
  BenchDir dir;
  engine::KeyValueStore store(dir.path() / "bench.sqlite");
  std::string envelope(static_cast<size_t>(state.range(0)), 'A');
  size_t at = 0;
  for (auto _ : state) {
    // A changed text each time: SQLite skips rewriting an identical value.
    envelope[at++ % envelope.size()] ^= 1;
    benchmark::DoNotOptimize(store.SetString("PaintList", envelope));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StoreSetPaintListText)->Arg(256)->Arg(8 << 10);

void BM_StoreGetInt(benchmark::State& state) {
  BenchDir dir;
  engine::KeyValueStore store(dir.path() / "bench.sqlite");
  store.SetInt("PlayerCoin", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("PlayerCoin"));
}
BENCHMARK(BM_StoreGetInt);

// What a coin pickup costs: the record's setter through the process-wide store.
void BM_RecordSetCoin(benchmark::State& state) {
  BenchDir dir;
  engine::Application::SetPersistentDataPath(dir.path());
  tempodash::PlayerLocalData::InitData();
  for (auto _ : state) tempodash::PlayerLocalData::SetCoin(tempodash::PlayerLocalData::Coin() + 1);
  engine::PlayerPrefs::Close();
}
BENCHMARK(BM_RecordSetCoin);

}  // namespace
