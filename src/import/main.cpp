// tempodash-import: the import of the player's own song, started by
// `tempodash --headless --import FILE` with the same arguments. It is a program
// of its own because the audio analysis links many libraries that the game's
// headless runs never need to load.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "app/Boot.h"
#include "engine/Engine.h"
#include "import/ImportCommand.h"

int main(int argc, char** argv) {
  tempodash::ImportCommand command;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) continue;
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
      continue;
    }
    if (command.Parse(argc, argv, i)) continue;
    std::fprintf(stderr, "tempodash: unknown argument \"%s\" with --import\n", argv[i]);
    return 2;
  }
  if (!command.requested()) {
    std::fputs("usage: tempodash --headless --import FILE [--difficulty easy|normal|hard] [--data-dir DIR]\n", stderr);
    return 2;
  }
  tempodash::Boot::Configure(dataDir);
  engine::Engine engine;
  return command.Run(std::cout, std::cerr);
}
