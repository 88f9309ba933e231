#pragma once
// One object on the road: when (ms into the song), where (lane 1..5) and what.
#include <cstdint>
#include <string>
#include <vector>

namespace tempodash {

class NoteData {
 public:
  NoteData() = default;
  // Builds a record from up to 8 texts: time, lane, type, offsets, move speed,
  // key note, core, (ignored). Missing positions keep the defaults; a text that
  // does not parse throws std::invalid_argument.
  explicit NoteData(const std::vector<std::string>& data);

  int32_t Time = 0;
  int32_t Path = 0;
  int32_t Type = 0;
  std::vector<float> Offset = std::vector<float>(5, 0.0f);
  float MoveSpeed = 1.0f;
  int32_t KeyNote = 0;
  int32_t Core = 0;
};

}  // namespace tempodash
