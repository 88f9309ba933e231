#pragma once
// The garage: a grid of the twelve cars, the paints of the car in focus, and a
// stage card that shows that car with its paint, its perk and what it takes to
// win it. Cars are won with coins, rewarded videos or stars (a garage video
// adds three bonus stars); paints with one video or from chests. The chosen
// car is stored in the player's record and drives the next run; the chosen
// paint is stored in the paint list.
//
// The stage card shows the car in focus as its model, wearing the paint in
// focus, turning on a small platform (GarageStage); where no renderer draws,
// a flat swatch of the paint stands in for it.
#include <array>
#include <string>
#include <vector>

#include "data/PaintPath.h"
#include "engine/object/Ref.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tempodash {

class GarageStage;
class MainRoleTouch;
class PaintItem;
class ThemeItem;

class ThemePanel : public UIBase {
 public:
  static constexpr const char* kTemplate = "UIPanel/ThemePanel";
  static constexpr const char* kLackOfCash = "Lack of cash.";
  static void RegisterTemplate();

  std::vector<engine::Ref<ThemeItem>> items;
  std::vector<engine::Ref<PaintItem>> paintItems;
  std::array<std::string, 3> themeSp;  // perk badges: shield, score, cash
  engine::Ref<engine::GameObject> carNode;  // where the stage's car model stands
  engine::Ref<engine::Text> coinText, tipText, lifeText, timeText;
  engine::Ref<engine::GameObject> scrollView, buttom;
  engine::Ref<engine::Button> carBtn, paintBtn;
  engine::Ref<engine::GameObject> carPage, paintPage;
  engine::Ref<MainRoleTouch> mainRole;  // the stage's turntable
  engine::Ref<ThemeItem> curItem;
  engine::Ref<PaintItem> curPaintItem;
  // The stage card's parts.
  engine::Ref<GarageStage> stage;
  engine::Ref<engine::GameObject> stageFlat;  // the swatch shown where no renderer draws
  engine::Ref<engine::Image> stageSwatch;
  engine::Ref<engine::Text> stageName, stageRule;
  engine::Ref<engine::GameObject> stageUse, stageInUse, stageCoin, stageVideo, stageStarVideo;
  engine::Ref<engine::GameObject> carIntan;  // the car model on the stage
  engine::Ref<engine::GameObject> CarBody;  // its "Body"
  int carIntanId = 0;  // its car id (0: none)
  std::string carPaintSprite;  // the paint swatch the stage shows
  int page = 0;

  void RefreshUI() override;
  void AndroidKeyBack() override { CloseClick(); }
  void Update() override;
  void OnEnable() override;

  void RefreshItems();
  void RefreshPaintItems(int carId);
  void ShowUI(ThemeItem* item);
  void ChangeCar(int id);
  void ChangeCarTxture(const PaintPath& paint);
  void HideOtherItemLight(int id);
  void CancelOtherItemSelect(int id);
  void HideOtherPaintItemLight(int id);
  void CancelOtherPaintItemSelect(int id);
  void VideoBtnClick();
  void CoinBtnUnlockClick();
  void CoinBtnClick();
  void LifeBtnClick();
  void UseBtnClick();
  void CarVideoBtnClick();
  void OnPageClick(int type);
  void RefreshCoin();
  void RefreshLife();
  // The stage card's rule line and action for the car in focus.
  void RefreshStage();
  // The flat swatch shows only where the model is not drawn.
  void RefreshFlat();
  void CloseClick();

  ThemeItem* ItemById(int id) const;

 private:
  void Subscribe();
  bool subscribed_ = false;
};

}  // namespace tempodash
