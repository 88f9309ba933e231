/*
 * Drives a level's setup and checks what stands beside and on the road: decorations, robots and
 * the player's car with its paint. A case writes terrain rows and the song's end time, calls
 * InitData, then reads the children of objVector or robotVector, or carControler. Where several
 * setups are compared, the old game object is destroyed and a new GameManager built first, so that
 * nothing placed earlier is counted again. Paint needs its hooks and in-memory textures in place
 * before InitData, which is when the car is made and painted. The last case needs no level and
 * checks only the random draw.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GameConfig.h"
#include "data/PaintRule.h"
#include "data/PlayerLocalData.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "level/CarControler.h"
#include "level/RobotControler.h"
#include "tests/level/TrackFixture.h"

namespace tempodash::test {
namespace {

// Both ends of the range count, and the result keeps child order, so comparing it with a literal
// list also checks the order in which the decorations were added.
std::vector<float> DecorationZ(GameManager& game, float from, float to) {
  std::vector<float> out;
  for (size_t i = 0; i < game.objVector->childCount(); ++i) {
    float z = game.objVector->GetChild(i)->transform().localPosition().z;
    if (z >= from && z <= to) out.push_back(z);
  }
  return out;
}

TEST_F(TrackTest, StraightRunsGetADecorationEveryFourthPoint) {
  // Theme 0 uses its first decoration on straight runs, the others their second or third.
  const std::vector<std::set<std::string>> expected{{"Tower"}, {"Rock", "Mesa"}, {"Pine", "IceBlock"}};
  for (int theme = 0; theme < 3; ++theme) {
    SCOPED_TRACE(theme);
    engine::GameObject::DestroyImmediate(game->gameObject());
    game = GameSceneContent::CreateGameManager();
    game->SetTheme(theme);
    game->loadLevelFiles = false;
    // With points at 40 * (i + 1), point 2 lies at 120 and point 6 at 280. Point 10 would be past
    // the road's end at 360, so two decorations are expected.
    AddRows(game->TerrainDataList, TerrainType::LINE, 9);  // points every 40 from 40 to 360
    game->CurrentSong.SetEndTime(10000);
    ASSERT_TRUE(game->InitData());
    // The first piece gets first-pass decorations only: at points 2 and 6.
    EXPECT_EQ(DecorationZ(*game, 0, 340), (std::vector<float>{120, 280}));
    // Only membership in the theme's set is checked: theme 0 must give Tower twice, while the
    // other themes may use either of their two names.
    for (size_t i = 0; i < 2; ++i)
      EXPECT_EQ(expected[static_cast<size_t>(theme)].count(game->objVector->GetChild(i)->name()), 1u);
  }
}

TEST_F(TrackTest, WindingPiecesGetScatteredDecorationButNeverTheFirstPiece) {
  auto& rows = game->TerrainDataList;
  for (int i = 0; i < 60; ++i) rows.push_back(Row(TerrainType::LINE, i % 2 ? 0.5f : -0.5f, 0, 1));
  // These pipe rows split the winding rows into two line pieces, so the second winding stretch is
  // piece 2 and not piece 1.
  AddRows(rows, TerrainType::SQPIE, 2);
  for (int i = 0; i < 60; ++i) rows.push_back(Row(TerrainType::LINE, i % 2 ? 0.5f : -0.5f, 0, 1));
  game->CurrentSong.SetEndTime(60000);
  ASSERT_TRUE(game->InitData());
  float firstEnd = Points(0).back().z, secondStart = Points(2).front().z, secondEnd = Points(2).back().z;
  // The ranges stay one unit away from the joints, so that something standing exactly where two
  // pieces meet is not counted for the wrong one.
  EXPECT_TRUE(DecorationZ(*game, 0, firstEnd - 1).empty());
  EXPECT_FALSE(DecorationZ(*game, secondStart + 1, secondEnd).empty());
}

TEST_F(TrackTest, TwoRobotsOfDifferentModelsAfterATenthOfASecond) {
  AddRows(game->TerrainDataList, TerrainType::LINE, 4);
  game->CurrentSong.SetEndTime(10000);
  // One run would show only one choice of models and start lengths, so the ranges and the
  // inequality are checked over twenty fresh games.
  for (int run = 0; run < 20; ++run) {
    engine::GameObject::DestroyImmediate(game->gameObject());
    game = GameSceneContent::CreateGameManager();
    game->loadLevelFiles = false;
    AddRows(game->TerrainDataList, TerrainType::LINE, 4);
    game->CurrentSong.SetEndTime(10000);
    ASSERT_TRUE(game->InitData());
    EXPECT_EQ(game->robotVector->childCount(), 0u);
    // Eight frames of 1/60 s make about 0.133 s, just past the tenth of a second after which the
    // robots appear; directly after InitData there are none.
    Step(8, 1.0f / 60.0f);
    ASSERT_EQ(game->robotVector->childCount(), 2u);
    auto* a = game->robotVector->GetChild(0)->GetComponent<RobotControler>();
    auto* b = game->robotVector->GetChild(1)->GetComponent<RobotControler>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->carControler->CarID, b->carControler->CarID);
    EXPECT_GE(a->startLength, 10.0f);
    EXPECT_LE(a->startLength, 14.0f);
    // The second robot's range is twice the first one's and its whole part is even, as with 2 * 13
    // = 26.
    EXPECT_GE(b->startLength, 20.0f);
    EXPECT_LE(b->startLength, 28.0f);
    EXPECT_EQ(static_cast<int>(b->startLength) % 2, 0);
    EXPECT_EQ(game->robotVector->GetChild(0)->transform().localPosition(), glm::vec3(100, 100, 100));
  }
}

TEST_F(TrackTest, BattleRobotsDriveTheOpponentsCarsInTheirPaint) {
  game->IsOnlineMode = true;
  // Four seats give three robots: seat 0 gets none, and the robot at child index seat - 1 belongs
  // to that seat.
  game->battleSeats.resize(4);
  const std::pair<int, const char*> seats[] = {{2, "Paint/car2_red"}, {6, "Paint/car6_blue"}, {12, "Paint/car12_gold"}};
  for (size_t seat = 1; seat <= 3; ++seat) {
    game->battleSeats[seat].carId = seats[seat - 1].first;
    game->battleSeats[seat].paint.SetTexture(seats[seat - 1].second);
    engine::Resources::AddMemory(seats[seat - 1].second, "png");
  }
  AddRows(game->TerrainDataList, TerrainType::LINE, 4);
  game->CurrentSong.SetEndTime(10000);
  ASSERT_TRUE(game->InitData());
  // Called directly, so the robots exist without stepping any frames.
  game->CreatRobots();
  ASSERT_EQ(game->robotVector->childCount(), 3u);
  for (size_t seat = 1; seat <= 3; ++seat) {
    auto* robot = game->robotVector->GetChild(seat - 1)->GetComponent<RobotControler>();
    const int id = game->battleSeats[seat].carId;
    EXPECT_EQ(robot->carControler->CarID, id);
    // Seat 3 with a start length of 33 passes: 33 % 3 is 0 and 33 is at least 30. For seat 1 the
    // remainder is 0 whatever the length, so only the lower bound tests it.
    EXPECT_EQ(static_cast<int>(robot->startLength) % static_cast<int>(seat), 0);
    EXPECT_GE(robot->startLength, 10.0f * static_cast<float>(seat));
    auto* body = robot->carControler->rigidbody->FindChild("Car" + std::to_string(id) + "/Body");
    auto* renderer = body->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->materials[0]->GetTexture(GameConfig::BaseMap)->path, game->battleSeats[seat].paint.Texture());
    // The second material must stay without a base map, which shows that the paint goes to the
    // body's first slot only.
    EXPECT_EQ(renderer->materials[1]->GetTexture(GameConfig::BaseMap), nullptr);
  }
}

TEST_F(TrackTest, CarShieldAndPaintGoThroughTheSelectedCar) {
  struct Case {
    int car;
    int shield;
  } cases[] = {{1, 0}, {3, 1}, {7, 1}, {12, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    engine::GameObject::DestroyImmediate(game->gameObject());
    game = GameSceneContent::CreateGameManager();
    game->loadLevelFiles = false;
    AddRows(game->TerrainDataList, TerrainType::LINE, 3);
    game->CurrentSong.SetEndTime(5000);
    int painted = 0;
    PaintPath custom;
    custom.SetTexture("Paint/custom");
    engine::Resources::AddMemory("Paint/custom", "png");
    // Both hooks have to be set before InitData, which asks for the car and runs the paint step
    // once; set later, the counter would still be 0 below.
    CarPaint::SetCarSource([&] { return c.car; });
    CarPaint::SetPaintStep([&](engine::GameObject& car, int id) {
      ++painted;
      EXPECT_EQ(PaintRule::ApplyPaint(car, id, custom), 1);
    });
    ASSERT_TRUE(game->InitData());
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(game->invincibleNum, c.shield);
    ASSERT_TRUE(game->carControler);
    const int id = c.car == 99 ? 1 : c.car;  // an unknown car falls back to the default one
    EXPECT_EQ(game->carControler->CarID, id);
    EXPECT_EQ(game->carControler->gameObject()->parent(), game->volumeController->gameObject());
    auto* renderer = game->carControler->rigidbody->FindChild("Car" + std::to_string(id) + "/Body")
                         ->GetComponent<engine::MeshRenderer>();
    for (const engine::MaterialPtr& material : renderer->materials) {
      bool paintable = material->name().find(GameConfig::CarMaterialName(id)) != std::string::npos;
      auto texture = material->GetTexture(GameConfig::BaseMap);
      // The comparison works both ways: a material named for the car must carry the custom
      // texture, and one that is not must not carry it. A material without any texture counts as
      // unpainted.
      EXPECT_EQ(paintable, texture && texture->path == "Paint/custom") << material->name();
    }
  }
}

TEST_F(TrackTest, EveryCarModelHasItsOwnLookAndPaintableBody) {
  const CarScriptable& cars = GameSceneContent::Cars();
  ASSERT_EQ(cars.Cars.size(), 12u);
  // There may be more robot cars than player cars, but ids 1 to 12 need an entry in both lists, at
  // index id - 1.
  ASSERT_GE(cars.RobotCars.size(), 12u);
  std::set<const engine::Mesh*> shapes;
  PaintPath paint;
  paint.SetTexture("Paint/x");
  engine::Resources::AddMemory("Paint/x", "png");
  for (int id = 1; id <= 12; ++id) {
    for (const std::string& name :
         {cars.Cars[static_cast<size_t>(id - 1)], cars.RobotCars[static_cast<size_t>(id - 1)]}) {
      engine::GameObject* car = engine::Templates::Instantiate(name);
      ASSERT_TRUE(car) << name;
      EXPECT_EQ(PaintRule::ApplyPaint(*car, id, paint), 1) << name;
      auto* body =
          car->GetComponentInChildren<CarControler>()->rigidbody->FindChild("Car" + std::to_string(id) + "/Body");
      shapes.insert(body->GetComponent<engine::MeshRenderer>()->mesh().get());
    }
  }
  // Twenty-four cars were made but twelve mesh addresses are expected, so models share mesh
  // objects; a copy per car would give more. The cars stay alive during the loop, so an address is
  // not reused for another mesh.
  EXPECT_EQ(shapes.size(), 12u);
}

TEST_F(TrackTest, ThePlayersFirstSelectedCarDrivesByDefault) {
  CarPaint::Reset();
  PlayerLocalData::SetSelectTheme(1, 0);
  // The calls differ in both arguments, so the 8 expected below can only come from this one;
  // reading the entry written with 0 would give car 1.
  PlayerLocalData::SetSelectTheme(8, 1);
  AddRows(game->TerrainDataList, TerrainType::LINE, 3);
  game->CurrentSong.SetEndTime(5000);
  ASSERT_TRUE(game->InitData());
  ASSERT_TRUE(game->carControler);
  EXPECT_EQ(game->carControler->CarID, 8);
}

TEST(GetMyRandomTest, DrawsDistinctValuesInRange) {
  // A fixed seed makes a failure repeatable.
  engine::Random::InitState(3);
  // The pairs cover a full permutation (12 of 12), a single value, and a request for more than
  // there is.
  for (auto [total, n] : {std::pair{12, 2}, std::pair{12, 12}, std::pair{5, 3}, std::pair{1, 1}, std::pair{3, 5}}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<int> picked = GameManager::GetMyRandom(total, n);
      // Asking for 5 out of 3 returns 3 values, since no more distinct ones exist.
      EXPECT_EQ(picked.size(), static_cast<size_t>(std::min(total, n)));
      std::set<int> distinct(picked.begin(), picked.end());
      EXPECT_EQ(distinct.size(), picked.size());
      for (int v : picked) EXPECT_TRUE(v >= 0 && v < total);
    }
  }
}

}  // namespace
}  // namespace tempodash::test
