/*
 * Turns the text columns of one record into typed fields. Each column is read only if it is
 * present, so a short record keeps the defaults for the rest.
 */
#include "level/NoteData.h"

#include "core/NumberText.h"

namespace tempodash {

NoteData::NoteData(const std::vector<std::string>& data) {
  const size_t n = data.size();
  if (n > 0) Time = NumberText::ParseInt(data[0]);
  if (n > 1) Path = NumberText::ParseInt(data[1]);
  if (n > 2) Type = NumberText::ParseInt(data[2]);
  if (n > 3 && !data[3].empty()) {
    std::vector<float> offsets;
    const std::string& text = data[3];
    size_t start = 0;
    // Takes one number per turn: "0.5,1" gives 0.5 and then 1. In the last turn the length is
    // larger than what remains, and substr cuts it to the end.
    while (true) {
      size_t comma = text.find(',', start);
      offsets.push_back(NumberText::ParseFloat(std::string_view(text).substr(start, comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // Replaces the five default zeros as a whole, so the list is as long as the text makes it.
    Offset = std::move(offsets);
  }
  if (n > 4 && !data[4].empty()) MoveSpeed = NumberText::ParseFloat(data[4]);
  if (n > 5) KeyNote = NumberText::ParseInt(data[5]);
  if (n > 6) Core = NumberText::ParseInt(data[6]);
}

}  // namespace tempodash
