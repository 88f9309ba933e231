// Arbitrary text as a decrypted note or terrain file: decoding either fails
// with an error or appends well-formed records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/JsonText.h"
#include "level/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tempodash::Json doc;
  try {
    doc = tempodash::JsonText::Parse(text);
  } catch (const std::exception&) {
    return 0;
  }
  tempodash::GameManager game;
  try {
    game.DecodeNoteList(doc);
  } catch (const std::exception&) {
  }
  for (const auto& n : game.NoteDataList)
    if (n.Path < 1 || n.Path > 5 || n.Type == 11) std::abort();  // lanes come from the column, coins are dropped
  try {
    game.DecodeTerrainData(doc);
  } catch (const std::exception&) {
  }
  return 0;
}
