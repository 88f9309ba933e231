#pragma once
// paint-art: draws the textures, icons and garage swatches that a plain paint
// list names, as small PNGs under the resources folder.
namespace tempodash::tools {

class ContentTool;

class PaintArtCommands {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
