#pragma once
// promo-art: the promotion server's folder for development, drawn from a
// fixed table of the studio's (made-up) other apps:
//   V2/GameAndroid.xml          the list: one <gift> per app
//   V2/icon/<package>.png       256 x 256 icon
//   V2/gif/<package>.gif        128 x 128 animated icon, looping forever
//   V2/banner/<package>.png     1200 x 180 banner
// The same build always draws the same bytes.
#include <string>
#include <vector>

namespace tempodash::tools {

class ContentTool;

class PromoArtCommand {
 public:
  struct App {
    std::string name;
    std::string packageName;
    std::string description;
    int glyph;  // the picture drawn on the icon (0..4)
    unsigned colorA, colorB;  // the icon's gradient, 0xRRGGBB
  };
  static const std::vector<App>& Apps();
  // Writes the folder under `out`; false with `error` set on a write failure.
  static bool Write(const std::string& out, std::string& error);
  static void Register(ContentTool& tool);
};

}  // namespace tempodash::tools
