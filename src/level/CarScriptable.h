#pragma once
// The car templates by name: index = car id - 1.
#include <string>
#include <vector>

namespace tempodash {

struct CarScriptable {
  std::vector<std::string> Cars;
  std::vector<std::string> RobotCars;
};

}  // namespace tempodash
