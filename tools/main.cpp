/*
 * Hands the arguments after the program name to ContentTool, whose result becomes the exit code.
 */
#include <iostream>

#include "tools/ContentTool.h"

int main(int argc, char** argv) {
  tempodash::tools::Args args(argv + 1, argv + argc);
  return tempodash::tools::ContentTool().Run(args, std::cout, std::cerr);
}
