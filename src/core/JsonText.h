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
};

}  // namespace tempodash
