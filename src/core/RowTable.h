#pragma once
// A fast reader for the level files' shape: a JSON array of rows, each row an
// array of plain cells (ASCII strings without escapes, or whole numbers
// written plainly). Cells are views into the text, so reading a 5,000-row note file
// allocates almost nothing. Anything outside that shape (objects, nested
// arrays, escapes, fractions, exponents, literals) makes Parse answer false,
// and the caller reads the text with the general JSON reader instead, so both
// paths give the same records and the same errors.
#include <string_view>
#include <vector>

namespace tempodash {

class RowTable {
 public:
  // False when the text is not of the plain shape (not necessarily bad JSON).
  bool Parse(std::string_view text);

  size_t rowCount() const { return rowStarts_.size(); }
  size_t cellCount(size_t row) const { return RowEnd(row) - rowStarts_[row]; }
  // The cell's text: a string's characters, or a number's digits.
  std::string_view cell(size_t row, size_t column) const { return cells_[rowStarts_[row] + column]; }

 private:
  size_t RowEnd(size_t row) const { return row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : cells_.size(); }
  std::vector<std::string_view> cells_;
  std::vector<size_t> rowStarts_;
};

}  // namespace tempodash
