#pragma once
// inspect: builds a level's road headless and prints what was placed, so a
// content author can check a level before shipping it.
namespace tempodash::tools {

class ContentTool;

class InspectCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
