/*
 * Checks the cars' paint lists from the encrypted source to the texture on a car's material. The
 * catalogue prefers the list saved in PlayerLocalData and falls back to the built-in one when the
 * saved text is unreadable. Changes are made in place on the catalogue's entries and reach the
 * record through UpadtePointList. A relaunch therefore has to restore both the catalogue and the
 * record, with InitData run before the paints are asked for.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/data/CatalogueFixture.h"

namespace tempodash::test {
namespace {

using engine::PlayerPrefs;

class PaintCatalogueTest : public CatalogueTest {
 protected:
  // The base fixture prepares the store first; InitData then fills PlayerLocalData from it, which
  // is where the saved paint list is looked up.
  void SetUp() override {
    CatalogueTest::SetUp();
    PlayerLocalData::InitData();
  }
  static void RelaunchWithRecord() {
    Relaunch();
    PlayerLocalData::InitData();
  }
  // Uses the paint key, which differs from the key of the song lists. Call it before the test
  // first asks for the catalogue.
  static void SetBuiltInPaintList(const Json& list) {
    engine::Resources::AddMemory(DataManager::kBuiltInPaintList,
                                 AESUtils::AESEncrypt(list.dump(), GameConfig::PaintAesKey()));
  }
  // unlock and isSelect are taken as Json, not bool, so that a test can also pass text or a
  // number. The art paths are made from the colour and need not exist.
  static Json Paint(const std::string& color, Json unlock, const std::string& type, Json select) {
    return {{"color", color},       {"unlock", unlock},        {"unlockType", type},   {"isSelect", select},
            {"icon", "i/" + color}, {"texture", "t/" + color}, {"paint", "p/" + color}};
  }
};

// Guards the shipped data. Ids must run from 1 to 12 in list order, because index and id are used
// side by side, as when index 2 stands for car 3.
TEST_F(PaintCatalogueTest, BuiltInListGivesEveryCarTwoToFivePaintsWithArt) {
  auto& list = DataManager::Instance()->ThemeDataList();
  ASSERT_EQ(list.size(), 12u);
  std::set<std::string> kinds;
  for (size_t i = 0; i < list.size(); ++i) {
    const PaintData& car = list[i];
    SCOPED_TRACE(car.Id());
    EXPECT_EQ(car.Id(), static_cast<int>(i) + 1);
    EXPECT_GE(car.Paint().size(), 2u);
    EXPECT_LE(car.Paint().size(), 5u);
    int selected = 0;
    for (const PaintPath& p : car.Paint()) {
      kinds.insert(p.UnlockType());
      // Adds 1 for each selected paint. Exactly one per car is required, and it has to be
      // unlocked, or the car would start in a paint the player does not own.
      selected += p.IsSelect();
      for (const std::string& art : {p.Texture(), p.Icon(), p.Paint()})
        EXPECT_TRUE(engine::Resources::Exists(art)) << art;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(DataManager::Instance()->GetSelectPointListById(car.Id())->Unlock());
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"free", "ad", "chest"}));
}

TEST_F(PaintCatalogueTest, SelectedPaintSurvivesARestart) {
  DataManager* dm = DataManager::Instance();
  PaintData& car = dm->ThemeDataList()[2];
  ASSERT_GE(car.Paint().size(), 2u);
  // The old choice is dropped first, so that paint 1 ends as the only selected one and the lookup
  // by car has a single answer.
  for (auto& p : car.Paint()) p.SetIsSelect(false);
  car.Paint()[1].SetUnlock(true);
  car.Paint()[1].SetIsSelect(true);
  dm->UpadtePointList(car);
  // Colour and id are copied out now: car refers into the catalogue, which the relaunch replaces.
  const std::string chosen = car.Paint()[1].Color();
  const int carId = car.Id();
  EXPECT_EQ(PlayerPrefs::GetString("PaintList"), PlayerLocalData::PaintList());
  EXPECT_FALSE(PlayerLocalData::PaintList().empty());

  RelaunchWithRecord();
  PaintPath* selected = DataManager::Instance()->GetSelectPointListById(carId);
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Color(), chosen);
  EXPECT_TRUE(selected->Unlock());
}

TEST_F(PaintCatalogueTest, BooleansReadAsTrueFromJsonTrueAndTheTextTrue) {
  SetBuiltInPaintList(
      Json::array({{{"id", "2"},
                    {"paint", Json::array({Paint("a", true, "free", "True"), Paint("b", "true", "chest", false),
                                           Paint("c", "TRUE", "chest", "False"), Paint("d", 1, "ad", "yes")})}}}));
  auto* paints = DataManager::Instance()->GetPointListById(2);
  ASSERT_NE(paints, nullptr);
  ASSERT_EQ(paints->size(), 4u);
  // One entry per paint, a to d. JSON true and the texts "true" and "True" count as true; "TRUE",
  // "yes" and the number 1 do not, and they read as false without an error.
  const bool unlock[] = {true, true, false, false}, select[] = {true, false, false, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*paints)[i].Unlock(), unlock[i]) << i;
    EXPECT_EQ((*paints)[i].IsSelect(), select[i]) << i;
  }
  // Written back as JSON booleans and read alike.
  DataManager::Instance()->UpadtePointList(DataManager::Instance()->ThemeDataList()[0]);
  RelaunchWithRecord();
  EXPECT_TRUE((*DataManager::Instance()->GetPointListById(2))[1].Unlock());
  Json stored = JsonText::Parse(AESUtils::AESDecrypt(PlayerLocalData::PaintList(), GameConfig::PaintAesKey()));
  EXPECT_TRUE(stored[0]["paint"][1]["unlock"].is_boolean());
  // The id went in as the text "2" and must come out as a number, just as the text "true" became a
  // boolean.
  EXPECT_EQ(stored[0]["id"], 2);
}

TEST_F(PaintCatalogueTest, LookupsAndTheChestList) {
  // Each car is one case for the chest list: 1 has a single locked chest paint, 5 has one too but
  // is left out as a car, 6 has its chest paint unlocked and only an ad paint locked, and 8 has
  // two locked ones, x and z.
  SetBuiltInPaintList(Json::array({
      {{"id", 1}, {"paint", Json::array({Paint("a", true, "free", false), Paint("b", false, "chest", false)})}},
      {{"id", 5}, {"paint", Json::array({Paint("a", false, "chest", true)})}},
      {{"id", 6}, {"paint", Json::array({Paint("a", true, "chest", true), Paint("b", false, "ad", false)})}},
      {{"id", 8},
       {"paint", Json::array({Paint("x", false, "chest", false), Paint("y", true, "free", true),
                              Paint("z", false, "chest", false)})}},
  }));
  DataManager* dm = DataManager::Instance();
  EXPECT_EQ(dm->GetSelectPointListById(1), nullptr) << "no paint of car 1 is selected";
  EXPECT_EQ(dm->GetSelectPointListById(8)->Color(), "y");
  EXPECT_EQ(dm->GetPointListById(3), nullptr);
  EXPECT_EQ(dm->GetRandomPointListById(3), nullptr);
  std::set<std::string> drawn;
  // If the three paints are equally likely, the chance that 200 draws miss one is about 3 ×
  // (2/3)^200, far too small to make the test fail by luck.
  for (int i = 0; i < 200; ++i) drawn.insert(dm->GetRandomPointListById(8)->Color());
  EXPECT_EQ(drawn, (std::set<std::string>{"x", "y", "z"}));

  auto locked = dm->GetPointListByAllLock();
  ASSERT_EQ(locked.size(), 2u) << "car 5 never, car 6 has no locked chest paint";
  EXPECT_EQ(locked[0].Id(), 1);
  // The result holds the matching paints, not the whole car: the free paint "a" is dropped.
  ASSERT_EQ(locked[0].Paint().size(), 1u);
  EXPECT_EQ(locked[0].Paint()[0].Color(), "b");
  EXPECT_EQ(locked[1].Id(), 8);
  EXPECT_EQ(locked[1].Paint().size(), 2u);
  locked[1].Paint().clear();
  EXPECT_EQ(dm->GetPointListById(8)->size(), 3u) << "the result is a copy";
}

// An id outside the list is not appended. The save still happens, and the list it writes must load
// again at the same length.
TEST_F(PaintCatalogueTest, UpdateWithAnUnknownCarChangesNothingButSaves) {
  DataManager* dm = DataManager::Instance();
  const size_t before = dm->ThemeDataList().size();
  dm->UpadtePointList(PaintData(42, {}));
  EXPECT_EQ(dm->ThemeDataList().size(), before);
  EXPECT_EQ(dm->GetPointListById(42), nullptr);
  EXPECT_FALSE(PlayerLocalData::PaintList().empty());
  RelaunchWithRecord();
  EXPECT_EQ(DataManager::Instance()->ThemeDataList().size(), before);
}

TEST_F(PaintCatalogueTest, UnreadableStoredListFallsBackToTheBuiltInOneAndSaysSo) {
  // Together with "%%%" these fail at different points: text that is no valid envelope, an
  // envelope that opens but holds an object, and a real list encrypted under the song data key.
  const std::string undecryptable = "bm90IGEgcGFpbnQgbGlzdA==";
  const std::string notAList = AESUtils::AESEncrypt("{\"id\": 1}", GameConfig::PaintAesKey());
  const std::string dataKey = AESUtils::AESEncrypt("[]", GameConfig::aesKey());  // the wrong key
  for (const std::string& stored : {std::string("%%%"), undecryptable, notAList, dataKey}) {
    SCOPED_TRACE(stored);
    PlayerLocalData::SetPaintList(stored);
    // Made before the relaunch, so that messages logged while the list is loaded are caught.
    LogCapture log;
    RelaunchWithRecord();
    EXPECT_EQ(DataManager::Instance()->ThemeDataList().size(), 12u);
    EXPECT_TRUE(log.Contains("stored paint list cannot be read"));
  }
}

// A car object as the track builder makes it: "Car3/Body" with the body's materials.
engine::GameObject* MakeCar(int id, bool rendererOnChild) {
  // Builds PlayerCar/CarN/Body, with the renderer on Body or on a child named Mesh. The paint rule
  // has to find it in both shapes.
  auto* root = engine::GameObject::Create("PlayerCar");
  auto* model = engine::GameObject::Create("Car" + std::to_string(id), root);
  auto* body = engine::GameObject::Create("Body", model);
  auto* holder = rendererOnChild ? engine::GameObject::Create("Mesh", body) : body;
  auto* renderer = holder->AddComponent<engine::MeshRenderer>();
  // The first name carries the suffix of an instanced material, so the rule must recognise the
  // car's material in spite of it. The other two belong to the car but must not be painted.
  renderer->materials = {
      std::make_shared<engine::Material>(std::string(GameConfig::CarMaterialName(id)) + " (Instance)"),
      std::make_shared<engine::Material>("Glass"), std::make_shared<engine::Material>("Tyres")};
  // Glass gets a texture of its own so that painting it by mistake would show; the tyres have none
  // and must still have none.
  auto glass = std::make_shared<engine::Texture>();
  glass->path = "glass";
  renderer->materials[1]->SetTexture(GameConfig::BaseMap, glass);
  return root;
}

TEST_F(PaintCatalogueTest, PaintRuleSetsTheBaseMapOfTheCarsOwnMaterialsOnly) {
  PaintPath* paint = DataManager::Instance()->GetRandomPointListById(3);
  ASSERT_NE(paint, nullptr);
  for (bool onChild : {false, true}) {
    SCOPED_TRACE(onChild ? "renderer on the body's first child" : "renderer on the body");
    engine::GameObject* car = MakeCar(3, onChild);
    // The result is the number of materials painted: one of the three.
    EXPECT_EQ(PaintRule::ApplyPaint(*car, 3, *paint), 1);
    auto& materials = PaintRule::FindBodyRenderer(*car, 3)->materials;
    // Gives empty text for a material without a texture, so the tyres can be checked without
    // touching null.
    auto path = [&](size_t i) {
      auto texture = materials[i]->GetTexture(GameConfig::BaseMap);
      return texture ? texture->path : std::string();
    };
    EXPECT_EQ(path(0), paint->Texture());
    EXPECT_EQ(path(1), "glass");
    EXPECT_EQ(path(2), "");
  }
  // Cars 4 and 5 share their material name; a car id that is not 1 to 12 paints nothing.
  engine::GameObject* car4 = MakeCar(4, false);
  // The paint comes from car 5 but the id passed is 4: the id chooses the model and material to
  // paint, and the paint itself is not tied to a car.
  EXPECT_EQ(PaintRule::ApplyPaint(*car4, 4, *DataManager::Instance()->GetSelectPointListById(5)), 1);
  LogCapture log;
  EXPECT_EQ(PaintRule::ApplyPaint(*car4, 5, *paint), 0) << "no object Car5 in a car 4";
  EXPECT_EQ(PaintRule::ApplyPaint(*car4, 13, *paint), 0);
  // A copy, so that the broken texture path does not get into the catalogue. Nothing is painted,
  // and the log names the path that was not found.
  PaintPath missing = *paint;
  missing.SetTexture("Paint/none");
  EXPECT_EQ(PaintRule::ApplyPaint(*MakeCar(3, false), 3, missing), 0);
  EXPECT_TRUE(log.Contains("Paint/none"));
}

}  // namespace
}  // namespace tempodash::test
