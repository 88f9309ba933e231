#pragma once
// One row of the leaderboard: place (a medal for the first three), avatar,
// name and score. The player's own row reads "You" in orange with the default
// avatar; a rival keeps the avatar it was first shown with, stored in its
// row, until the board is generated anew.
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "data/RankData.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class RankItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/RankItem";
  static constexpr float kRowHeight = 120.0f;
  static constexpr int kNameMinSize = 26;
  static constexpr glm::vec4 kMyNameColor{254.0f / 255.0f, 171.0f / 255.0f, 62.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 kNameColor{25.0f / 255.0f, 225.0f / 255.0f, 202.0f / 255.0f, 1.0f};

  engine::Ref<engine::Image> avatar;
  engine::Ref<engine::Image> imRank;
  engine::Ref<engine::Image> imbg;
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textScore;
  engine::Ref<engine::Text> textRank;
  std::array<std::string, 3> imRankSp;
  // Background sprites of a rival's row and of the player's own row.
  std::array<std::string, 2> imRankBg;
  std::string deAvatar;

  static void RegisterTemplate();

  // Fills the row for place index + 1; a rival without an avatar gets one here.
  void InitData(RankData& data, int index);
  int index() const { return index_; }

 private:
  static void FitName(engine::Text* name);
  int index_ = -1;
};

}  // namespace tempodash
