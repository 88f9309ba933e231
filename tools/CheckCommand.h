#pragma once
// check: plays a level headless with the autoplay bot and says whether it can
// be won without a miss. The content build runs it on every built-in level.
namespace tempodash::tools {

class ContentTool;

class CheckCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
