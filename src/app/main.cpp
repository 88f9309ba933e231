// The TempoDash program: reads the command line (CommandLine holds every
// option) and starts what it asks for. `--headless` plays one run of a song
// without a window and prints its outcome as one JSON line, or runs one of the
// record's commands; `--summary` prints what the level holds; everything that
// shows or plays runs in the window program.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/HeadlessRun.h"
#ifndef TEMPODASH_WINDOW_PROGRAM
#include "app/RenderDemo.h"
#endif
#include "app/SongListing.h"
#include "engine/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "level/GameManager.h"
#include "level/LevelSummary.h"

namespace {

#ifdef TEMPODASH_WINDOW_PROGRAM
// Runs the program `name` beside this one with the same arguments.
int SiblingProgram(char** argv, const char* name) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string program = (ec ? std::filesystem::path(argv[0]).parent_path() : self.parent_path()) / name;
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "tempodash: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

// Windows, pictures and sound live in their own program beside this one, so a
// headless run never loads the window, graphics and audio libraries: anything
// that shows or plays hands the same arguments over to it. The import of a
// song (its audio analysis) is a program of its own for the same reason.
int WindowProgram(char** argv) { return SiblingProgram(argv, TEMPODASH_WINDOW_PROGRAM); }
#endif

}  // namespace

int main(int argc, char** argv) {
  tempodash::CommandLine::Launch launch;
  std::string error;
  if (!tempodash::CommandLine::Parse(argc, argv, launch, error)) {
    std::fprintf(stderr, "tempodash: %s\n", error.c_str());
    return 2;
  }
  if (launch.help) {
    std::fputs(tempodash::CommandLine::Help().c_str(), stdout);
    return 0;
  }
#ifdef TEMPODASH_WINDOW_PROGRAM
  if (!launch.renderDemo.empty() || launch.renderDemoWindow) return WindowProgram(argv);
#else
  if (!launch.renderDemo.empty()) return tempodash::RenderDemo::Screenshot(launch.renderDemo, 1280, 720);
  if (launch.renderDemoWindow) return tempodash::RenderDemo::Window();
#endif
#ifdef TEMPODASH_IMPORT_PROGRAM
  if (launch.importSong && launch.headless) return SiblingProgram(argv, TEMPODASH_IMPORT_PROGRAM);
#endif
  launch.window.importFiles = launch.importFiles;

  tempodash::Boot::Configure(launch.dataDir);
  engine::Engine engine;
  if (launch.prefs.requested()) return launch.prefs.Run(std::cout, std::cerr);
  if (launch.listSongs) return tempodash::SongListing::Run(std::cout);
  if (launch.cloud.requested()) return launch.cloud.Run(std::cout, std::cerr);
  // No song and no bot asked for: the window game opens on the main view.
  std::string song = launch.song;
  [[maybe_unused]] const bool menu = song.empty() && launch.run.driver != tempodash::HeadlessRun::Driver::Autoplay;
  if (song.empty()) song = tempodash::Boot::FirstBuiltInSong();
  if (song.empty()) {
    std::fprintf(stderr, "tempodash: no built-in song found in %s\n", tempodash::Boot::ResourcesDir().c_str());
    return 1;
  }

  if (launch.headless) {
    launch.run.song = song;
    tempodash::HeadlessRun::Result result = tempodash::HeadlessRun::Run(launch.run);
    if (!result.ok) {
      std::fprintf(stderr, "tempodash: %s\n", result.error.c_str());
      return 1;
    }
    std::printf("%s\n", result.ToJson().c_str());
    // A one-shot run ends here: with the record closed, the run's thousands of
    // objects go back with the process instead of being taken down one by one.
    std::fflush(stdout);
    engine::PlayerPrefs::Close();
    std::_Exit(0);
  }

#ifdef TEMPODASH_WINDOW_PROGRAM
  if (!launch.screenshot.empty() || !launch.summary) return WindowProgram(argv);
#else
  if (!launch.screenshot.empty())
    return tempodash::DesktopGame::Screenshot(launch.screenshot, launch.screenshotAt, song, launch.run.seed,
                                              launch.window.width, launch.window.height);
  if (!launch.summary) {
    launch.window.song = song;
    launch.window.menu = menu;
    launch.window.seed = launch.run.seed;
    launch.window.autoplay = launch.run.driver == tempodash::HeadlessRun::Driver::Autoplay;
    launch.window.difficulty = launch.run.difficulty;
    return tempodash::DesktopGame::Run(launch.window);
  }
#endif

  auto* host = engine::GameObject::Create("GameManager");
  auto* game = host->AddComponent<tempodash::GameManager>();
  bool notes = game->LoadNoteList(song);
  bool terrain = game->LoadTerrainData(song);
  if (!notes || !terrain) {
    std::fprintf(stderr, "tempodash: the level of \"%s\" could not be read (%s)\n", song.c_str(),
                 !notes ? "note file" : "terrain file");
    return 1;
  }
  auto levelSummary = tempodash::LevelSummary::Of(game->NoteRowCount, game->NoteDataList, game->TerrainDataList);
  std::printf("%s: %s\n", song.c_str(), levelSummary.ToText().c_str());
  return 0;
}
