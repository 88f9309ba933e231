// The player's display choices on the real window: full screen, size and the
// frame cap come back from the record at the next launch, F11 and the
// settings change them on the next frame, and damaged stored values read as
// the defaults.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/DisplayWatch.h"
#include "core/DisplayOptions.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "render/AppLoop.h"
#include "render/GlRenderer.h"
#include "render/Window.h"
#include "tests/support/TestEnvironment.h"

namespace tempodash::test {
namespace {

// Stores display choices, opens a hidden window from them and lets a watch carry later changes to
// the window and the loop. Choices travel through the stored record: the setters and the F11 key
// change it, and nothing reaches an open window until Apply runs, which stands here for the start
// of a frame. The tests therefore change an option, call Apply and then look at the window. Two
// table tests cover reading bad stored values and combining two frame rates.
class DisplayWindowTest : public EngineTest {
 protected:
  // The next launch: the record opened afresh from its file.
  void Relaunch() {
    TempDir elsewhere;
    // Reading a value while the path points elsewhere makes the preferences leave the real record,
    // so the switch back has to load it from disk again. The path is restored before the temporary
    // folder goes out of scope.
    engine::Application::SetPersistentDataPath(elsewhere.path());
    engine::PlayerPrefs::GetInt("any");
    engine::Application::SetPersistentDataPath(dataDir->path());
  }
  std::unique_ptr<render::Window> Open(bool sizeGiven = false) {
    render::WindowOptions base;
    base.hidden = true;
    std::string error;
    auto window = render::Window::Create(DisplayWatch::LaunchOptions(base, sizeGiven), &error);
    EXPECT_NE(window, nullptr) << error;
    return window;
  }
  static glm::ivec2 SizeOf(const render::Window& w) {
    glm::ivec2 s;
    w.GetSize(&s.x, &s.y);
    return s;
  }
  static SDL_Event F11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    return e;
  }
};

TEST_F(DisplayWindowTest, TheWindowOpensAsThePlayerLeftItAndFollowsChangesOnTheNextFrame) {
  {
    // The inner scope closes this first window before the options change and the second one opens.
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(SizeOf(*window), glm::ivec2(1280, 720)) << "today's window by default";
    EXPECT_FALSE(window->fullscreen());
  }
  DisplayOptions::SetFullscreen(true);
  DisplayOptions::SetWindowSize({1600, 900});
  DisplayOptions::SetFrameCap(60);
  Relaunch();

  auto window = Open();
  ASSERT_TRUE(window);
  render::GlRenderer renderer;
  render::AppLoop loop(*engine, *window, renderer);
  DisplayWatch watch({1600, 900});
  watch.Apply(*window, loop);
  EXPECT_TRUE(window->fullscreen());
  EXPECT_EQ(loop.frameCap, 60);

  // F11 leaves full screen, to the window size the player chose.
  EXPECT_TRUE(DisplayWatch::FullscreenKey(F11()));
  // If the repeat toggled as well, the two presses would cancel out and the window would still be
  // full screen after Apply.
  SDL_Event repeat = F11();
  repeat.key.repeat = 1;
  EXPECT_TRUE(DisplayWatch::FullscreenKey(repeat)) << "a held F11 is still F11's";
  watch.Apply(*window, loop);
  EXPECT_FALSE(window->fullscreen());
  EXPECT_FALSE(DisplayOptions::Fullscreen()) << "kept for the next launch";
  EXPECT_EQ(SizeOf(*window), glm::ivec2(1600, 900));

  DisplayOptions::SetWindowSize({960, 540});
  DisplayOptions::SetFrameCap(0);
  watch.Apply(*window, loop);
  EXPECT_EQ(SizeOf(*window), glm::ivec2(960, 540));
  EXPECT_EQ(loop.frameCap, 0);
}

TEST_F(DisplayWindowTest, ASizeGivenOnTheCommandLineWinsUntilThePlayerPicksAnother) {
  DisplayOptions::SetWindowSize({1600, 900});
  render::WindowOptions base;
  base.width = 800;
  base.height = 600;
  EXPECT_EQ(DisplayWatch::LaunchOptions(base, true).width, 800);
  EXPECT_EQ(DisplayWatch::LaunchOptions(base, false).width, 1600);

  auto window = Open(true);
  ASSERT_TRUE(window);
  render::GlRenderer renderer;
  render::AppLoop loop(*engine, *window, renderer);
  DisplayWatch watch({1280, 720});
  // The record says 1600x900 while the window is 1280x720, so this first Apply shows that a mere
  // mismatch does not resize the window; a new choice does.
  watch.Apply(*window, loop);
  EXPECT_EQ(SizeOf(*window), glm::ivec2(1280, 720));
  DisplayOptions::SetWindowSize({1920, 1080});
  watch.Apply(*window, loop);
  EXPECT_EQ(SizeOf(*window), glm::ivec2(1920, 1080));
}

TEST_F(DisplayWindowTest, DamagedStoredValuesReadAsTheDefaults) {
  // Size and cap are judged apart: "1600x900x" loses its size to the trailing letter but keeps its
  // cap of 30. A cap of 75 lies between the accepted 30 and 120 and still reads as 0, so a range
  // check alone would not do.
  struct Case {
    const char* size;
    int cap;
    glm::ivec2 wantSize;
    int wantCap;
  } cases[] = {
      {"1600x900", 120, {1600, 900}, 120}, {"garbage", 75, {1280, 720}, 0},  {"100x100", -5, {1280, 720}, 0},
      {"1600x900x", 30, {1280, 720}, 30},  {"99999x900", 0, {1280, 720}, 0}, {"", 144, {1280, 720}, 144},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetString(DisplayOptions::kWindowSizeKey, c.size);
    engine::PlayerPrefs::SetInt(DisplayOptions::kFrameCapKey, c.cap);
    EXPECT_EQ(DisplayOptions::WindowSize(), c.wantSize) << c.size;
    EXPECT_EQ(DisplayOptions::FrameCap(), c.wantCap) << c.cap;
  }
}

TEST(AppLoopPacing, TheLowerOfTheGamesRateAndThePlayersCap) {
  // Zero or less means no limit on that side, so it must not win as the smaller number: -1 with
  // 144 gives 144, while 30 with 60 gives 30.
  struct Case {
    int app, cap, want;
  } cases[] = {{0, 0, 0}, {0, 60, 60}, {30, 0, 30}, {30, 60, 30}, {60, 30, 30}, {-1, 144, 144}};
  for (const Case& c : cases) EXPECT_EQ(render::AppLoop::PacedRate(c.app, c.cap), c.want) << c.app << " " << c.cap;
}

}  // namespace
}  // namespace tempodash::test
