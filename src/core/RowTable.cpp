/*
 * Scans the text once, left to right, storing each cell as a view in one flat list and noting
 * where every row begins in it. Row lengths are never stored; they follow from neighbouring
 * starts. The first character outside the plain shape ends the scan with false.
 */
#include "core/RowTable.h"

namespace tempodash {

namespace {
bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// The text must outlive the table, since cells point into it. After false the lists may hold a
// partial result, so use them only after true; the next call clears them.
bool RowTable::Parse(std::string_view text) {
  cells_.clear();
  rowStarts_.clear();
  size_t i = 0;
  const size_t n = text.size();
  auto skip = [&] {
    while (i < n && Space(text[i])) ++i;
  };
  skip();
  if (i >= n || text[i] != '[') return false;
  ++i;
  skip();
  if (i < n && text[i] == ']') {
    ++i;
    skip();
    return i == n;
  }
  while (true) {
    skip();
    if (i >= n || text[i] != '[') return false;
    ++i;
    // Noted before any cell is read, so an empty row has a start too: [[1,"a"],[],[2]] gives
    // starts 0, 2, 2 and cell counts 2, 0, 1.
    rowStarts_.push_back(cells_.size());
    skip();
    if (i < n && text[i] == ']') {
      ++i;
    } else {
      while (true) {
        skip();
        if (i >= n) return false;
        if (text[i] == '"') {
          size_t start = ++i;
          while (i < n && text[i] != '"') {
            unsigned char c = static_cast<unsigned char>(text[i]);
            // Escapes, raw controls and non-ASCII text: the general reader decides.
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++i;
          }
          if (i >= n) return false;
          cells_.push_back(text.substr(start, i - start));
          ++i;
        } else {
          // A plain whole number: -?(0|[1-9][0-9]*), at most 18 digits so it stays an exact integer.
          size_t start = i;
          if (text[i] == '-') ++i;
          size_t digits = i;
          while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
          size_t count = i - digits;
          // Refuses a bare "-", and "07", which JSON does not allow. A trailing comma also ends
          // here, as "]" yields no digits.
          if (count == 0 || count > 18 || (count > 1 && text[digits] == '0')) return false;
          if (i < n && (text[i] == '.' || text[i] == 'e' || text[i] == 'E')) return false;
          std::string_view number = text.substr(start, i - start);
          // The general reader takes this as the integer 0 and prints "0", while the view would
          // say "-0".
          if (number == "-0") return false;
          cells_.push_back(number);
        }
        skip();
        if (i >= n) return false;
        if (text[i] == ',') {
          ++i;
          continue;
        }
        if (text[i] == ']') {
          ++i;
          break;
        }
        return false;
      }
    }
    skip();
    if (i >= n) return false;
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] == ']') {
      ++i;
      skip();
      // Only white space may follow the closing bracket.
      return i == n;
    }
    return false;
  }
}

}  // namespace tempodash
