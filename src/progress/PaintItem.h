#pragma once
// One paint tile of the garage: the paint's swatch and how it is won (free,
// one rewarded video, or a chest). A tap puts the paint on the car on the
// stage; choosing an owned paint stores it as the car's paint in the paint
// list, which the next run reads.
#include <array>
#include <string>

#include "data/PaintPath.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class ThemePanel;

class PaintItem : public engine::Component {
 public:
  // Paint unlock types, from the record's text.
  static constexpr int kFree = 0;
  static constexpr int kVideo = 1;
  static constexpr int kChest = 2;
  static constexpr const char* kVideoLabel = "car_paint_video";

  std::array<std::string, 2> selectSp;
  std::array<std::string, 2> bgSp;
  engine::Ref<ThemePanel> root;
  engine::Ref<engine::Image> bgImage, bg2Image, lightImage;
  engine::Ref<engine::GameObject> selectBtn, coinUnlcokBtn, videoUnlockBtn, UseBtn;
  engine::Ref<engine::Text> titleText, videoNumText, coinNumText, starValueText;
  int id = 0;  // the paint's index in its car's list
  int unlockType = kFree;
  int unlockValue = 1;
  std::string title;
  std::string tip;
  engine::Ref<engine::GameObject> chestTip;
  engine::Ref<engine::Image> paintImage;  // the swatch
  bool unlock = false;
  bool IsSelect = false;
  bool IsCheck = false;
  PaintPath paintPath;
  int carId = 1;

  static int UnlockTypeOf(const std::string& text);

  void init(int car, const PaintPath& data, int index);
  void RefreshUI(int index, const PaintPath& data);
  void UnlockUI();
  void BtnCheck();
  void Select(bool select);
  // 1 video; other values do nothing.
  void UnlockBtnClick(int type);
  void ShowLight(bool show);
  bool IsUnlock() const { return unlock; }
  void Setbg(const std::string& sp);
  // Select without the tap sound (the tiles a new choice deselects).
  void SetSelected(bool select, bool sound);

 private:
  // Marks this paint (and only it) selected in the car's list, optionally
  // owned, and stores the whole list.
  void StoreSelection(bool unlockIt);
};

}  // namespace tempodash
