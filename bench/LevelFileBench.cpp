// Opening a song's level files: read the file, decrypt the envelope, parse and
// decode the rows, as a run set-up does. Goal: under 5 ms for a note file of 5,000 rows
// and for a terrain file of 2,000 rows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "engine/io/Application.h"
#include "engine/io/FileUtil.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"

using namespace tempodash;

namespace {

std::string NoteFile(int rows) {
  engine::Random::InitState(1);
  std::string json = "[";
  for (int i = 0; i < rows; ++i) {
    json += i ? "," : "";
    json += "[\"" + std::to_string(1000 + i * 120) + "\"";
    int lane = engine::Random::Range(1, 6);
    for (int l = 1; l <= 5; ++l) json += l == lane ? ",\"1\"" : (l == 6 - lane && i % 5 == 0 ? ",\"6\"" : ",\"0\"");
    if (i % 7 == 0) json += ",\"\",\"1.5\",\"0\",\"0\"";
    json += "]";
  }
  return AESUtils::AESEncrypt(json + "]", GameConfig::aesKey());
}

std::string TerrainFile(int rows) {
  std::string json = "[";
  for (int i = 0; i < rows; ++i) {
    json += i ? "," : "";
    int type = 1 + (i / 20) % 5;
    json += "[\"" + std::to_string(i * 500) + "\",\"" + std::to_string(type) + "\",\"0.25\",\"0.1\",\"1\",\"0.5\"]";
  }
  return AESUtils::AESEncrypt(json + "]", GameConfig::aesKey());
}

// Through the real loader, as LoadNoteList opens a downloaded copy.
struct LevelOnDisk {
  std::string folder;
  explicit LevelOnDisk(const std::string& notes, const std::string& terrain) {
    folder = std::filesystem::temp_directory_path() / ("tempodash-bench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(folder);
    engine::FileUtil::WriteAtomic(GameConfig::songLevelPatch() + "Bench-hard.json", notes);
    engine::FileUtil::WriteAtomic(GameConfig::songLevelPatch() + "Bench-terrain.json", terrain);
  }
  ~LevelOnDisk() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_OpenNoteFile5000(benchmark::State& state) {
  std::string envelope = NoteFile(5000);
  LevelOnDisk disk(envelope, TerrainFile(10));
  for (auto _ : state) {
    GameManager game;
    if (!game.LoadNoteList("Bench")) state.SkipWithError("the note file did not load");
    benchmark::DoNotOptimize(game.NoteDataList.data());
  }
  state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_OpenNoteFile5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenTerrainFile2000(benchmark::State& state) {
  std::string envelope = TerrainFile(2000);
  LevelOnDisk disk(NoteFile(10), envelope);
  for (auto _ : state) {
    GameManager game;
    if (!game.LoadTerrainData("Bench")) state.SkipWithError("the terrain file did not load");
    benchmark::DoNotOptimize(game.TerrainDataList.data());
  }
  state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_OpenTerrainFile2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
