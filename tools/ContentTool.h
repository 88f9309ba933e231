#pragma once
// tempodash-content: the content author's command-line tool. Each command is a
// function from arguments to an exit code; output goes to the given streams so
// tests can run commands in-process.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "tools/OptionParser.h"

namespace tempodash::tools {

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

}  // namespace tempodash::tools
