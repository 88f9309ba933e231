// Frames of a real run: an autoplay run of a built-in song drawn offscreen at a
// few moments, checked by pixels, in each theme (the seed picks the theme:
// seeds 1, 2 and 3 give the three).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

class GameFrameTest : public EngineTest, public ::testing::WithParamInterface<uint64_t> {};

// The largest difference of one colour channel, in 0..255.
int Apart(const glm::ivec4& a, const glm::vec4& b) {
  glm::ivec3 d = glm::abs(glm::ivec3(a) - glm::ivec3(glm::vec3(b) * 255.0f + 0.5f));
  return std::max({d.r, d.g, d.b});
}

// The median colour of a patch, so a lane line crossing it does not count.
glm::ivec4 Median(const render::CapturedFrame& frame, int x0, int y0, int x1, int y1) {
  std::vector<glm::ivec4> colours;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) colours.push_back(frame.At(x, y));
  auto sum = [](const glm::ivec4& c) { return c.r + c.g + c.b; };
  std::nth_element(colours.begin(), colours.begin() + static_cast<long>(colours.size() / 2), colours.end(),
                   [&](const glm::ivec4& a, const glm::ivec4& b) { return sum(a) < sum(b); });
  return colours[colours.size() / 2];
}

TEST_P(GameFrameTest, TheRoadTheHudAndTheThemesSkyAreDrawnThroughoutARun) {
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(1280, 720, 0, &error);
  ASSERT_TRUE(offscreen) << error;
  engine::Screen::SetSize(1280, 720);
  RunSession session;
  RunSession::Options options;
  options.song = "NeonSkyline";
  options.seed = GetParam();
  options.driver = RunSession::Driver::Autoplay;
  ASSERT_TRUE(session.Start(options, nullptr, error)) << error;
  SCOPED_TRACE("theme " + std::to_string(session.game().curSceneIndex));
  const engine::MaterialPtr sky = engine::RenderSettings::skybox();
  ASSERT_TRUE(sky) << "the run's theme gives the renderer its sky";
  ASSERT_TRUE(engine::RenderSettings::fog()) << "the theme fades the far road into its haze";
  const glm::vec4 top = sky->GetColor("_TopColor"), horizon = sky->GetColor("_HorizonColor");
  const glm::vec4 haze = engine::RenderSettings::fogColor();

  double t = 0.0;
  for (double moment : {4.0, 20.0, 75.0}) {
    while (t < moment) {
      session.BeforeFrame();
      engine->Frame(1.0f / 60.0f);
      t += 1.0 / 60.0;
    }
    ASSERT_EQ(session.game().gameState, GameManager::GameState::Play) << "at " << moment << " s";
    render::CapturedFrame frame =
        offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
    SCOPED_TRACE("at " + std::to_string(moment) + " s");
    // The top edge, away from the HUD, shows the sky's gradient well above the
    // horizon: a colour on the way from the horizon's to the top's, nearer the
    // top (the camera looks a little down, so the frame's top row lies under
    // the gradient's top).
    const glm::vec3 corner = glm::vec3(glm::ivec3(frame.At(20, 2))) / 255.0f;
    const glm::vec3 down = glm::vec3(top) - glm::vec3(horizon);
    const float along = glm::dot(corner - glm::vec3(horizon), down) / glm::dot(down, down);
    EXPECT_GT(along, 0.35f) << "not the sky above the horizon";
    EXPECT_LT(along, 1.1f);
    EXPECT_LT(
        Apart(glm::ivec4(glm::ivec3(corner * 255.0f + 0.5f), 255), glm::vec4(glm::vec3(horizon) + down * along, 1)), 40)
        << "not the theme's sky";
    // The score is gold text in the top band.
    int gold = 0;
    for (int y = 0; y < frame.height / 6; ++y)
      for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x) {
        glm::ivec4 c = frame.At(x, y);
        if (c.r > 200 && c.g > 160 && c.b < 80) ++gold;
      }
    EXPECT_GT(gold, 50) << "no score text";
    // Under the car the road is drawn and reads as a road: lit (not the
    // near-black of an unlit surface), not blown out, and clearly apart from
    // both the sky and the haze it fades into further ahead.
    glm::ivec4 road = Median(frame, frame.width / 2 - 40, frame.height - 24, frame.width / 2 + 40, frame.height - 8);
    SCOPED_TRACE("road " + std::to_string(road.r) + "," + std::to_string(road.g) + "," + std::to_string(road.b));
    EXPECT_GT(std::max({road.r, road.g, road.b}), 90);
    EXPECT_LT(std::max({road.r, road.g, road.b}), 220);
    EXPECT_GT(Apart(road, top), 40);
    EXPECT_GT(Apart(road, haze), 40);
  }
}

INSTANTIATE_TEST_SUITE_P(EachTheme, GameFrameTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace tempodash::test
