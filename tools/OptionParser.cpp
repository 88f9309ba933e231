/*
 * Sorts a command's arguments from left to right into named options and positional arguments,
 * matching each against the two lists given to the constructor, and answers lookups afterwards.
 */
#include "tools/OptionParser.h"

#include <algorithm>

namespace tempodash::tools {

bool OptionParser::Parse(const Args& args, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      if (std::find(flags_.begin(), flags_.end(), a) != flags_.end()) {
        values_[a] = "";
      } else if (std::find(valueOptions_.begin(), valueOptions_.end(), a) != valueOptions_.end()) {
        if (i + 1 >= args.size()) {
          error = a + " needs a value";
          return false;
        }
        // The next argument is taken as it stands, even if it starts with "--"; a repeated option
        // keeps its last value.
        values_[a] = args[++i];
      } else {
        error = "unknown option " + a;
        return false;
      }
    } else {
      positional_.push_back(a);
    }
  }
  return true;
}

std::string OptionParser::Value(const std::string& name, const std::string& fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace tempodash::tools
