// Arbitrary text as a decrypted note or terrain file: decoding either fails
// with an error or appends well-formed records, and the fast table reader
// always agrees with the document reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/JsonText.h"
#include "core/RowTable.h"
#include "level/GameManager.h"

namespace {

struct Result {
  bool threw = false;
  size_t notes = 0, terrain = 0;
  bool operator==(const Result&) const = default;
};

template <typename F>
Result Run(F&& decode) {
  tempodash::GameManager game;
  Result r;
  try {
    decode(game);
  } catch (const std::exception&) {
    r.threw = true;
  }
  for (const auto& n : game.NoteDataList)
    if (n.Path < 1 || n.Path > 5 || n.Type == 11) std::abort();  // lanes come from the column, coins are dropped
  r.notes = game.NoteDataList.size();
  r.terrain = game.TerrainDataList.size();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tempodash::RowTable table;
  bool plain = table.Parse(text);
  tempodash::Json doc;
  try {
    doc = tempodash::JsonText::Parse(text);
  } catch (const std::exception&) {
    if (plain) std::abort();  // the table reader accepted something that is not JSON
    return 0;
  }
  Result notes = Run([&](tempodash::GameManager& g) { g.DecodeNoteList(doc); });
  Result terrain = Run([&](tempodash::GameManager& g) { g.DecodeTerrainData(doc); });
  if (plain) {
    if (!(Run([&](tempodash::GameManager& g) { g.DecodeNoteRows(table); }) == notes)) std::abort();
    if (!(Run([&](tempodash::GameManager& g) { g.DecodeTerrainRows(table); }) == terrain)) std::abort();
  }
  return 0;
}
