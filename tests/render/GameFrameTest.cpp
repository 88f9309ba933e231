// Frames of a real run: an autoplay run of a built-in song drawn offscreen at a
// few moments, checked by pixels.
#include <gtest/gtest.h>

#include <string>

#include "app/RunSession.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/ui/Screen.h"
#include "level/GameManager.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

class GameFrameTest : public EngineTest {};

TEST_F(GameFrameTest, TheRoadTheHudAndTheThemesSkyAreDrawnThroughoutARun) {
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(1280, 720, 0, &error);
  ASSERT_TRUE(offscreen) << error;
  engine::Screen::SetSize(1280, 720);
  RunSession session;
  RunSession::Options options;
  options.song = "NeonSkyline";
  options.driver = RunSession::Driver::Autoplay;
  ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
  const engine::MaterialPtr sky = engine::RenderSettings::skybox();
  ASSERT_TRUE(sky) << "the run's theme gives the renderer its sky";
  const glm::vec4 top = sky->GetColor("_TopColor");

  double t = 0.0;
  for (double moment : {4.0, 30.0, 75.0}) {
    while (t < moment) {
      session.BeforeFrame();
      engine->Frame(1.0f / 60.0f);
      t += 1.0 / 60.0;
    }
    ASSERT_EQ(session.game().gameState, GameManager::GameState::Play) << "at " << moment << " s";
    render::Image frame = offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) {
      render::UIRenderer::Draw(d, w, h);
    });
    SCOPED_TRACE("at " + std::to_string(moment) + " s");
    // Near the sky's top colour at the top edge (the camera looks a little down, so
    // the frame's top row lies just under the gradient's top), away from the HUD.
    glm::ivec4 corner = frame.At(20, 2);
    EXPECT_NEAR(corner.r, top.r * 255.0f, 60.0f);
    EXPECT_NEAR(corner.g, top.g * 255.0f, 60.0f);
    EXPECT_NEAR(corner.b, top.b * 255.0f, 60.0f);
    // The score is gold text in the top band.
    int gold = 0;
    for (int y = 0; y < frame.height / 6; ++y)
      for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x) {
        glm::ivec4 c = frame.At(x, y);
        if (c.r > 200 && c.g > 160 && c.b < 80) ++gold;
      }
    EXPECT_GT(gold, 50) << "no score text";
    // Under the car the road is drawn: not the sky's colour, and dark.
    glm::ivec4 road = frame.At(frame.width / 2, frame.height - 10);
    EXPECT_LT(road.r + road.g + road.b, 250);
  }
}

}  // namespace
}  // namespace tempodash::test
