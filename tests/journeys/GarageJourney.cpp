// The garage from the main view: a car too dear for the coins, the coins
// earned with a video, the car bought, a paint won with a video, another car
// chosen; each time back home the main view's car is the chosen one in its
// chosen paint, and the record holds what the garage showed.
#include <gtest/gtest.h>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/JsonText.h"
#include "data/DataManager.h"
#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "menus/MainRoleTouch.h"
#include "menus/MainScene.h"
#include "menus/MainView.h"
#include "tests/journeys/JourneyHost.h"
#include "ui/UIManager.h"

namespace tempodash::test {
namespace {

constexpr const char* kView = "UIManager/MainView/";
const std::string kGarage = "UIManager/ThemePanel/bg";

class GarageJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    j.Online();
    PlayerLocalData::InitData();
    PlayerLocalData::SetCoin(499);  // car 2 costs 500
    ASSERT_TRUE(j.LaunchHome());
    view = UIManager::Instance()->GetPanel<MainView>(UIType::MAIN);
    ASSERT_NE(view, nullptr);
  }

  void OpenGarage() {
    ASSERT_TRUE(j.Tap(std::string(kView) + "side/shopBtn"));
    ASSERT_TRUE(j.Until([] { return UIManager::Instance()->IsActive(UIType::THEME_MAIN); }, 1.0f));
    j.Frames(30);
  }
  void CloseGarage() {
    ASSERT_TRUE(j.Tap(kGarage + "/closeBtn"));
    j.Frames(30);
    ASSERT_EQ(j.ShownPanels(), std::vector<UIType>{UIType::MAIN});
  }
  std::string Car(int id, const std::string& part = "") const {
    return kGarage + "/scrollView/carPage/item" + std::to_string(id) + (part.empty() ? "" : "/" + part);
  }
  // A video ad of the desktop network plays out on the clock by itself.
  void WatchVideo() { j.Frames(8 * 60); }

  // The car the main view shows: its id from the object's name, and the
  // texture on its body.
  std::string HomeCarName() const { return view->carInstan() ? view->carInstan()->name() : ""; }
  std::string HomeCarTexture(int id) const {
    engine::GameObject* car = view->carInstan();
    engine::MeshRenderer* renderer = car ? PaintRule::FindBodyRenderer(*car, id) : nullptr;
    if (!renderer) return "";
    for (const engine::MaterialPtr& material : renderer->materials)
      if (engine::TexturePtr t = material ? material->GetTexture(GameConfig::BaseMap) : nullptr) return t->path;
    return "";
  }
  // The paint the record holds as chosen for the car.
  Json StoredPaint(int id) const {
    const std::string plain = AESUtils::AESDecrypt(j.RecordString("PaintList"), GameConfig::PaintAesKey());
    const Json cars = Json::parse(plain, nullptr, false);
    if (!cars.is_array()) return {};
    for (const Json& car : cars)
      if (car.value("id", 0) == id)
        for (const Json& paint : car["paint"])
          if (paint.value("isSelect", false)) return paint;
    return {};
  }

  JourneyHost j;
  MainView* view = nullptr;
};

TEST_F(GarageJourney, BuyPaintAndChooseAndTheHomeCarFollows) {
  EXPECT_EQ(HomeCarName(), "Car1(Clone)");

  // Too few coins: nothing is taken, the coin shop is offered.
  OpenGarage();
  EXPECT_FALSE(MainScene::CarNode()->activeSelf()) << "the home car leaves while the garage is open";
  ASSERT_TRUE(j.Tap(Car(2)));
  ASSERT_TRUE(j.Tap(Car(2, "coinUnlcokBtn")));
  EXPECT_EQ(j.host().Text("UIManager/TipPanel/bg/Text"), "Lack of cash.");
  ASSERT_TRUE(j.Shown(UIType::COINSHOP));
  EXPECT_EQ(j.RecordInt("PlayerCoin"), 499);
  EXPECT_EQ(j.RecordInt("PlayerCarUnlock2"), 0);

  // A video in the coin shop pays 60; back in the garage the car is bought.
  ASSERT_TRUE(j.Tap("UIManager/CoinShopPanel/bg/videoBtn"));
  WatchVideo();
  EXPECT_EQ(j.RecordInt("PlayerCoin"), 559);
  ASSERT_TRUE(j.Tap("UIManager/CoinShopPanel/bg/closeBtn"));
  j.Frames(30);
  ASSERT_FALSE(j.Shown(UIType::COINSHOP));
  EXPECT_EQ(j.host().Text(kGarage + "/coinObj/Text"), "559");
  ASSERT_TRUE(j.Tap(Car(2)));
  ASSERT_TRUE(j.Tap(Car(2, "coinUnlcokBtn")));
  EXPECT_EQ(j.RecordInt("PlayerCoin"), 59);
  EXPECT_EQ(j.RecordInt("PlayerCarUnlock2"), 1);
  EXPECT_EQ(j.RecordInt("PlayerSelectCar2"), 1);
  EXPECT_EQ(j.RecordInt("PlayerSelectCar1"), 0);
  EXPECT_TRUE(j.host().IsVisible(Car(2, "selectBtn")));

  // A paint for a video, on the car just bought.
  const auto* paints = DataManager::Instance()->GetPointListById(2);
  ASSERT_NE(paints, nullptr);
  int video = -1;
  for (size_t k = 0; k < paints->size() && video < 0; ++k)
    if ((*paints)[k].UnlockType() == "ad" && !(*paints)[k].Unlock()) video = static_cast<int>(k);
  ASSERT_GE(video, 0) << "car 2 has a paint won with a video";
  const std::string won = (*paints)[static_cast<size_t>(video)].Texture();
  ASSERT_TRUE(j.Tap(kGarage + "/paintBtn"));
  j.Frames(30);
  const std::string tile = kGarage + "/scrollView/paintPage/paint" + std::to_string(video);
  ASSERT_TRUE(j.Tap(tile + "/videoUnlockBtn"));
  WatchVideo();
  EXPECT_TRUE(j.host().IsVisible(tile + "/selectBtn"));
  const Json stored = StoredPaint(2);
  EXPECT_EQ(stored.value("texture", ""), won);
  EXPECT_TRUE(stored.value("unlock", false));

  // Home: car 2 in the paint it won.
  CloseGarage();
  EXPECT_EQ(HomeCarName(), "Car2(Clone)");
  EXPECT_EQ(HomeCarTexture(2), won);
  EXPECT_TRUE(MainScene::CarNode()->activeInHierarchy());
  EXPECT_NEAR(view->mainRole()->rty, MainRoleTouch::kRestYaw + MainRoleTouch::kSpinSpeed * 0.5f, 1.0f)
      << "from its rest pose, turning since the view came back";

  // Another car chosen: home shows it; the record holds one chosen car.
  OpenGarage();
  ASSERT_TRUE(j.Tap(kGarage + "/carBtn"));
  j.Frames(30);
  ASSERT_TRUE(j.Tap(Car(7)));
  ASSERT_TRUE(j.Tap(Car(7, "UseBtn")));
  EXPECT_EQ(j.RecordInt("PlayerSelectCar7"), 1);
  EXPECT_EQ(j.RecordInt("PlayerSelectCar2"), 0);
  CloseGarage();
  EXPECT_EQ(HomeCarName(), "Car7(Clone)");
  EXPECT_EQ(HomeCarTexture(7), DataManager::Instance()->GetSelectPointListById(7)->Texture());
  EXPECT_EQ(j.RecordInt("PlayerCoin"), 59);
}

}  // namespace
}  // namespace tempodash::test
