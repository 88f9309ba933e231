#pragma once
// house-ad: draws the house video ad for Orbline into a resources folder:
// the clip's PNG frames and its description (Ads/Orbline/clip.json), the
// closing picture and the install banner.
namespace tempodash::tools {

class ContentTool;

class HouseAdCommand {
 public:
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
