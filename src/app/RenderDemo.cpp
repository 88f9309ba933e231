/*
 * Shows the renderer, the sound and the UI shell together without a run: a car on a demo road, a
 * sample HUD and the terms panel. Screenshot renders a single still frame offscreen and saves it
 * as a PNG, while Window drives the car along the road in a loop until the player quits. Both
 * create the engine first, then the renderer, the scene and the panel, and both draw the HUD
 * before the UI so that the panel lies on top.
 */
#include "app/RenderDemo.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameComposition.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"
#include "engine/util/Log.h"
#include "render/AppLoop.h"
#include "render/DemoScene.h"
#include "render/InputPump.h"
#include "render/OffscreenRenderer.h"
#include "render/UIRenderer.h"
#include "render/audio/SdlAudioBackend.h"
#include "startup/ProtocolPanel.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace tempodash {

namespace {
// A sample heads-up display, so that the 2D layer shows in the demo frames.
void DrawHud(render::Draw2D& d, int width, int height, int score, float progress) {
  // Positions and sizes are written for a frame 720 high. At 1080 the scale is 1.5, so the 300 by
  // 64 box becomes 450 by 96.
  const float scale = static_cast<float>(height) / 720.0f;
  d.FillRect({24 * scale, 20 * scale, 300 * scale, 64 * scale}, {0.06f, 0.05f, 0.12f, 0.55f});
  d.Text("SCORE", {40 * scale, 26 * scale}, static_cast<int>(16 * scale), {0.75f, 0.72f, 0.9f, 1.0f});
  d.Text(std::to_string(score), {40 * scale, 44 * scale}, static_cast<int>(30 * scale), {1.0f, 0.84f, 0.0f, 1.0f},
         render::FontFace::Bold);
  // Starting 200 units left of the middle centres the 400 wide bar: at 1280 by 720 it runs from
  // 440 to 840.
  render::Rect bar{static_cast<float>(width) / 2 - 200 * scale, 28 * scale, 400 * scale, 10 * scale};
  d.FillRect(bar, {1, 1, 1, 0.18f});
  d.FilledImage(bar, nullptr, {0.18f, 0.9f, 0.79f, 1.0f}, {render::Fill::Method::Horizontal, progress, false});
}

// The game's UI shell with the terms panel open over the road. Accepting
// closes it; declining quits (the panel's own behaviour).
void ShowTerms(bool animate) {
  // The result is dropped; the call is there so that the event system exists before a panel opens.
  // The templates must likewise be registered before ShowPanel.
  engine::EventSystem::Get();
  GameComposition::RegisterGame();
  AudioManager::Instance();
  if (auto* terms = UIManager::Instance()->ShowPanel<ProtocolPanel>(UIType::PROTOCOl, animate))
    terms->storeAcceptance = [](int) { engine::Log::Info("demo: the terms were accepted"); };
}

// Eight bars of a soft arpeggio as a WAV file: music for the demo when the
// build has no song of its own.
std::filesystem::path WriteDemoMusic() {
  const int rate = 44100, seconds = 8;
  const double notes[] = {220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 246.94, 329.63};
  // Left and right samples alternate, hence the doubled size: 44100 * 8 * 2 = 705600 values.
  std::vector<int16_t> pcm(static_cast<size_t>(rate * seconds) * 2);
  for (size_t i = 0; i < pcm.size() / 2; ++i) {
    double t = static_cast<double>(i) / rate;
    // Four notes a second, so the figure repeats every two seconds. At t = 1.3 the step is 5,
    // which plays 277.18 Hz.
    int step = static_cast<int>(t * 4) % 8;
    double local = std::fmod(t, 0.25);
    // Each note starts at full strength and fades to about a tenth by its end, as exp(-0.25 * 9)
    // is roughly 0.105.
    double envelope = std::exp(-local * 9.0);
    double s = std::sin(2 * M_PI * notes[step] * t) * envelope + 0.3 * std::sin(2 * M_PI * 110.0 * t);
    // Note and bass together reach at most 1.3, so the peak is 6760 and stays well inside 16 bits.
    auto v = static_cast<int16_t>(s * 5200);
    pcm[2 * i] = pcm[2 * i + 1] = v;
  }
  std::filesystem::path path = std::filesystem::temp_directory_path() / "tempodash-demo-music.wav";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
  // 1411200 of samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes long: PCM, two channels, the sample rate, bytes per second, 4
  // bytes per stereo frame and 16 bits per sample. These must agree with how `pcm` was filled.
  u32(16);
  u16(1);
  u16(2);
  u32(rate);
  u32(rate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  return path;
}

std::shared_ptr<engine::AudioClip> DemoMusic() {
  if (auto clip = engine::AudioClip::Load("Sounds/mainBGM")) return clip;
  return engine::AudioClip::FromFile(WriteDemoMusic(), "demo");
}
}  // namespace

int RenderDemo::Screenshot(const std::string& path, int width, int height) {
  engine::Engine engine;
  std::string error;
  auto offscreen = render::OffscreenRenderer::Create(width, height, 4, &error);
  if (!offscreen) {
    std::fprintf(stderr, "tempodash: cannot render: %s\n", error.c_str());
    return 1;
  }
  engine::Screen::SetSize(width, height);
  offscreen->renderer().SetBloomStrength(0.8f);
  render::DemoScene scene = render::DemoScene::Build();
  ShowTerms(false);
  // One step of zero length lets the engine process the new panel without moving time, which is
  // why the panel was opened without its animation.
  engine.Frame(0.0f);
  render::CapturedFrame frame = offscreen->Capture(nullptr, [](render::Draw2D& d, int w, int h) {
    DrawHud(d, w, h, 12450, 0.35f);
    render::UIRenderer::Draw(d, w, h);
  });
  if (!frame.SavePng(path, &error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %dx%d frame (%s)\n", path.c_str(), frame.width, frame.height,
              offscreen->window().Describe().c_str());
  return 0;
}

int RenderDemo::Window() {
  engine::Engine engine;
  std::string error;
  render::WindowOptions options;
  options.samples = 4;
  // The window comes before the renderer because OpenGL calls need the context it brings.
  auto window = render::Window::Create(options, &error);
  if (!window) {
    std::fprintf(stderr, "tempodash: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  render::GlRenderer renderer;
  if (!renderer.Init(&error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 1;
  }
  // The device goes in before any source is made; without one the demo is silent.
  const bool sound = render::SdlAudioBackend::Install(engine.System<engine::AudioSystem>());
  renderer.SetBloomStrength(0.8f);
  render::DemoScene scene = render::DemoScene::Build();
  engine::Screen::SetSize(window->width(), window->height());
  ShowTerms(true);

  engine::AudioSource* music = nullptr;
  if (sound) {
    music = engine::GameObject::Create("DemoMusic")->AddComponent<engine::AudioSource>();
    music->SetClip(DemoMusic());
    music->SetLoop(true);
    music->SetVolume(0.6f);
    music->Play();
  }
  // P pauses the drive and the music, as the run's pause will.
  bool paused = false;
  engine::EventSystem::Get().onPauseRequested.Connect([&] {
    paused = !paused;
    // Without a sound device `music` stays null, and P then stops only the car.
    if (music) paused ? music->Pause() : music->UnPause();
  });

  render::AppLoop loop(engine, *window, renderer);
  render::InputPump pump;
  loop.onEvent = [&](const SDL_Event& e) { return pump.Handle(e); };
  float distance = 6.0f, length = scene.road->Length();
  loop.beforeFrame = [&](float dt) {
    // A quit asked for inside the game, such as by declining the terms, reaches the loop here.
    if (engine::Application::quitRequested()) loop.Quit();
    int w = 0, h = 0;
    // Read again each frame so that the pump knows the size after a resize. SDL reports mouse
    // positions in these window units, which can differ from pixels on a dense display.
    SDL_GetWindowSize(window->handle(), &w, &h);
    pump.SetWindowSize(w, h);
    pump.Update(dt);
    if (!paused) distance += dt * 14.0f;
    // Jumps back to the start 30 units before the road ends: on a road of 500 the car returns to 6
    // once it passes 470, and the sample score drops to 60.
    if (distance > length - 30.0f) distance = 6.0f;
    scene.PlaceCar(distance);
  };
  loop.drawOverlay = [&](render::Draw2D& d, int w, int h) {
    DrawHud(d, w, h, static_cast<int>(distance * 10), distance / length);
    render::UIRenderer::Draw(d, w, h);
  };
  loop.Run();
  return 0;
}

}  // namespace tempodash
