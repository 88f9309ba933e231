#pragma once
// The game program run headless as a child process, and its last output line.
#include <string>
#include <vector>

#include "core/JsonText.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

inline Json LastLine(const std::string& out) {
  size_t end = out.find_last_not_of('\n');
  size_t start = out.rfind('\n', end);
  return JsonText::Parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

inline ProcessResult Headless(const TempDir& data, std::vector<std::string> args) {
  std::vector<std::string> argv{GameProgramPath(), "--headless", "--data-dir", data.str()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv);
}

}  // namespace tempodash::test
