// The window loop and the game program's render commands.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <stb_image.h>
#include <glm/glm.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/KeyBindings.h"
#include "render/AppLoop.h"
#include "render/EndCardKeys.h"
#include "render/Window.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

// A PNG the program wrote, read back for pixel checks.
struct Png {
  explicit Png(const std::string& path) { pixels = stbi_load(path.c_str(), &w, &h, &n, 4); }
  ~Png() { stbi_image_free(pixels); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;
  glm::ivec3 at(int x, int y) const {
    const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return glm::ivec3(p[0], p[1], p[2]);
  }
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = nullptr;
};

TEST_F(EngineTest, AppLoopFeedsRealTimeToTheEngineAndDrawsEachFrame) {
  std::string error;
  render::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = 160;
  options.height = 90;
  auto window = render::Window::Create(options, &error);
  ASSERT_TRUE(window) << error;
  render::GlRenderer renderer;
  ASSERT_TRUE(renderer.Init(&error)) << error;
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->AddComponent<engine::Camera>()->SetClearFlags(engine::Camera::ClearFlags::SolidColor);
  auto* box = engine::GameObject::Create("box");
  auto* r = box->AddComponent<engine::MeshRenderer>();
  r->SetMesh(std::make_shared<engine::Mesh>(engine::MeshShapes::Box({2, 2, 2})));
  auto material = std::make_shared<engine::Material>("flat", glm::vec4(1, 0.5f, 0, 1));
  material->SetFloat("_Unlit", 1.0f);
  r->materials.push_back(material);
  box->transform().SetPosition({0, 0, 6});

  render::AppLoop loop(*engine, *window, renderer);
  std::vector<float> dts;
  int overlays = 0;
  uint8_t centre[4] = {0, 0, 0, 0};
  loop.beforeFrame = [&](float dt) { dts.push_back(dt); };
  loop.drawOverlay = [&](render::Draw2D&, int w, int h) {
    ++overlays;
    EXPECT_EQ(w, window->width());
    EXPECT_EQ(h, window->height());
    // The scene is in the back buffer by now.
    glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
  };
  long long before = engine::Time::frameCount;
  EXPECT_EQ(loop.Run(3), 3);
  // A turn slowed by a busy machine runs as more than one engine frame.
  EXPECT_GE(dts.size(), 3u);
  EXPECT_EQ(engine::Time::frameCount - before, static_cast<long long>(dts.size()));
  EXPECT_EQ(overlays, 3);
  EXPECT_EQ(centre[0], 255);
  EXPECT_NEAR(centre[1], 128, 2);
  EXPECT_EQ(centre[2], 0);
  for (float dt : dts) {
    EXPECT_GE(dt, 0.0f);
    EXPECT_LE(dt, loop.maxDeltaTime);
  }

  // A quit request ends the loop before the next frame.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(loop.Run(10), 0);

  // A slow frame (the first draw of a scene) costs the game no time: its
  // whole length reaches the engine, as frames short enough for the car to
  // catch every note on the way, and the fixed steps cover it.
  dts.clear();
  loop.beforeFrame = [&](float dt) {
    dts.push_back(dt);
    if (dts.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(220));
  };
  const float fixedBefore = engine::Time::fixedTime, timeBefore = engine::Time::time;
  EXPECT_EQ(loop.Run(2), 2);
  ASSERT_GE(dts.size(), 1u + render::AppLoop::Steps(0.22f));
  float slow = 0.0f;
  for (size_t i = 1; i < dts.size(); ++i) {
    EXPECT_LE(dts[i], render::AppLoop::kMaxStep + 1e-6f);
    slow += dts[i];
  }
  EXPECT_GE(slow, 0.22f - 1e-4f);
  const float all = dts[0] + slow;
  EXPECT_NEAR(engine::Time::time - timeBefore, all, 1e-4);
  EXPECT_NEAR(engine::Time::fixedTime - fixedBefore, all, engine::Time::fixedDeltaTime + 1e-4f);
}

// The window's end card, after a run and while a crash waits for its answer.
using Choice = render::EndCardKeys::Choice;

SDL_Event KeyDown(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

struct EndCardCase {
  const char* what;
  SDL_Event event;
  bool awaitingRevive;
  Choice choice;
};

TEST(EndCardKeysTest, KeysAndClicksOnTheEndCard) {
  auto key = KeyDown;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  SDL_Event keyUp = key(SDLK_ESCAPE);
  keyUp.type = SDL_KEYUP;
  const EndCardCase cases[] = {
      {"Escape leaves", key(SDLK_ESCAPE), false, Choice::Leave},
      {"M leaves", key(SDLK_m), false, Choice::Leave},
      {"Enter plays again", key(SDLK_RETURN), false, Choice::Again},
      {"keypad Enter plays again", key(SDLK_KP_ENTER), false, Choice::Again},
      {"a click plays again", click, false, Choice::Again},
      {"another key is not the card's", key(SDLK_SPACE), false, Choice::None},
      {"a key let go is not the card's", keyUp, false, Choice::None},
      {"R revives", key(SDLK_r), true, Choice::Revive},
      {"Enter gives up", key(SDLK_RETURN), true, Choice::GiveUp},
      {"Escape does not give up", key(SDLK_ESCAPE), true, Choice::None},
      {"a click goes to the revive panel", click, true, Choice::None},
  };
  for (const EndCardCase& c : cases)
    EXPECT_EQ(render::EndCardKeys::Read(c.event, c.awaitingRevive), c.choice) << c.what;
}

TEST_F(EngineTest, TheEndCardTakesReboundKeysAndAGameController) {
  auto key = KeyDown;
  auto pad = [](Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
  };
  engine::KeyBindings::Bind(engine::InputAction::Confirm, "K");
  engine::KeyBindings::Bind(engine::InputAction::Back, "Q");
  const EndCardCase cases[] = {
      {"a rebound confirm plays again", key(SDLK_k), false, Choice::Again},
      {"a rebound back leaves", key(SDLK_q), false, Choice::Leave},
      {"a rebound confirm gives up", key(SDLK_k), true, Choice::GiveUp},
      {"Enter still plays again", key(SDLK_RETURN), false, Choice::Again},
      {"A plays again", pad(SDL_CONTROLLER_BUTTON_A), false, Choice::Again},
      {"B leaves", pad(SDL_CONTROLLER_BUTTON_B), false, Choice::Leave},
      {"Y revives", pad(SDL_CONTROLLER_BUTTON_Y), true, Choice::Revive},
      {"A gives up", pad(SDL_CONTROLLER_BUTTON_A), true, Choice::GiveUp},
      {"Start is not the card's", pad(SDL_CONTROLLER_BUTTON_START), false, Choice::None},
  };
  for (const EndCardCase& c : cases)
    EXPECT_EQ(render::EndCardKeys::Read(c.event, c.awaitingRevive), c.choice) << c.what;
  engine::KeyBindings::ResetAll();
  EXPECT_EQ(render::EndCardKeys::Read(key(SDLK_k), false), Choice::None) << "back to the defaults";
}

TEST(ProgramTest, RenderDemoWritesAFullSizeFrame) {
  TempDir dir;
  std::string path = (dir.path() / "demo.png").string();
  ProcessResult r = RunProcess({GameProgramPath(), "--render-demo", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  Png png(path);
  ASSERT_NE(png.pixels, nullptr);
  EXPECT_GE(png.w, 1280);
  EXPECT_GE(png.h, 720);
  auto at = [&](int x, int y) { return png.at(x, y); };
  const int w = png.w, h = png.h;
  // The score in the sample display is gold text in the top-left panel, dimmed
  // by the terms panel's dark layer over the whole frame.
  int gold = 0;
  for (int y = 40; y < 90; ++y)
    for (int x = 30; x < 330; ++x) {
      glm::ivec3 c = at(x, y);
      gold += c.r > 80 && c.g * 100 > c.r * 72 && c.g * 100 < c.r * 95 && c.b < 30;
    }
  EXPECT_GT(gold, 200);
  // The terms panel on top: its teal Accept button below the frame's centre.
  int teal = 0;
  for (int y = h / 2 + 100; y < h / 2 + 170; ++y)
    for (int x = w / 2 - 100; x < w / 2 + 100; ++x) {
      glm::ivec3 c = at(x, y);
      teal += std::abs(c.r - 47) < 8 && std::abs(c.g - 230) < 8 && std::abs(c.b - 202) < 8;
    }
  EXPECT_GT(teal, 4000);
  // The dusk sky: deep blue-violet at the top right, warm towards the horizon.
  glm::ivec3 top = at(w * 3 / 4, 0), low = at(w * 3 / 4, h * 2 / 5);
  EXPECT_GT(low.r, top.r);
  EXPECT_GT(top.b, 0);
}

TEST(ProgramTest, MissingDisplayIsAClearErrorNotACrash) {
  TempDir dir;
  std::string path = (dir.path() / "demo.png").string();
  // Force the X11 driver at a display that does not exist.
  ProcessResult r =
      RunProcess({"/usr/bin/env", "SDL_VIDEODRIVER=x11", "DISPLAY=:97", GameProgramPath(), "--render-demo", path});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot render"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ProgramTest, AScreenshotOfAnAutoplayRunShowsTheRoadAndTheHud) {
  // The default frame, and a phone's upright shape asked for with --window.
  struct Shape {
    std::vector<std::string> window;
    int w, h;
  };
  const Shape shapes[] = {{{}, 1280, 720}, {{"--window", "720x1280"}, 720, 1280}};
  for (const Shape& shape : shapes) {
    TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    std::vector<std::string> args = {GameProgramPath(), "--screenshot", path, "--at", "20", "--data-dir", dir.str()};
    args.insert(args.end(), shape.window.begin(), shape.window.end());
    ProcessResult r = RunProcess(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Png png(path);
    ASSERT_NE(png.pixels, nullptr);
    EXPECT_EQ(png.w, shape.w);
    EXPECT_EQ(png.h, shape.h);
    // The HUD's score is gold text in the top band; under the car (on a straight
    // stretch at that moment) the road is lit, not black and not the sky.
    int gold = 0;
    for (int y = 0; y < png.h / 6; ++y)
      for (int x = 0; x < png.w; ++x) {
        glm::ivec3 c = png.at(x, y);
        if (c.r > 200 && c.g > 160 && c.b < 80) ++gold;
      }
    EXPECT_GT(gold, 50) << shape.w << "x" << shape.h << ": no score text in the top band";
    glm::ivec3 road = png.at(png.w / 2, png.h - 20), sky = png.at(20, 2);
    const int brightest = std::max({road.r, road.g, road.b});
    EXPECT_GT(brightest, 90) << shape.w << "x" << shape.h << ": the road under the car is lit";
    EXPECT_LT(brightest, 220) << shape.w << "x" << shape.h << ": the road under the car";
    const glm::ivec3 apart = glm::abs(road - sky);
    EXPECT_GT(std::max({apart.r, apart.g, apart.b}), 40) << "the road under the car is not the sky";
  }
}

}  // namespace
}  // namespace tempodash::test
