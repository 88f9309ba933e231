#pragma once
// tempodash-content: the content author's command-line tool. Each command is a
// function from arguments to an exit code; output goes to the given streams so
// tests can run commands in-process.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace tempodash::tools {

using Args = std::vector<std::string>;

struct CommandIO {
  std::ostream& out;
  std::ostream& err;
};

using Command = std::function<int(const Args& args, CommandIO& io)>;

class ContentTool {
 public:
  ContentTool();
  // argv without the program name. 0 on success, 1 on failure, 2 on bad usage.
  int Run(const Args& args, std::ostream& out, std::ostream& err) const;
  void Add(const std::string& name, const std::string& usage, Command command);

 private:
  struct Entry {
    std::string usage;
    Command command;
  };
  void PrintUsage(std::ostream& os) const;
  std::map<std::string, Entry> commands_;
};

// Pulls "--name VALUE" and "--flag" options out of `args`; what remains are the
// positional arguments. Unknown options are reported as errors.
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
