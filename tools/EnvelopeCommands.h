#pragma once
// encrypt, decrypt, md5 and encrypt-tree: making and opening the game's
// encrypted data files.
namespace tempodash::tools {

class ContentTool;

class EnvelopeCommands {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
