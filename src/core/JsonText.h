#pragma once
// JSON reading and writing for the game's data files. Member order matters in
// the files we write, so the document type keeps insertion order. Reading
// refuses documents nested deeper than kMaxDepth before parsing, so hostile
// input cannot exhaust the stack.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tempodash {

using Json = nlohmann::ordered_json;

class JsonText {
 public:
  static constexpr int kMaxDepth = 256;
  // Throws std::runtime_error with the parser's message on bad input.
  static Json Parse(std::string_view text);
  // The text of a cell: a string as itself, a number as its decimal text.
  // Throws std::runtime_error for other kinds (objects, arrays, null, booleans).
  static std::string CellText(const Json& cell);
  // A whole number that fits an int (5 or 5.0). Throws std::out_of_range for
  // one beyond int (1e30, 2147483648) or with a fraction, and
  // std::invalid_argument for a value that is no number; documents from
  // outside are refused whole on either.
  static int Int(const Json& value);
};

}  // namespace tempodash
