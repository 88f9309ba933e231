#pragma once
// The options of one content tool command: "--name VALUE" and "--flag" pulled
// out of its arguments, the rest kept in order as positional arguments; an
// unknown option is an error.
#include <map>
#include <string>
#include <vector>

namespace tempodash::tools {

using Args = std::vector<std::string>;

class OptionParser {
 public:
  OptionParser(std::vector<std::string> valueOptions, std::vector<std::string> flags)
      : valueOptions_(std::move(valueOptions)), flags_(std::move(flags)) {}
  // False (with `error` set) on an unknown option or a missing value.
  bool Parse(const Args& args, std::string& error);
  bool Has(const std::string& name) const { return values_.count(name) > 0; }
  std::string Value(const std::string& name, const std::string& fallback = "") const;
  const Args& positional() const { return positional_; }

 private:
  std::vector<std::string> valueOptions_, flags_;
  std::map<std::string, std::string> values_;
  Args positional_;
};

}  // namespace tempodash::tools
