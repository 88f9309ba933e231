// Opening a song's level files: decrypt the envelope, parse the JSON and decode
// the rows, as a run set-up does. Goal: under 5 ms for a note file of 5,000 rows
// and for a terrain file of 2,000 rows.
#include <benchmark/benchmark.h>

#include <string>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "data/DataManager.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"

using namespace tempodash;

namespace {

std::string NoteFile(int rows) {
  // Reseeding before the first draw gives the same lanes, and so the same text, on every call with
  // the same row count.
  engine::Random::InitState(1);
  std::string json = "[";
  for (int i = 0; i < rows; ++i) {
    json += i ? "," : "";
    json += "[\"" + std::to_string(1000 + i * 120) + "\"";
    int lane = engine::Random::Range(1, 6);
    // The lane's own cell is tested first, so lane 3, which mirrors onto itself, never gets a "6".
    // Row 5 with lane 2 becomes "1600","0","1","0","6","0".
    for (int l = 1; l <= 5; ++l) json += l == lane ? ",\"1\"" : (l == 6 - lane && i % 5 == 0 ? ",\"6\"" : ",\"0\"");
    // Every seventh row grows from 6 cells to 10, so the decoder meets both lengths.
    if (i % 7 == 0) json += ",\"\",\"1.5\",\"0\",\"0\"";
    json += "]";
  }
  return AESUtils::AESEncrypt(json + "]", GameConfig::aesKey());
}

std::string TerrainFile(int rows) {
  std::string json = "[";
  for (int i = 0; i < rows; ++i) {
    json += i ? "," : "";
    // Types change every 20 rows and repeat after 100: row 45 gives 1 + 2 % 5 = 3.
    int type = 1 + (i / 20) % 5;
    json += "[\"" + std::to_string(i * 500) + "\",\"" + std::to_string(type) + "\",\"0.25\",\"0.1\",\"1\",\"0.5\"]";
  }
  return AESUtils::AESEncrypt(json + "]", GameConfig::aesKey());
}

void BM_OpenNoteFile5000(benchmark::State& state) {
  std::string envelope = NoteFile(5000);
  for (auto _ : state) {
    // A new manager each pass keeps rows from piling up across iterations; its construction and
    // destruction are timed too.
    GameManager game;
    game.DecodeNoteList(DataManager::DecryptDocument(envelope));
    benchmark::DoNotOptimize(game.NoteDataList.data());
  }
  state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_OpenNoteFile5000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpenTerrainFile2000(benchmark::State& state) {
  std::string envelope = TerrainFile(2000);
  for (auto _ : state) {
    GameManager game;
    game.DecodeTerrainData(DataManager::DecryptDocument(envelope));
    benchmark::DoNotOptimize(game.TerrainDataList.data());
  }
  // Size of the encrypted text, not of the JSON inside.
  state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_OpenTerrainFile2000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
