/*
 * Gives the level tests a common starting state, short builders for rows and notes, and helpers
 * that read back what was built. SetUp leaves the lists empty and turns level files off, so a test
 * adds its rows and an end time and then calls InitData itself.
 */
#pragma once
// A game manager with the game-scene content, a fixed theme and seed, and
// level lists filled in code.
#include <vector>

#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/NoteType.h"
#include "level/RoadCreator.h"
#include "level/SceneEndRoad.h"
#include "level/TerrainType.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {

// x, y and z are steps from the previous point in grid units of 40, not positions; r is roll in
// units of 15 degrees.
inline TerrainData Row(TerrainType type, float x, float y, float z, float r = 0.0f) {
  TerrainData row;
  row.Type = static_cast<int32_t>(type);
  row.X = x;
  row.Y = y;
  row.Z = z;
  row.R = r;
  return row;
}

// Lanes run from 1 on the left to 5 on the right, with 3 in the centre.
inline NoteData Note(int timeMs, int lane, NoteType type = NoteType::Normal) {
  NoteData note;
  note.Time = timeMs;
  note.Path = lane;
  note.Type = static_cast<int32_t>(type);
  return note;
}

class TrackTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CarPaint::Reset();
    // Seeded before the manager is created, so that random draws repeat between test runs.
    engine::Random::InitState(7);
    game = GameSceneContent::CreateGameManager();
    game->SetTheme(0);
    game->loadLevelFiles = false;
    game->CurrentSong.SetSongName("Test");
  }
  void TearDown() override {
    // Paint hooks can capture a test's locals, so they are dropped before the next test.
    CarPaint::Reset();
    EngineTest::TearDown();
  }
  // Line rows stepping `z` grid units forward each.
  static void AddRows(std::vector<TerrainData>& rows, TerrainType type, int count, float z = 1.0f, float x = 0.0f) {
    for (int i = 0; i < count; ++i) rows.push_back(Row(type, x, 0, z));
  }
  std::vector<glm::vec3> Points(int piece) const {
    std::vector<glm::vec3> out;
    engine::Spline& s = *game->PathList.at(static_cast<size_t>(piece))->spline;
    // Positions are local to the spline, so an offset of the spline object itself, such as the -4
    // of pipes, is not included.
    for (int i = 0; i < s.ControlPointCount(); ++i) out.push_back(s.ControlPoint(i).localPosition());
    return out;
  }
  size_t Children(engine::GameObject* container, const std::string& prefix) const {
    size_t n = 0;
    for (size_t i = 0; i < container->childCount(); ++i)
      if (container->GetChild(i)->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }

  // Tests that destroy the manager must assign its replacement here, since the helpers read
  // through this pointer.
  GameManager* game = nullptr;
};

}  // namespace tempodash::test
