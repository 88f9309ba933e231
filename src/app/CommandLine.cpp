/*
 * Walks the arguments from left to right, looks each word up in kOptions and lets the row's reader
 * store what it takes in the Launch. A reader moves the index in its Reader past its values, and
 * Parse copies that index back before the next lookup. Checks that involve more than one option
 * wait until the line is read, so options can come in any order. Help goes through the same table
 * once per mode.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "data/LevelRecordKey.h"

namespace tempodash {

namespace {
using Launch = CommandLine::Launch;
using Mode = CommandLine::Mode;
using Option = CommandLine::Option;
using Reader = CommandLine::Reader;

// The result is false in every case, so a reader can end its test with `|| Unfit(...)` and both
// report and fail in one expression.
bool Unfit(const Reader& in, const char* wanted, const char* text, std::string& error) {
  error = std::string(in.name) + " needs " + wanted + ", not \"" + text + "\"";
  return false;
}

// A decimal number from `lo` to `hi`.
bool Decimal(Reader& in, double lo, double hi, const char* wanted, double& out, std::string& error) {
  const char* text = in.Value();
  char* end = nullptr;
  out = std::strtod(text, &end);
  // `end` must have reached the word's end: "0.75" passes, "0.75x" stops at the x and fails. An
  // empty word fails on `*text`, and "nan" fails both comparisons.
  return (*text && !*end && out >= lo && out <= hi) || Unfit(in, wanted, text, error);
}

// A whole number from `lo` to `hi`.
bool Whole(Reader& in, unsigned long long lo, unsigned long long hi, unsigned long long& out, std::string& error) {
  const char* text = in.Value();
  char* end = nullptr;
  out = std::strtoull(text, &end, 10);
  return (*text && !*end && out >= lo && out <= hi) || Unfit(in, "a whole number", text, error);
}

// A flag that sets one field of the launch, and a value kept as it is typed.
template <bool Launch::*Field>
bool Set(Reader&, Launch& l, std::string&) {
  l.*Field = true;
  return true;
}
// The field is a template argument, so each use in the table is a plain function that fits the
// pointer in Option::read.
template <std::string Launch::*Field>
bool Text(Reader& in, Launch& l, std::string&) {
  l.*Field = in.Value();
  return true;
}

bool Seed(Reader& in, Launch& l, std::string& error) {
  unsigned long long seed = 0;
  // The bounds span the whole type, so only the form of the word can fail here.
  if (!Whole(in, 0, ~0ull, seed, error)) return false;
  l.run.seed = seed;
  return true;
}

bool SimFps(Reader& in, Launch& l, std::string& error) {
  unsigned long long fps = 0;
  if (!Whole(in, 1, 1000, fps, error)) return false;
  // The cast loses nothing, as Whole has held the value to 1 to 1000.
  l.run.fps = static_cast<int>(fps);
  return true;
}

bool From(Reader& in, Launch& l, std::string& error) {
  // Decimal writes its result before it checks the range, so a refused number is still left in the
  // launch when this returns false.
  return Decimal(in, 0.0, 3600.0, "seconds into the song", l.run.from, error);
}

bool Rate(Reader& in, Launch& l, std::string& error) {
  double rate = 0.0;
  if (!Decimal(in, 0.5, 1.0, "a rate from 0.5 to 1", rate, error)) return false;
  l.run.rate = static_cast<float>(rate);
  return true;
}

bool At(Reader& in, Launch& l, std::string& error) {
  return Decimal(in, 0.0, 3600.0, "seconds", l.screenshotAt, error);
}

bool Window(Reader& in, Launch& l, std::string& error) {
  const char* text = in.Value();
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "1280x720" fills two fields and passes, "1280x720p" fills
  // three and "1280" only one, so both fail. The limits themselves, 160x120 and 7680x4320, are
  // allowed.
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w < 160 || h < 120 || w > 7680 || h > 4320)
    return Unfit(in, "WIDTHxHEIGHT", text, error);
  l.window.width = w;
  l.window.height = h;
  l.window.sizeGiven = true;
  return true;
}

bool Driver(Reader& in, Launch& l, std::string&) {
  // One reader serves both rows and tells them apart by the typed name. When both are given, the
  // later one wins.
  l.run.driver = std::strcmp(in.name, "--autoplay") == 0 ? HeadlessRun::Driver::Autoplay : HeadlessRun::Driver::Idle;
  return true;
}

bool Prefs(Reader& in, Launch& l, std::string& error) { return l.prefs.Parse(in.argc, in.argv, in.i, error); }
// The command's own parser sets no error text. It needs none: the one case it would refuse,
// "--link" without a word after it, has been stopped in Parse.
bool Cloud(Reader& in, Launch& l, std::string&) { return l.cloud.Parse(in.argc, in.argv, in.i); }

const Option kOptions[] = {
    {"--window", "WxH", Mode::Window,
     "the window's size in pixels (default 1280x720, or the size chosen in the settings)", Window},
    {"--fps", nullptr, Mode::Window, "show the frame counter, which caps the game at 30 frames a second",
     [](Reader&, Launch& l, std::string&) {
       // Reached when "--fps" is the last word or the next one does not start with a digit; "--fps
       // 30" goes to the SimFps row instead.
       l.window.showFps = true;
       return true;
     }},

    {"--song", "NAME", Mode::Run, "the song to play (default: the first built-in song)", Text<&Launch::song>},
    {"--autoplay", nullptr, Mode::Run, "a bot steers through drag events (in the window: watch the bot play)", Driver},
    {"--seed", "N", Mode::Run, "the random seed (default 1); it picks the theme", Seed},

    {"--headless", nullptr, Mode::Headless, "one run without a window; prints its outcome as one JSON line",
     Set<&Launch::headless>},
    {"--idle", nullptr, Mode::Headless, "(the default) never steer after the first drag", Driver},
    {"--revive", nullptr, Mode::Headless, "answer every crash with a revive",
     [](Reader&, Launch& l, std::string&) {
       l.run.revive = true;
       return true;
     }},
    {"--sim-fps", "N", Mode::Headless, "frames a second of the run's fixed clock (default 60)", SimFps},
    {"--fps", "N", Mode::Headless, "the old name of --sim-fps", SimFps},
    {"--from", "SECONDS", Mode::Headless, "practice: start a second before this song time", From},
    {"--rate", "R", Mode::Headless, "practice: play at this rate (0.5 to 1, default 1)", Rate},

    {"--screenshot", "PATH", Mode::Screenshot, "one frame of an autoplay run as a PNG (with --song, --seed, --window)",
     Text<&Launch::screenshot>},
    {"--at", "SECONDS", Mode::Screenshot, "the song time of that frame", At},

    {"--summary", nullptr, Mode::Summary, "print what the song's level holds (with --song)", Set<&Launch::summary>},

    {"--render-demo", "PATH", Mode::RenderDemo, "render the demo scene offscreen to a 1280x720 PNG",
     Text<&Launch::renderDemo>},
    {"--render-demo-window", nullptr, Mode::RenderDemo, "open a window that drives along the demo road",
     Set<&Launch::renderDemoWindow>},

    {"--prefs", "list|get KEY", Mode::Command,
     "run the record's launch step, then print the store as JSON (list) or one stored value (get)", Prefs},
    {"--list-songs", nullptr, Mode::Command, "print the song catalogue as one JSON array", Set<&Launch::listSongs>},
    {"--cloud-sync", nullptr, Mode::Command,
     "sign in to the user server ($TEMPODASH_USER_URL), sync, print the account and progress as JSON", Cloud},
    {"--link", "CODE", Mode::Command, "(with --cloud-sync) sign in to the account of CODE", Cloud},
    {"--import", "FILE...", Mode::Command,
     "add your own MP3/WAV/OGG/FLAC song to the song list (headless: one file, its record printed as JSON; in the "
     "window: each file in turn while the game runs)",
     [](Reader& in, Launch& l, std::string&) {
       l.importSong = true;
       // The first file is taken whatever it looks like, the others up to a word that starts with
       // "--". For "--import a.mp3 b.ogg --headless" two files are stored and the index rests on
       // b.ogg, so Parse goes on with --headless.
       l.importFiles.push_back(in.Value());
       while (in.i + 1 < in.argc && std::strncmp(in.argv[in.i + 1], "--", 2) != 0) l.importFiles.push_back(in.Value());
       return true;
     }},
    {"--difficulty", "easy|normal|hard", Mode::Run,
     "the song's level to play (default normal); with --import, the rules the new level is made by",
     Text<&Launch::difficulty>},

    {"--data-dir", "DIR", Mode::Any, "the player's data folder (default: $TEMPODASH_DATA_DIR or the XDG data folder)",
     Text<&Launch::dataDir>},
    {"--help", nullptr, Mode::Any, "print this list", Set<&Launch::help>},
    {"-h", nullptr, Mode::Any, "the same as --help", Set<&Launch::help>},
};

// The heading of each mode in the help, in the order of Mode.
constexpr const char* kHeadings[] = {
    "The game in a window, from the main view (with --song or --autoplay: straight into that song's run):",
    "A run, in the window or headless:",
    "Without a window (with --headless):",
    "A picture:",
    "The level:",
    "The renderer's demo road:",
    "Commands on the player's record and songs (with --headless):",
    "Everywhere:",
};
// Help indexes the headings by mode, so a mode added before Any without its heading stops the
// build. Only the count is checked; the order must be kept by hand.
static_assert(std::size(kHeadings) == static_cast<size_t>(Mode::Any) + 1);

// The row for `name`, the number row when the next word starts with a digit.
const Option* Find(const char* name, const char* next) {
  const Option* found = nullptr;
  const bool number = next && std::isdigit(static_cast<unsigned char>(next[0]));
  for (const Option& option : kOptions) {
    if (std::strcmp(option.name, name) != 0) continue;
    // The first match stands until a row of the better kind turns up. "--fps 30" finds the flag
    // row, then swaps it for the row with a value. A name with a single row is returned whatever
    // follows, so "--seed abc" reaches its reader, which words the error.
    if (!found || (number && option.value && !found->value) || (!number && !option.value && found->value))
      found = &option;
  }
  return found;
}
}  // namespace

std::span<const CommandLine::Option> CommandLine::Options() { return kOptions; }

bool CommandLine::Parse(int argc, char** argv, Launch& launch, std::string& error) {
  // --help ends the loop, so words after it are not checked, but an unfit word before it still
  // fails the line.
  for (int i = 1; i < argc && !launch.help; ++i) {
    const Option* option = Find(argv[i], i + 1 < argc ? argv[i + 1] : nullptr);
    if (!option) {
      error = std::string("unknown option \"") + argv[i] + "\" (tempodash --help lists them)";
      return false;
    }
    // Reader::Value steps forward without a bounds check; this test is what guarantees a reader
    // its first value.
    if (option->value && i + 1 >= argc) {
      error = std::string(option->name) + " needs " + option->value;
      return false;
    }
    Reader in{argc, argv, i, argv[i]};
    if (!option->read(in, launch, error)) return false;
    i = in.i;
  }
  // The import reads its own --difficulty; a run plays that level of its song.
  if (!launch.help && !launch.importSong && !launch.difficulty.empty()) {
    // An unknown word leaves the field empty, which is how the next test spots it. Without
    // --difficulty the field is not touched.
    launch.run.difficulty = LevelRecordKey::Parse(launch.difficulty);
    if (!launch.run.difficulty) {
      error = "--difficulty needs easy, normal or hard, not \"" + launch.difficulty + "\"";
      return false;
    }
  }
  // In the window several files are fine, as they are queued one after another.
  if (launch.headless && launch.importFiles.size() > 1) {
    error = "--headless --import takes one file";
    return false;
  }
  if (launch.help || launch.headless) return true;
  // The record's commands need no window, and the window program has none of them.
  const char* command = launch.listSongs           ? "--list-songs"
                        : launch.prefs.requested() ? "--prefs"
                        : launch.cloud.requested() ? "--cloud-sync"
                                                   : nullptr;
  // With several commands on the line, the message names the first in the order tested above.
  // --import is not among them because the window takes it too.
  if (command) {
    error = std::string(command) + " runs with --headless only";
    return false;
  }
  return true;
}

std::string CommandLine::Help() {
  std::string text = "usage: tempodash [OPTION]...\n";
  for (int mode = 0; mode <= static_cast<int>(Mode::Any); ++mode) {
    text += '\n';
    text += kHeadings[mode];
    text += '\n';
    for (const Option& option : kOptions) {
      // Rows of a mode need not stand together in the table: --difficulty comes after --import
      // there but is printed with the Run options.
      if (static_cast<int>(option.mode) != mode) continue;
      std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
      // Help texts line up at column 26, and a longer left side still gets two spaces. "  --seed
      // N" is 10 characters and is padded to 26; "  --difficulty easy|normal|hard" is 31 and
      // becomes 33.
      left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
      text += left + option.help + '\n';
    }
  }
  return text;
}

}  // namespace tempodash
