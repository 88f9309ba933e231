#include <cstdlib>
#include <exception>
#include <iostream>

#include "tools/FetchCommand.h"

// tempodash-fetch URL... --out DIR: the content tool's fetch on its own.
int main(int argc, char** argv) {
  tempodash::tools::Args args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "help")) {
    std::cout << "usage: tempodash-" << tempodash::tools::FetchCommand::kUsage << "\n";
    return 0;
  }
  tempodash::tools::CommandIO io{std::cout, std::cerr};
  int code = 1;
  try {
    code = tempodash::tools::FetchCommand::Run(args, io, "tempodash-fetch");
  } catch (const std::exception& e) {
    std::cerr << "tempodash-fetch: " << e.what() << "\n";
  }
  // Every file is closed and in its place: the web and crypto libraries'
  // own clean-up at exit would only cost time.
  std::cout.flush();
  std::cerr.flush();
  std::_Exit(code);
}
