#pragma once
// names and avatars: the generated rivals' names file and avatar pictures.
namespace tempodash::tools {

class ContentTool;

class GameDataCommands {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
