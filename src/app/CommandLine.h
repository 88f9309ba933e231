#pragma once
// The program's command line: one table of every option (its name, the value
// it takes, the part of the program it belongs to and its help line), read
// into one Launch record that main() acts on. `--help` is printed from the
// same table. Reading starts no engine and opens no file, so a line can be
// checked on its own; the window program reads the same line again when a
// headless launch hands it over. A new option is one row of the table and,
// when it keeps something, one field of Launch.
#include <span>
#include <string>
#include <vector>

#include "app/CloudSyncCommand.h"
#include "app/DesktopGame.h"
#include "app/HeadlessRun.h"
#include "app/PrefsCommand.h"

namespace tempodash {

class CommandLine {
 public:
  // The part of the program an option belongs to; --help lists them in this order.
  enum class Mode { Window, Run, Headless, Screenshot, Summary, RenderDemo, Command, Any };

  // What one launch asks for.
  struct Launch {
    bool help = false;
    bool headless = false;
    bool summary = false;
    bool listSongs = false;
    bool importSong = false;  // headless, the import program reads its own options
    std::vector<std::string> importFiles;  // in the window, imported in turn once the game is up
    std::string song;  // empty: the first built-in song
    std::string dataDir;
    std::string difficulty;  // as typed; a run's is read into `run.difficulty`
    std::string screenshot;  // a PNG of one frame, `screenshotAt` seconds into an autoplay run
    double screenshotAt = 0.0;
    std::string renderDemo;  // a PNG of the renderer's demo road
    bool renderDemoWindow = false;
    HeadlessRun::Options run;  // also the window's seed and bot
    DesktopGame::Options window;
    PrefsCommand prefs;
    CloudSyncCommand cloud;
  };

  // An option's word and those after it, as its reader sees them.
  struct Reader {
    int argc;
    char** argv;
    int i;  // argv[i] is the option's own word; a reader advances past what it takes
    const char* name;  // the option as it was typed
    const char* Value() { return argv[++i]; }
  };

  struct Option {
    const char* name;
    const char* value;  // the value's name in the help ("N"); nullptr for a flag
    Mode mode;
    const char* help;
    // Takes the option's value into `launch`; false with `error` set when it does not fit.
    bool (*read)(Reader& in, Launch& launch, std::string& error);
  };

  // Every option. A name may have two rows, a flag and one taking a number:
  // the number row is read when the next word starts with a digit.
  static std::span<const Option> Options();

  // Reads argv[1..] into `launch`. False with `error` set (without the
  // program's name) on an unknown option, a missing or unfit value, or a
  // command asked for without --headless. --help ends the line.
  static bool Parse(int argc, char** argv, Launch& launch, std::string& error);

  // The usage text, one line per option, grouped by mode.
  static std::string Help();
};

}  // namespace tempodash
