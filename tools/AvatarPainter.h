#pragma once
// Paints the generated rivals' avatars: a friendly robot face on a coloured
// badge. Every avatar number maps to its own combination of head shape, eyes,
// mouth, antenna and colours, so two numbers never share a picture, and the
// same number always gives the same pixels.
#include <string>
#include <vector>

namespace tempodash::tools {

class AvatarPainter {
 public:
  // The avatar numbers the game can draw: the leaderboard picks 500 to 799, a
  // battle seat 500 to 999.
  static constexpr int kFirstAvatar = 500;
  static constexpr int kLastAvatar = 999;
  static constexpr int kDefaultSize = 128;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // rows top to bottom, 4 bytes a pixel
  };

  static Image Paint(int number, int size = kDefaultSize);
  static std::string PngBytes(const Image& image);
  static std::string ResourceName(int number) { return "robot_avatar_" + std::to_string(number); }
};

}  // namespace tempodash::tools
