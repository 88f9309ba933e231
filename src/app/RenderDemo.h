#pragma once
// The renderer's demo scene from the command line: one offscreen frame to a
// PNG, or a window that drives along the demo road.
#include <string>

namespace tempodash {

class RenderDemo {
 public:
  // Returns the process exit code; errors are printed to standard error.
  static int Screenshot(const std::string& path, int width, int height);
  static int Window();
};

}  // namespace tempodash
