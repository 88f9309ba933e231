// Screen effects drawn offscreen: the radial blur smears the frame's edges
// and leaves its centre on every frame, by its setting's intensity; without
// a material the frame is drawn as it is (and the loss logged every frame), and a button's shine stays inside the
// button. Frames are kept next to the test program as PNGs for a look by eye.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/graphics/ScreenEffects.h"
#include "engine/io/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "render/AppLoop.h"
#include "render/FramePacer.h"
#include "render/UIRenderer.h"
#include "render/radialBlur.h"
#include "tests/render/RenderFixture.h"
#include "ui/UIShiny.h"

namespace tempodash::test {
namespace {

constexpr const char* kMissing = "径向模糊材质球丢失！";

class EffectsRenderTest : public RenderTest {
 protected:
  void TearDown() override {
    engine::ScreenEffects::Reset();
    RenderTest::TearDown();
  }

  // A flat red square in the middle, small white blocks near the corners, on black.
  void BuildScene() {
    camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    Box("centre", {0, 0, 0}, {4, 4, 0.1f}, Flat({1, 0, 0, 1}));
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) Box("corner", {sx * 8.0f, sy * 4.0f, 0}, {1.2f, 1.2f, 0.1f}, Flat({1, 1, 1, 1}));
    Step(1, 0.0f);
  }

  static int Differing(const render::CapturedFrame& a, const render::CapturedFrame& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        glm::ivec4 p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++n;
      }
    return n;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(EffectsRenderTest, BlurSmearsTheEdgesTowardsTheCentreAndLeavesTheCentre) {
  BuildScene();
  const render::CapturedFrame plain = Capture();
  auto blur = render::radialBlur::Install(offscreen->renderer());
  ASSERT_TRUE(blur->mysetitng.RadialBlurMat) << "the built-in material is missing";
  EXPECT_FLOAT_EQ(blur->mysetitng.instensity, 0.5f);
  LogCapture log;
  const render::CapturedFrame blurred = Capture();
  EXPECT_TRUE(blurred.SavePng("effects-radial-blur.png", nullptr));
  EXPECT_TRUE(plain.SavePng("effects-plain.png", nullptr));
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // The centre of the red square stays red; the half-size copy keeps a flat area flat.
  const glm::ivec2 c = Project(*camera, {0, 0, 0});
  EXPECT_TRUE(Near(blurred.At(c.x, c.y), {1, 0, 0, 1}, 4));
  EXPECT_EQ(Differing(plain, blurred, c.x - 20, c.y - 20, c.x + 20, c.y + 20), 0);

  // A corner block streaks away from the centre (each pixel gathers from
  // nearer the centre): the black just beyond it lightens.
  const glm::ivec2 corner = Project(*camera, {8.0f, 4.0f, 0});
  const glm::ivec2 outward = corner + (corner - c) / 10;
  EXPECT_LT(plain.At(outward.x, outward.y).g, 10);
  EXPECT_GT(blurred.At(outward.x, outward.y).g, 40) << "no streak beyond the corner block";
  EXPECT_GT(Differing(plain, blurred, 0, 0, kWidth, kHeight / 4), 100);

  // The intensity sets how much of the blur covers the frame; the game asks for nothing.
  engine::ScreenEffects::SetRadialBlur(0.0f);
  EXPECT_EQ(Capture().rgba, blurred.rgba) << "the blur is on whatever the game's switch says";
  blur->mysetitng.instensity = 1.0f;
  blur->Create();
  const render::CapturedFrame full = Capture();
  EXPECT_GT(full.At(outward.x, outward.y).g, blurred.At(outward.x, outward.y).g + 5);
}

TEST_F(EffectsRenderTest, WithoutAMaterialTheFrameIsDrawnAsItIsAndTheLossIsLoggedEachFrame) {
  BuildScene();
  const render::CapturedFrame plain = Capture();
  auto blur = std::make_shared<render::radialBlur>();
  blur->Create();
  offscreen->renderer().AddRenderFeature(blur);
  LogCapture log;
  render::CapturedFrame frame;
  for (int i = 0; i < 3; ++i) frame = Capture();
  int logged = 0;
  for (const std::string& line : log.lines()) logged += line.find(kMissing) != std::string::npos;
  EXPECT_EQ(logged, 3);
  EXPECT_EQ(frame.rgba, plain.rgba);

  // A material that is not one (no passes in its text) is refused when read.
  std::string error;
  EXPECT_EQ(render::ScreenMaterial::Parse("broken", "void main() {}", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// The highlight half over a pill button's right end lights the button and
// not the dark beside it or past its round corners.
TEST_F(EffectsRenderTest, ShineIsClippedToItsImage) {
  engine::Screen::SetSize(kWidth, kHeight);
  auto* canvasObject = engine::GameObject::Create("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({kWidth, kHeight});
  canvasObject->AddComponent<engine::RectTransform>()->Stretch();
  auto* button = engine::GameObject::Create("button", canvasObject);
  button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {160, 60});
  engine::Sprites::Register({"test/pill", {60, 60}, {30, 30, 30, 30}, engine::SpriteShape::RoundedRect, 30});
  auto* body = button->AddComponent<engine::Image>();
  body->SetColor({0.1f, 0.2f, 0.6f, 1.0f});
  body->SetSprite("test/pill");
  UIShiny* shiny = UIShiny::AddTo(button);
  ASSERT_NE(shiny, nullptr);
  shiny->waitTime = 1e6f;  // hold it where it is put
  Step(1, 0.0f);
  auto* light = engine::RectTransform::Of(shiny->rightImage.Get()->gameObject());
  light->SetAnchoredPosition({80, 0});  // centred on the right edge
  const render::CapturedFrame frame =
      offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
  EXPECT_TRUE(frame.SavePng("effects-shine.png", nullptr));

  const int right = kWidth / 2 + 80, y = kHeight / 2;
  glm::ivec4 inside = frame.At(right - 6, y), outside = frame.At(right + 6, y);
  EXPECT_GT(inside.b, 153 + 20) << "the highlight lights the button";
  EXPECT_GT(inside.r, 26 + 20);
  EXPECT_LT(outside.r + outside.g + outside.b, 6) << "the highlight shows beside the button";
  // Nor past the pill's round end, inside its rectangle.
  glm::ivec4 corner = frame.At(right - 3, y - 27);
  EXPECT_LT(corner.r + corner.g + corner.b, 12) << "the highlight shows past the round corner";
  // Far from the highlight the button keeps its own colour.
  EXPECT_TRUE(Near(frame.At(kWidth / 2 - 60, y), {0.1f, 0.2f, 0.6f, 1.0f}, 3));
}

// The frame counter's cap reaches the window loop: nine frames at 40 a
// second take at least nine fortieths of a second (a lower bound only: a busy
// machine makes it longer, never shorter).
TEST_F(EffectsRenderTest, TheWindowLoopHoldsToTheTargetFrameRate) {
  const int screenWidth = engine::Screen::width, screenHeight = engine::Screen::height;
  render::AppLoop loop(*engine, offscreen->window(), offscreen->renderer());
  engine::Application::SetTargetFrameRate(40);
  const auto start = std::chrono::steady_clock::now();
  const int frames = loop.Run(9);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  engine::Application::SetTargetFrameRate(-1);
  engine::Screen::SetSize(screenWidth, screenHeight);
  EXPECT_EQ(frames, 9);
  EXPECT_GE(took.count(), 9.0 / 40.0 - 0.002);
}

TEST(FramePacerTest, SpacesFramesByTheTargetRate) {
  render::FramePacer pacer;
  struct Case {
    double now;
    int rate;
    double wait;
  } cases[] = {
      {10.000, 30, 1.0 / 30},  // the first frame sets the schedule
      {10.043, 30, 2.0 / 30 - 0.043},  // a frame that took 10 ms waits out the rest
      {10.300, 30, 0.0},  // a late frame goes on at once...
      {10.310, 30, 1.0 / 30 - 0.010},  // ...and the schedule restarts from it
      {10.320, 0, 0.0},  // no target: no wait
      {10.330, -1, 0.0},
      {10.340, 60, 1.0 / 60},  // a new target starts a new schedule
  };
  for (const Case& c : cases) EXPECT_NEAR(pacer.Wait(c.now, c.rate), c.wait, 1e-9) << "at " << c.now;
}

}  // namespace
}  // namespace tempodash::test
