#pragma once
// One car tile of the garage: the car's name and colour, its perk, and either
// the control that wins it (coins, videos, or the star count it waits for) or,
// once owned, "Use" and the in-use mark. A tap gives the tile the focus, which
// puts the car on the garage's stage.
//
// The tile writes the car's ownership, selection and video counts to the
// player's record. Buying is refused for a car already owned, so a second tap
// on a stale price never takes coins twice.
#include <array>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class ThemePanel;

class ThemeItem : public engine::Component {
 public:
  // Car unlock types.
  static constexpr int kVideo = 1;
  static constexpr int kCoin = 2;
  static constexpr int kChest = 3;
  static constexpr int kNoAction = 4;
  static constexpr int kStar = 5;
  static constexpr const char* kVideoLabel = "car_video";
  // Bonus stars one garage video adds toward a star car.
  static constexpr int kStarsPerVideo = 3;

  std::array<std::string, 2> selectSp;  // not selected, selected
  std::array<std::string, 2> bgSp;  // unlocked, locked
  engine::Ref<ThemePanel> root;
  engine::Ref<engine::Image> bgImage, bg2Image, lightImage;
  engine::Ref<engine::GameObject> selectBtn, coinUnlcokBtn, videoUnlockBtn, UseBtn;
  engine::Ref<engine::Text> titleText, videoNumText, coinNumText, starValueText;
  // The card's colour (its selected paint's swatch) and its perk line.
  engine::Ref<engine::Image> swatchImage;
  engine::Ref<engine::Text> tipLine;

  int id = 1;
  int unlockType = kCoin;
  int unlockValue = 5;
  std::string title;
  std::string tip;
  bool IsSelect = false;
  bool IsCheck = false;

  void RefreshUI();
  void UnlockUI();
  void BtnCheck();
  void Select(bool select);
  // 0 coins, 1 video; other values do nothing.
  void UnlockBtnClick(int type);
  void ShowLight(bool show);
  bool IsUnlock() const;
  bool CanUse() const { return IsSelect && IsUnlock(); }
  void Setbg(const std::string& sp);
  // Select without the tap sound (the tiles a new choice deselects).
  void SetSelected(bool select, bool sound);
  // Player stars plus the stars bought with videos for this car.
  int StarProgress() const;

 private:
  void ShowSwatch();
  // A star car whose count is reached is the player's (checked when shown).
  void UnlockByStars();
};

}  // namespace tempodash
