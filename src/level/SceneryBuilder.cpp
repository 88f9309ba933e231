/*
 * Places decorations along the open-road pieces and puts the robot cars into the scene. Each piece
 * is scanned along its control points, first for regular decorations and then for random extra
 * ones, with the points used in the first pass guiding the second. Robots come from the battle
 * seats online and from random models otherwise, and both ways go through PlaceRobot. The road
 * must be built first, because the scan reads the pieces' splines.
 */
#include "level/SceneryBuilder.h"

#include <cmath>
#include <set>
#include <vector>

#include "data/BattleManager.h"
#include "data/PaintRule.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/GameManager.h"
#include "level/RoadCreator.h"
#include "level/RobotControler.h"
#include "level/TerrainType.h"

namespace tempodash {

void SceneryBuilder::CreateSceneObj(GameManager& game) {
  for (size_t i = 0; i < game.PathList.size(); ++i) {
    RoadCreator* piece = game.PathList[i];
    // The flag follows the place in the whole path, so if the road opens with another type of
    // piece, no open-road piece counts as the first.
    if (piece->terrainType == static_cast<int>(TerrainType::LINE)) DecoratePiece(game, *piece, i == 0);
  }
}

void SceneryBuilder::PlaceDecoration(GameManager& game, RoadCreator& piece, int templateIndex, int controlPoint) {
  const auto& decorations = game.currentSetting.sceneDecorations;
  if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= decorations.size()) {
    engine::Log::Error("the theme has no decoration template " + std::to_string(templateIndex));
    return;
  }
  engine::GameObject* object =
      engine::Templates::Instantiate(decorations[static_cast<size_t>(templateIndex)], game.objVector);
  if (!object) return;
  // Local values of the spline become local values under objVector, so the object meets the road
  // only where both share one frame.
  object->transform().SetLocalPosition(piece.spline->ControlPoint(controlPoint).localPosition());
  object->transform().SetLocalRotation(piece.spline->ControlPointOrientation(controlPoint));
}

void SceneryBuilder::DecoratePiece(GameManager& game, RoadCreator& piece, bool firstPiece) {
  const engine::Spline& spline = *piece.spline;
  const int n = spline.ControlPointCount();
  auto at = [&](int i) { return spline.ControlPoint(i).localPosition(); };
  if (n == 0) return;

  // First pass: a decoration at every fourth point of a straight forward run.
  std::set<int> used;
  glm::vec3 ref = at(0);
  int runCount = 0;
  int back = 0;
  bool backSet = false;
  for (int idx = 1; idx < n; ++idx) {
    glm::vec3 c = at(idx);
    if (!backSet && c.z < ref.z) {
      // Remembers where z first drops below the reference, three points early, so that the second
      // pass can jump over the turn.
      back = idx - 3;
      backSet = back != 0;  // 0 leaves it unset; a negative index is set but never met
    }
    if (std::fabs(c.x - ref.x) < 4 && std::fabs(c.y - ref.y) < 4 && c.z > ref.z) {
      // On a straight piece the count reaches four at points 4 and 8, which puts decorations at
      // points 2 and 6. The reference then moves to the decorated point, still behind the next
      // one, so the run goes on without a gap.
      if (++runCount == 4) {
        int k = game.curSceneIndex == 1 || game.curSceneIndex == 2 ? engine::Random::Range(1, 3) : 0;
        PlaceDecoration(game, piece, k, idx - 2);
        for (int u = idx - 3; u <= idx; ++u) used.insert(u);
        ref = at(idx - 2);
        runCount = 0;
      }
    } else {
      // The point that breaks the run becomes the new reference and is not itself counted.
      ref = c;
      runCount = 0;
    }
  }

  // Second pass: now and then a decoration ahead of the last one, never on the first piece.
  if (firstPiece) return;
  float x = at(0).x, z = at(0).z;
  for (int idx = 0; idx < n; ++idx) {
    glm::vec3 c = at(idx);
    if (used.count(idx)) {
      x = c.x;
      z = c.z;
    }
    // If z first drops at point 10, back is 7: the scan takes point 13 as its reference and
    // resumes at 14. When point 13 does not exist, the rest of the piece is left alone.
    if (back > 0 && idx == back) {
      if (back + 6 >= n) break;
      x = at(back + 6).x;
      z = at(back + 6).z;
      idx = back + 6;
      continue;
    }
    if (std::fabs(c.x - x) < game.xFactor && c.z > z) {
      int placed = -1;
      // Template 0 has the first chance. The second draw is made in every scene when the first
      // fails, but only scene 0 can use it.
      if (engine::Random::Range(0, 10) == 9) placed = 0;
      else if (engine::Random::Range(0, 10) == 9 && game.curSceneIndex == 0) placed = 1;
      if (placed >= 0 && idx >= 1) {
        PlaceDecoration(game, piece, placed, idx - 1);
        x = at(idx - 1).x;
        z = at(idx - 1).z;
      }
    } else {
      x = c.x;
      z = c.z;
    }
  }
}

RobotControler* SceneryBuilder::PlaceRobot(GameManager& game, int model, int ordinal, const PaintPath* paint) {
  const auto& robots = game.carScriptable.RobotCars;
  if (model < 0 || static_cast<size_t>(model) >= robots.size()) {
    engine::Log::Error("there is no robot car template for model " + std::to_string(model));
    return nullptr;
  }
  engine::GameObject* car = engine::Templates::Instantiate(robots[static_cast<size_t>(model)], game.robotVector);
  if (!car) return nullptr;
  car->transform().SetLocalPosition({100, 100, 100});
  auto* robot = car->GetComponentInChildren<RobotControler>(true);
  // The start length grows with the ordinal: a draw of 12 gives 12 to the first robot and 24 to
  // the second.
  if (robot) robot->startLength = static_cast<float>(engine::Random::Range(10, 15) * ordinal);
  // Paint is applied by car id, which is one above the 0-based model.
  if (paint && !paint->Texture().empty() && robot && robot->carControler && robot->carControler->rigidbody)
    PaintRule::ApplyPaint(*robot->carControler->rigidbody, model + 1, *paint);
  return robot;
}

void SceneryBuilder::CreatRobots(GameManager& game) {
  if (game.IsOnlineMode) {
    // Seat 0 gets no robot here; the opponents are seats 1 to 3, and the first missing seat ends
    // the loop.
    for (size_t seat = 1; seat <= 3; ++seat) {
      if (seat >= game.battleSeats.size()) {
        engine::Log::Error("battle seat " + std::to_string(seat) + " has no opponent");
        break;
      }
      const GameManager::BattleSeat& opponent = game.battleSeats[seat];
      RobotControler* robot = PlaceRobot(game, opponent.carId - 1, static_cast<int>(seat), &opponent.paint);
      // The seat's strip card stops scoring and shows its crash marker while its robot is down.
      if (robot) {
        // The manager and its list are looked up at each call, as either may have changed since
        // the robot was placed.
        robot->deathChanged = [seat](bool isDeath) {
          BattleManager* battle = BattleManager::Instance();
          if (battle && seat < battle->UserList().size()) battle->UserList()[seat].SetIsDeath(isDeath);
        };
      }
    }
    return;
  }
  std::vector<int> models = GameManager::GetMyRandom(12, 2);
  for (size_t a = 0; a < models.size(); ++a) PlaceRobot(game, models[a], static_cast<int>(a) + 1, nullptr);
}

}  // namespace tempodash
