// The chase camera's framing at every screen shape from a tall phone (9:21) to
// a wide monitor (21:9): through a whole autoplay run of a winding built-in
// song, the car and the next notes ahead of it stay inside the frame, curves
// and crests included, and the combo and miss texts stay clear of the road ahead.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "app/RunSession.h"
#include "engine/graphics/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "level/CarControler.h"
#include "level/GameManager.h"
#include "level/RoadCreator.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

class CameraFramingTest : public EngineTest, public ::testing::WithParamInterface<glm::ivec2> {};

// Where a world point lands on the screen, -1..1 on both axes inside the frame.
glm::vec2 OnScreen(const engine::Camera& camera, const glm::vec3& world, float aspect, bool& inFront) {
  const glm::vec4 clip = camera.projectionMatrix(aspect) * camera.worldToCameraMatrix() * glm::vec4(world, 1.0f);
  inFront = clip.w > 0.0f;
  return glm::vec2(clip) / clip.w;
}

// Where a note stands in the world; false when its road piece is gone.
bool NoteWorld(const GameManager& game, const NoteTFData& note, glm::vec3& world) {
  if (note.pathIndex < 0 || static_cast<size_t>(note.pathIndex) >= game.PathList.size()) return false;
  const engine::Spline* spline = game.PathList[static_cast<size_t>(note.pathIndex)]->spline;
  if (!spline) return false;
  world = spline->gameObject()->transform().TransformPoint(note.pos);
  return true;
}

TEST_P(CameraFramingTest, TheCarAndTheNextNotesStayInTheFrame) {
  const glm::ivec2 size = GetParam();
  engine::Screen::SetSize(size.x, size.y);
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  RunSession session;
  RunSession::Options options;
  options.song = "EmberRush";
  options.seed = 1;
  options.driver = RunSession::Driver::Autoplay;
  std::string error;
  ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
  GameManager& game = session.game();

  int samples = 0, carOut = 0, notesOut = 0, hidden = 0;
  std::string where;
  double t = 0.0;
  for (int frame = 0; !session.Finished() && frame < 60 * 200; ++frame) {
    session.BeforeFrame();
    engine->Frame(1.0f / 60.0f);
    t += 1.0 / 60.0;
    if (frame % 15 != 0 || game.gameState != GameManager::GameState::Play || t < 3.0) continue;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    ++samples;
    // The car's body: its middle and a little to each side and above.
    const engine::Transform& car = game.carControler->gameObject()->transform();
    bool front = false;
    bool out = false;
    for (const glm::vec3& corner :
         {glm::vec3(-0.5f, 0.0f, 0.0f), glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.0f, 0.6f, 0.0f)}) {
      const glm::vec2 p = OnScreen(*camera, car.TransformPoint(corner), aspect, front);
      out = out || !front || glm::abs(p.x) > 1.0f || glm::abs(p.y) > 1.0f;
    }
    if (out) {
      ++carOut;
      const glm::vec2 c = OnScreen(*camera, car.position(), aspect, front);
      where += " car@" + std::to_string(t).substr(0, 5) + "(" + std::to_string(c.x).substr(0, 5) + "," +
               std::to_string(c.y).substr(0, 5) + ")";
    }
    // The combo and miss texts never sit over a note coming down the road.
    for (engine::GameObject* effect : {game.comboEffect, game.missEffect}) {
      effect->SetActive(true);
      const engine::Rect box = engine::RectTransform::Of(effect)->ScreenRect();
      for (const NoteTFData& note : game.NoteTFDataList) {
        glm::vec3 world;
        if (!NoteWorld(game, note, world)) continue;
        const float ahead = glm::dot(world - car.position(), car.forward());
        if (ahead < 2.0f || ahead > 60.0f || glm::dot(world - car.position(), car.up()) > 2.0f) continue;
        const glm::vec2 p = OnScreen(*camera, world, aspect, front);
        const glm::vec2 pixel{(p.x + 1.0f) * 0.5f * static_cast<float>(size.x),
                              (p.y + 1.0f) * 0.5f * static_cast<float>(size.y)};
        if (front && box.Contains(pixel)) {
          ++hidden;
          where += " " + effect->name() + "@" + std::to_string(t).substr(0, 5);
          break;
        }
      }
    }
    // The notes of the next 20 m of road, on the road the car drives.
    for (const NoteTFData& note : game.NoteTFDataList) {
      glm::vec3 world;
      if (!NoteWorld(game, note, world)) continue;
      const float ahead = glm::dot(world - car.position(), car.forward());
      if (ahead < 2.0f || ahead > 20.0f || glm::length(world - car.position()) > 24.0f) continue;
      // Notes high over the car's road (the top of a pipe) pass above the chase view by design.
      if (glm::dot(world - car.position(), car.up()) > 2.0f) continue;
      const glm::vec2 p = OnScreen(*camera, world, aspect, front);
      if (!front || glm::abs(p.x) > 1.0f || glm::abs(p.y) > 1.0f) {
        ++notesOut;
        where += " note@" + std::to_string(t).substr(0, 5) + "(" + std::to_string(p.x).substr(0, 5) + "," +
                 std::to_string(p.y).substr(0, 5) + "," + std::to_string(ahead).substr(0, 4) + ")";
        break;
      }
    }
  }
  ASSERT_GT(samples, 200) << "the run went on long enough to sample its curves";
  EXPECT_EQ(carOut, 0) << carOut << " of " << samples << " samples lose the car:" << where;
  EXPECT_EQ(hidden, 0) << hidden << " texts over a note ahead:" << where;
  EXPECT_EQ(notesOut, 0) << notesOut << " of " << samples << " samples lose a note ahead:" << where;
}

std::string ShapeName(const ::testing::TestParamInfo<glm::ivec2>& info) {
  return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

// 9:21, 9:16, 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraFramingTest,
                         ::testing::Values(glm::ivec2(720, 1680), glm::ivec2(720, 1280), glm::ivec2(1280, 720),
                                           glm::ivec2(1680, 720)),
                         ShapeName);

}  // namespace
}  // namespace tempodash::test
