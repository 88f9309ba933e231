// The TempoDash program. `--headless` plays one run of a song without a window
// and prints its outcome as one JSON line (or, with --list-songs, the song
// catalogue); without it, it prints what the level holds.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/CloudSyncCommand.h"
#include "app/DesktopGame.h"
#include "app/HeadlessRun.h"
#include "app/PrefsCommand.h"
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

void Usage() {
  std::puts(
      "usage: tempodash --headless [--song NAME] [--autoplay | --idle] [--revive] [--seed N] [--fps N] [--data-dir DIR]\n"
      "                           [--from SECONDS] [--rate R]   practice: start at a song time, play at a rate\n"
      "       tempodash [--window WxH] [--fps] [--data-dir DIR]   the game in a window, from the main view\n"
      "       tempodash [--song NAME] [--autoplay] [--window WxH] [--fps] [--seed N] [--data-dir DIR]   play the song in a window\n"
      "       tempodash --summary [--song NAME]   print what the song's level holds\n"
      "       tempodash --screenshot PATH --at SECONDS [--song NAME] [--seed N] [--window WxH]   one frame of an autoplay run as a PNG\n"
      "       tempodash --render-demo PATH   render the demo scene offscreen to a 1280x720 PNG\n"
      "       tempodash --render-demo-window open a window that drives along the demo road\n"
      "  --song NAME     the song to play (default: the first built-in song)\n"
      "  --autoplay      a bot steers through drag events (in the window: watch the bot play);\n"
      "                  --idle (default, headless) never steers after the first drag\n"
      "  --revive        answer every crash with a revive\n"
      "  --window WxH    the window's size in pixels (default 1280x720)\n"
      "  --seed N        the random seed (default 1); --fps N frames per second (default 60)\n"
      "  --fps           (in the window) show the frame counter, which caps the game at 30 frames a second\n"
      "  --data-dir DIR  the player's data folder (default: $TEMPODASH_DATA_DIR or the XDG data folder)");
  std::puts(tempodash::PrefsCommand::kUsage);
  std::puts(tempodash::SongListing::kUsage);
  std::puts(tempodash::CloudSyncCommand::kUsage);
  std::puts(
      "  --headless --import FILE [--difficulty easy|normal|hard]   add your own MP3/WAV/OGG/FLAC song\n"
      "                                          to the song list, print its record as JSON\n"
      "  --import FILE...                        (in the window) import your own songs while the game runs");
}

}  // namespace

int main(int argc, char** argv) {
  std::string song;
  std::string dataDir;
  bool headless = false;
  bool summary = false;
  bool listSongs = false;
  std::string screenshot;
  double screenshotAt = 0.0;
  tempodash::HeadlessRun::Options run;
  tempodash::PrefsCommand prefs;
  tempodash::CloudSyncCommand cloud;
  std::vector<std::string> importFiles;
  tempodash::DesktopGame::Options window;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string error;
#ifdef TEMPODASH_WINDOW_PROGRAM
    if (arg == "--render-demo" || arg == "--render-demo-window") return WindowProgram(argv);
#else
    if (arg == "--render-demo" && i + 1 < argc) return tempodash::RenderDemo::Screenshot(argv[i + 1], 1280, 720);
    if (arg == "--render-demo-window") return tempodash::RenderDemo::Window();
#endif
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--summary") {
      summary = true;
    } else if (arg == "--list-songs") {
      listSongs = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--at" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      screenshotAt = std::strtod(text, &end);
      if (!*text || *end || !(screenshotAt >= 0.0) || screenshotAt > 3600.0) {
        std::fprintf(stderr, "tempodash: --at needs seconds, not \"%s\"\n", text);
        return 2;
      }
    } else if (arg == "--autoplay" || arg == "--idle") {
      run.driver = arg == "--autoplay" ? tempodash::HeadlessRun::Driver::Autoplay : tempodash::HeadlessRun::Driver::Idle;
    } else if ((arg == "--from" || arg == "--rate") && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      const double value = std::strtod(text, &end);
      const bool fits = arg == "--from" ? value >= 0.0 && value <= 3600.0 : value >= 0.5 && value <= 1.0;
      if (!*text || *end || !fits) {
        std::fprintf(stderr, "tempodash: %s needs %s, not \"%s\"\n", arg.c_str(),
                     arg == "--from" ? "seconds into the song" : "a rate from 0.5 to 1", text);
        return 2;
      }
      if (arg == "--from")
        run.from = value;
      else
        run.rate = static_cast<float>(value);
    } else if (arg == "--revive") {
      run.revive = true;
    } else if (arg == "--fps" && (i + 1 >= argc || !std::isdigit(static_cast<unsigned char>(argv[i + 1][0])))) {
      window.showFps = true;
    } else if ((arg == "--seed" || arg == "--fps") && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      unsigned long long value = std::strtoull(text, &end, 10);
      if (!*text || *end || (arg == "--fps" && (value < 1 || value > 1000))) {
        std::fprintf(stderr, "tempodash: %s needs a whole number, not \"%s\"\n", arg.c_str(), text);
        return 2;
      }
      if (arg == "--seed")
        run.seed = value;
      else
        run.fps = static_cast<int>(value);
    } else if (arg == "--window" && i + 1 < argc) {
      const char* text = argv[++i];
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w < 160 || h < 120 || w > 7680 || h > 4320) {
        std::fprintf(stderr, "tempodash: --window needs WIDTHxHEIGHT, not \"%s\"\n", text);
        return 2;
      }
      window.width = w;
      window.height = h;
      window.sizeGiven = true;
    } else if (arg == "--prefs") {
      if (!prefs.Parse(argc, argv, i, error)) {
        std::fprintf(stderr, "tempodash: %s\n", error.c_str());
        return 2;
      }
    } else if (cloud.Parse(argc, argv, i)) {
    } else if (arg == "--import" && i + 1 < argc) {
      // One file or more: the window imports each in turn.
      importFiles.push_back(argv[++i]);
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) importFiles.push_back(argv[++i]);
    } else if (arg == "--difficulty" && i + 1 < argc) {
      ++i;
    } else if ((arg == "--song" || arg == "--data-dir") && i + 1 < argc) {
      (arg == "--song" ? song : dataDir) = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "tempodash: unknown argument \"%s\"\n", arg.c_str());
      Usage();
      return 2;
    }
  }

  if ((prefs.requested() || listSongs) && !headless) {
    std::fprintf(stderr, "tempodash: %s runs with --headless only\n", listSongs ? "--list-songs" : "--prefs");
    return 2;
  }
  if (cloud.requested() && !headless) {
    std::fputs("tempodash: --cloud-sync runs with --headless only\n", stderr);
    return 2;
  }
  if (importFiles.size() > 1 && headless) {
    std::fputs("tempodash: --headless --import takes one file\n", stderr);
    return 2;
  }
#ifdef TEMPODASH_IMPORT_PROGRAM
  if (!importFiles.empty() && headless) return SiblingProgram(argv, TEMPODASH_IMPORT_PROGRAM);
#endif
  window.importFiles = importFiles;

  tempodash::Boot::Configure(dataDir);
  engine::Engine engine;
  if (prefs.requested()) return prefs.Run(std::cout, std::cerr);
  if (listSongs) return tempodash::SongListing::Run(std::cout);
  if (cloud.requested()) return cloud.Run(std::cout, std::cerr);
  // No song and no bot asked for: the window game opens on the main view.
  [[maybe_unused]] const bool menu = song.empty() && run.driver != tempodash::HeadlessRun::Driver::Autoplay;
  if (song.empty()) song = tempodash::Boot::FirstBuiltInSong();
  if (song.empty()) {
    std::fprintf(stderr, "tempodash: no built-in song found in %s\n", tempodash::Boot::ResourcesDir().c_str());
    return 1;
  }

  if (headless) {
    run.song = song;
    tempodash::HeadlessRun::Result result = tempodash::HeadlessRun::Run(run);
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
  if (!screenshot.empty() || !summary) return WindowProgram(argv);
#else
  if (!screenshot.empty()) return tempodash::DesktopGame::Screenshot(screenshot, screenshotAt, song, run.seed, window.width,
                                                                    window.height);
  if (!summary) {
    window.song = song;
    window.menu = menu;
    window.seed = run.seed;
    window.autoplay = run.driver == tempodash::HeadlessRun::Driver::Autoplay;
    return tempodash::DesktopGame::Run(window);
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
