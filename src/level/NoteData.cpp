/*
 * Turns the text columns of one record into fields by position, leaving the default wherever a
 * column is absent.
 */
#include "level/NoteData.h"

#include "core/NumberParse.h"

namespace tempodash {

NoteData::NoteData(const std::vector<std::string>& data) {
  const size_t n = data.size();
  if (n > 0) Time = NumberParse::ParseInt(data[0]);
  if (n > 1) Path = NumberParse::ParseInt(data[1]);
  if (n > 2) Type = NumberParse::ParseInt(data[2]);
  // An empty text keeps the five zeros; otherwise the list is as long as the text, so "1.5,2"
  // gives two offsets.
  if (n > 3 && !data[3].empty()) {
    std::vector<float> offsets;
    const std::string& text = data[3];
    size_t start = 0;
    while (true) {
      size_t comma = text.find(',', start);
      // Without a further comma the huge length is cut to the rest of the text.
      offsets.push_back(NumberParse::ParseFloat(std::string_view(text).substr(start, comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    Offset = std::move(offsets);
  }
  if (n > 4 && !data[4].empty()) MoveSpeed = NumberParse::ParseFloat(data[4]);
  if (n > 5) KeyNote = NumberParse::ParseInt(data[5]);
  if (n > 6) Core = NumberParse::ParseInt(data[6]);
}

}  // namespace tempodash
