#pragma once
// inspect: builds a level's road headless and prints what was placed, so a
// content author can check a level before shipping it.
#include <string>

#include "core/JsonText.h"

namespace tempodash::tools {

class ContentTool;

class InspectCommand {
 public:
  static void Register(ContentTool& tool);
  // A level file as plain JSON or inside the data-file envelope.
  static bool ReadLevelFile(const std::string& path, Json& document, std::string& error);
};

}  // namespace tempodash::tools
