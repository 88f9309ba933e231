#include "app/DesktopGame.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ads/AdController.h"
#include "app/Boot.h"
#include "app/DisplayWatch.h"
#include "app/GameLaunch.h"
#include "app/HeadlessRun.h"
#include "app/MenuRun.h"
#include "app/RunSession.h"
#include "core/EventIds.h"
#include "core/EventManager.h"
#include "data/PlayerLocalData.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "level/GameManager.h"
#include "menus/ImportController.h"
#include "net/DownloadMgr.h"
#include "render/AppLoop.h"
#include "render/Draw2D.h"
#include "render/EndCardKeys.h"
#include "render/FocusRing.h"
#include "render/InputPump.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "render/audio/SdlAudioBackend.h"
#include "render/radialBlur.h"
#include "startup/LoginPanel.h"
#include "ui/AudioManager.h"
#include "ui/ShowFPS.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {

using State = GameManager::GameState;

// The closing card over the frozen road: what the run came to, and how to go on.
void DrawEndCard(render::Draw2D& d, int width, int height, const GameManager& game, bool askRevive,
                 const std::string& choices) {
  // Sizes are laid out for a short side of 720 pixels. At 1920x1080 the scale is 1.5, so the card
  // is 780 by 390 pixels.
  const float scale = static_cast<float>(std::min(width, height)) / 720.0f;
  const bool won = game.gameState == State::Win;
  render::Rect card{width * 0.5f - 260 * scale, height * 0.5f - 130 * scale, 520 * scale, 260 * scale};
  d.RoundedRect(card, 18 * scale, {0.07f, 0.07f, 0.13f, 0.88f});
  const glm::vec4 gold{1.0f, 0.843f, 0.0f, 1.0f}, teal{0.184f, 0.902f, 0.792f, 1.0f}, soft{0.8f, 0.8f, 0.9f, 1.0f};
  // Measures the text first so that half its width can be taken off the window's centre. The y
  // argument is in unscaled units from the top of the card.
  auto centred = [&](const std::string& text, float y, int size, glm::vec4 colour, render::FontFace face) {
    float w = d.MeasureText(text, size, face).x;
    d.Text(text, {width * 0.5f - w * 0.5f, card.y + y * scale}, size, colour, face);
  };
  const int big = static_cast<int>(40 * scale), body = static_cast<int>(22 * scale);
  // A pending revive takes precedence over the win or loss title, because the run is not settled
  // until the player answers.
  centred(askRevive ? "Crashed!" : (won ? "Song complete!" : "Run over"), 28, big, won ? gold : teal,
          render::FontFace::Bold);
  centred("Score " + std::to_string(game.Score) + "   Stars " + std::to_string(game.Star) + "   Coins " +
              std::to_string(game.ExtraCoinNum),
          100, body, soft, render::FontFace::Regular);
  centred(askRevive ? "R: revive     Enter: give up" : choices, 170, body, teal, render::FontFace::Bold);
}

// The result line printed when a run ends (the same as a headless run's).
void PrintResult(const GameManager& game) {
  HeadlessRun::Result line = HeadlessRun::Collect(game);
  line.simSeconds = game.timeCount;
  std::printf("%s\n", line.ToJson().c_str());
  // Flushed so that a program reading the output through a pipe gets the line when the run ends,
  // not when the buffer fills.
  std::fflush(stdout);
}

// The game as a player meets it: the main view first; a song goes through
// the loading screen into its run, and after the run the end card offers the
// song again or the way back to the main view (a results screen, once the
// game has one, takes the card's place).
int RunMenu(engine::Engine& engine, render::Window& window, render::GlRenderer& renderer, uint64_t seed,
            DisplayWatch& display, const std::vector<std::string>& importFiles) {
  GameLaunch::Start(engine, seed, true);
  for (const std::string& file : importFiles) ImportController::Instance()->Enqueue(file);
  MenuRun run;
  enum class Choice { None, Again, Menu } choice = Choice::None;
  render::InputPump pump;
  render::AppLoop loop(engine, window, renderer);
  run.TakeRunKeys();
  loop.onEvent = [&](const SDL_Event& e) {
    if (DisplayWatch::FullscreenKey(e)) return true;
    if (run.Finished() && !run.ResultsShown()) {
      using Card = render::EndCardKeys::Choice;
      switch (render::EndCardKeys::Read(e, run.AwaitingRevive())) {
        case Card::Revive: run.Answer(true); return true;
        case Card::GiveUp: run.Answer(false); return true;
        case Card::Again: choice = Choice::Again; return true;
        case Card::Leave: choice = Choice::Menu; return true;
        case Card::None: break;
      }
      // A click while the revive question stands is the revive panel's.
    }
    return pump.Handle(e);
  };
  loop.beforeFrame = [&](float dt) {
    display.Apply(window, loop);
    pump.SetWindowSize(window.width(), window.height());
    if (choice != Choice::None) {
      pump.ReleaseAll();
      if (choice == Choice::Again) run.PlayAgain();
      else run.BackToMenu();
      choice = Choice::None;
    }
    pump.Update(dt);
    run.BeforeFrame();
    if (run.TakeEnd()) PrintResult(*run.game());
  };
  loop.drawOverlay = [&](render::Draw2D& d, int w, int h) {
    render::UIRenderer::Draw(d, w, h);
    render::FocusRing::Draw(d, w, h);
    if (run.Finished() && !run.ResultsShown())
      DrawEndCard(d, w, h, *run.game(), run.AwaitingRevive(), "Enter: play again     Esc: menu");
  };
  // The splash is up before the audio device opens, which can take a second
  // or two; the scene made no sound source yet, so every source gets the device.
  loop.Present();
  render::SdlAudioBackend::Install(engine.System<engine::AudioSystem>());
  loop.Run();
  // However the window closed, the services are released as at any quit.
  engine::Application::Quit();
  DownloadMgr::DestroyInstance();
  return 0;
}

int HeadlessFallback(const std::string& song, uint64_t seed, std::optional<LevelDifficulty> difficulty) {
  HeadlessRun::Options options;
  options.song = song;
  options.difficulty = difficulty;
  options.driver = HeadlessRun::Driver::Autoplay;
  options.seed = seed;
  HeadlessRun::Result result = HeadlessRun::Run(options);
  if (!result.ok) {
    std::fprintf(stderr, "tempodash: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%s\n", result.ToJson().c_str());
  return 0;
}

}  // namespace

bool DesktopGame::HasDisplay() {
  // A variable that is set but empty counts as no display, hence the look at its first character.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int DesktopGame::Run(const Options& game) {
  const std::string& song = game.song;
  const uint64_t seed = game.seed;
  const bool autoplay = game.autoplay;
  engine::Engine& engine = *engine::Engine::Instance();
  if (!HasDisplay()) {
    std::fputs("tempodash: no display (DISPLAY is not set); playing the song headless with the autoplay bot\n", stderr);
    return HeadlessFallback(song.empty() ? Boot::FirstBuiltInSong() : song, seed, game.difficulty);
  }
  std::string error;
  render::WindowOptions windowOptions;
  windowOptions.samples = 4;
  windowOptions.width = game.width;
  windowOptions.height = game.height;
  // The player's own window: the size and full screen chosen in the settings.
  windowOptions = DisplayWatch::LaunchOptions(windowOptions, game.sizeGiven);
  DisplayWatch display({windowOptions.width, windowOptions.height});
  auto window = render::Window::Create(windowOptions, &error);
  if (!window) {
    std::fprintf(stderr, "tempodash: cannot open a window (%s); playing the song headless\n", error.c_str());
    return HeadlessFallback(song.empty() ? Boot::FirstBuiltInSong() : song, seed, game.difficulty);
  }
  // Game controllers plugged in now arrive as "added" events, as later ones do.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "tempodash: no game controllers (%s)\n", SDL_GetError());
  // The splash's night sky at once, while the shaders build.
  window->MakeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(LoginPanel::kBackdrop.r, LoginPanel::kBackdrop.g, LoginPanel::kBackdrop.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  window->Swap();
  render::GlRenderer renderer;
  if (!renderer.Init(&error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  renderer.SetBloomStrength(0.8f);
  render::radialBlur::Install(renderer);
  // The player's record holds the volumes, the steering sensitivity and the
  // car: a run in the window plays with the player's own settings.
  PlayerLocalData::InitData();
  engine::Screen::SetSize(window->width(), window->height());
  if (game.showFps) {
    engine::GameObject* counter = engine::GameObject::Create("ShowFPS");
    engine.Scenes().DontDestroyOnLoad(counter);
    counter->AddComponent<ShowFPS>();
  }
  if (game.menu) return RunMenu(engine, *window, renderer, seed, display, game.importFiles);
  // The device goes in before any source is made; without one the game is silent.
  render::SdlAudioBackend::Install(engine.System<engine::AudioSystem>());

  RunSession::Options options;
  options.song = song;
  options.seed = seed;
  options.revive = RunSession::ReviveAnswer::Ask;
  options.difficulty = game.difficulty.value_or(LevelDifficulty::Normal);
  options.autoStart = autoplay;
  if (autoplay) options.driver = RunSession::Driver::Autoplay;
  std::unique_ptr<RunSession> session;
  bool reported = false;
  options.song = song.empty() ? Boot::FirstBuiltInSong() : song;
  auto start = [&]() -> bool {
    session = std::make_unique<RunSession>();
    reported = false;
    // The song's own music; a level without one plays to a silent clock.
    return session->Start(options, RunSession::SongClip(options.song), error);
  };
  if (!start()) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }

  render::InputPump pump;
  render::AppLoop loop(engine, *window, renderer);
  bool restart = false;
  engine::EventSystem::Get().onPauseRequested.Connect([&] {
    if (session && session->game().gameState == State::Play) session->game().ClickPauseBtn();
  });
  engine::EventSystem::Get().onRestartRequested.Connect([&] {
    if (session && !session->Finished()) restart = true;
  });
  loop.onEvent = [&](const SDL_Event& e) {
    if (DisplayWatch::FullscreenKey(e)) return true;
    if (session && session->Finished()) {
      using Card = render::EndCardKeys::Choice;
      switch (render::EndCardKeys::Read(e, session->AwaitingRevive())) {
        case Card::Revive: session->Answer(true); return true;
        case Card::GiveUp: session->Answer(false); return true;
        case Card::Again: restart = true; return true;
        // The song was given at launch: leaving the card leaves the game.
        case Card::Leave: loop.Quit(); return true;
        case Card::None: break;
      }
    }
    return pump.Handle(e);
  };
  loop.beforeFrame = [&](float dt) {
    display.Apply(*window, loop);
    pump.SetWindowSize(window->width(), window->height());
    if (restart) {
      restart = false;
      pump.ReleaseAll();
      if (!start()) {
        std::fprintf(stderr, "tempodash: %s\n", error.c_str());
        loop.Quit();
        return;
      }
    }
    pump.Update(dt);
    session->BeforeFrame();
    if (session->Finished() && !session->AwaitingRevive() && !reported) {
      reported = true;
      PrintResult(session->game());
    }
  };
  loop.drawOverlay = [&](render::Draw2D& d, int w, int h) {
    render::UIRenderer::Draw(d, w, h);
    render::FocusRing::Draw(d, w, h);
    if (session && session->Finished())
      DrawEndCard(d, w, h, session->game(), session->AwaitingRevive(), "Enter or click: play again     Esc: quit");
  };
  loop.Run();
  return 0;
}

int DesktopGame::Screenshot(const std::string& path, double atSeconds, const std::string& song, uint64_t seed,
                            int width, int height) {
  engine::Engine& engine = *engine::Engine::Instance();
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(width, height, 4, &error);
  if (!offscreen) {
    std::fprintf(stderr, "tempodash: cannot render: %s\n", error.c_str());
    return 1;
  }
  engine::Screen::SetSize(width, height);
  offscreen->renderer().SetBloomStrength(0.8f);
  render::radialBlur::Install(offscreen->renderer());
  RunSession session;
  RunSession::Options options;
  options.song = song;
  options.seed = seed;
  options.driver = RunSession::Driver::Autoplay;
  if (!session.Start(options, nullptr, error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  const float dt = 1.0f / 60.0f;
  double t = 0.0;
  // A won run goes on to the moment asked for, so the finish and its
  // fireworks can be shot; a crash stops at once.
  auto over = [&session] { return session.Finished() && session.game().gameState != GameManager::GameState::Win; };
  while (t + dt * 0.5 < atSeconds && !over()) {
    if (!session.Finished()) session.BeforeFrame();
    engine.Frame(dt);
    t += dt;
  }
  render::CapturedFrame frame =
      offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) { render::UIRenderer::Draw(d, w, h); });
  if (!frame.SavePng(path, &error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %dx%d frame of %s at %.2f s\n", path.c_str(), frame.width, frame.height,
              session.song().SongName().c_str(), t);
  return 0;
}

}  // namespace tempodash
