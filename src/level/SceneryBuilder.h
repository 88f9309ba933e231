#pragma once
// Dresses the built road with decoration along its straight open stretches
// and places the robot cars, for GameManager's CreateSceneObj and CreatRobots.
#include "data/PaintPath.h"

namespace tempodash {

class GameManager;
class RoadCreator;
class RobotControler;

class SceneryBuilder {
 public:
  static void CreateSceneObj(GameManager& game);
  static void CreatRobots(GameManager& game);

 private:
  static void DecoratePiece(GameManager& game, RoadCreator& piece, bool firstPiece);
  static void PlaceDecoration(GameManager& game, RoadCreator& piece, int templateIndex, int controlPoint);
  // Robot of model `model` (0-based) with ordinal `ordinal` (1-based), painted when a paint is given.
  static RobotControler* PlaceRobot(GameManager& game, int model, int ordinal, const PaintPath* paint);
};

}  // namespace tempodash
