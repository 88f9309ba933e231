/*
 * Reads the command line, opens the store, loads the level limits, binds one or two HTTP listeners
 * and serves each on its own thread until a signal sets a flag. The store and limits come first
 * because the user server is given them, and the ports are bound before the listening line is
 * printed so that it shows the real numbers. Run returns 2 for a bad command line, 1 when the
 * store or a port cannot be opened, and 0 after --help or a signalled stop.
 */
#include "server/ServerMain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/LevelLimits.h"
#include "server/PgBackend.h"
#include "server/SqliteBackend.h"
#include "server/StaticServer.h"
#include "server/UserServer.h"
#include "server/UserStore.h"

namespace tempodash::server {

namespace {

// The defaults are written here by hand while Run holds the values, so change both together.
constexpr const char* kUsage =
    "usage: tempodash-server [--data-dir DIR] [--db URL] [--host ADDR] [--port-user Q]\n"
    "                        [--content DIR] [--port-content P] [--rate N] [--pool N] [--threads N]\n"
    "  --data-dir DIR     the server's data folder; the SQLite store is DIR/users.db (default: ./server-data)\n"
    "  --db URL           postgresql://... : keep everything in that PostgreSQL database instead\n"
    "  --host ADDR        the address to listen on (default 127.0.0.1)\n"
    "  --port-user Q      the user server's port (default 8766; 0: any free port)\n"
    "  --content DIR      the content tree (pack-server's output): its levels bound the world scores,\n"
    "                     and with --port-content it is served as the content server\n"
    "  --port-content P   serve DIR on this port (default 8765 when --content is given; -1: do not serve)\n"
    "  --rate N           requests per second per client address (default 20; 0: no limit)\n"
    "  --pool N           database connections (default 1 on SQLite, whose writers take turns, 16 on PostgreSQL)\n"
    "  --threads N        connections served at once (default 96)\n"
    "The chosen ports are printed as one line: listening user=Q content=P\n";

// The handler only sets this flag, as little else is allowed inside a signal handler; the loop at
// the end of Run polls it.
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

bool Number(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  // The whole text must be used up: "80x" fails at the x, and an empty text fails the first test.
  // A number too big for long is clamped to its limit, which lies outside the ranges Run asks for.
  return *text && !*end && out >= lo && out <= hi;
}

}  // namespace

int ServerMain::Run(int argc, char** argv) {
  std::string dataDir = "server-data", db, host = "127.0.0.1", content;
  long userPort = 8766, contentPort = 8765, rate = 20, pool = 0, threads = 96;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Starts as "a value follows" and is reused by the number options for "the value is in range".
    // An option at the end of the line with no value therefore falls to the last branch, so value
    // is never null in the message after the chain.
    bool ok = value != nullptr;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--data-dir" && ok) {
      dataDir = value;
    } else if (arg == "--db" && ok) {
      db = value;
    } else if (arg == "--host" && ok) {
      host = value;
    } else if (arg == "--content" && ok) {
      content = value;
    } else if (arg == "--port-user" && ok) {
      ok = Number(value, 0, 65535, userPort);
    } else if (arg == "--port-content" && ok) {
      ok = Number(value, -1, 65535, contentPort);
    } else if (arg == "--rate" && ok) {
      ok = Number(value, 0, 1000000, rate);
    } else if (arg == "--pool" && ok) {
      ok = Number(value, 1, 1024, pool);
    } else if (arg == "--threads" && ok) {
      ok = Number(value, 1, 4096, threads);
    } else {
      std::fprintf(stderr, "tempodash-server: unknown or incomplete argument \"%s\"\n%s", arg.c_str(), kUsage);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "tempodash-server: %s needs a number in range, not \"%s\"\n", arg.c_str(), value);
      return 2;
    }
    // Steps over the value; the loop itself steps over the option.
    ++i;
  }

  // rfind from position 0 can match only at the start, so this tests the prefix.
  const bool postgres = db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
  if (!db.empty() && !postgres) {
    std::fputs("tempodash-server: --db takes a postgresql:// URL\n", stderr);
    return 2;
  }
  std::unique_ptr<UserStore> store;
  try {
    if (postgres) {
      // A pool of 0 means the option was not given, since --pool takes 1 and up; the default of
      // the chosen store then applies.
      store = std::make_unique<UserStore>([db] { return std::make_unique<PgBackend>(db); },
                                          static_cast<int>(pool ? pool : 16));
    } else {
      std::error_code ec;
      // The form with an error code is used because a filesystem exception would not be caught by
      // the SqlError handler below.
      std::filesystem::create_directories(dataDir, ec);
      std::string path = (std::filesystem::path(dataDir) / "users.db").string();
      store = std::make_unique<UserStore>([path] { return std::make_unique<SqliteBackend>(path); },
                                          static_cast<int>(pool ? pool : 1));
    }
  } catch (const SqlError& e) {
    // The URL may hold a password: only the database's own message is shown.
    std::fprintf(stderr, "tempodash-server: the store cannot be opened: %s\n", e.what());
    return 1;
  }

  LevelLimits limits;
  if (!content.empty()) {
    std::string error;
    int levels = limits.Load(content, error);
    // A failed load is reported but does not stop the server.
    if (!error.empty()) std::fprintf(stderr, "tempodash-server: levels of %s: %s\n", content.c_str(), error.c_str());
    std::fprintf(stderr, "tempodash-server: %d level(s) bound the world scores\n", levels);
  }

  UserServer::Options options;
  options.ratePerSecond = static_cast<double>(rate);
  // The burst is five seconds' worth of requests: a rate of 20 allows 100 at once.
  options.rateBurst = rate > 0 ? static_cast<double>(rate) * 5 : 0;
  options.threads = static_cast<int>(threads);
  UserServer users(*store, limits, options);
  int boundUser = users.Bind(host, static_cast<int>(userPort));
  if (boundUser < 0) {
    std::fprintf(stderr, "tempodash-server: cannot listen on %s:%ld\n", host.c_str(), userPort);
    return 1;
  }
  std::unique_ptr<StaticServer> files;
  int boundContent = -1;
  if (!content.empty() && contentPort >= 0) {
    files = std::make_unique<StaticServer>(content);
    boundContent = files->Bind(host, static_cast<int>(contentPort));
    if (boundContent < 0) {
      std::fprintf(stderr, "tempodash-server: cannot listen on %s:%ld\n", host.c_str(), contentPort);
      return 1;
    }
  }

  // Set before the listening line is printed, so a parent process that signals after reading it
  // gets an orderly stop.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::thread userThread([&] { users.Listen(); });
  std::thread contentThread;
  if (files) contentThread = std::thread([&] { files->Listen(); });
  std::printf("listening user=%d content=%d\n", boundUser, boundContent);
  // Output to a pipe is buffered, and without the flush a waiting parent would not see the line.
  std::fflush(stdout);
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Stop makes the blocking Listen calls return, so it comes before the joins. Both threads must
  // be joined before Run returns: they use its locals by reference, and destroying a joinable
  // std::thread ends the process.
  users.Stop();
  if (files) files->Stop();
  userThread.join();
  if (contentThread.joinable()) contentThread.join();
  return 0;
}

}  // namespace tempodash::server
