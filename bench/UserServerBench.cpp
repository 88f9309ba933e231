// The user server under load: N simulated players (sign-in, fetch of the
// save, upload, a score, the world board: five requests each) over 64
// keep-alive connections against one tempodash-server process, on SQLite and
// on a private PostgreSQL cluster. Reports requests per second, p50 and p99
// latency, errors and the server process's CPU time per request (the
// database's own processes not counted). BENCH_VERBOSE=1 prints each failed
// request.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "core/JsonText.h"
#include "data/SaveData.h"
#include "tests/server/PgCluster.h"
#include "tests/server/ServerProcess.h"

namespace {

using tempodash::Json;
using tempodash::JsonText;

// The split is uneven: 2000 over 64 leaves 16, so connections 0 to 15 play 32 players and the
// others 31.
constexpr int kConnections = 64;
constexpr int kPlayers = 2000;
constexpr int kLevel = 1001;

// utime + stime of a process, in seconds.
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The process name sits in parentheses and may itself hold spaces or brackets, so counting
  // starts after the last ')'. The +2 lands on the state, field 3; skipping 11 fields leaves utime
  // and stime, fields 14 and 15.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  // Both are in clock ticks: at 100 ticks a second, 250 ticks give 2.5 s.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The content tree the servers read their level bounds from, packed once and
// removed when the program ends.
struct PackedFolder {
  std::string dir;
  ~PackedFolder() {
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

std::string PackedTree() {
  // Static, so the three benchmarks share one packed tree and its destructor runs at program exit.
  static PackedFolder folder;
  if (!folder.dir.empty()) return folder.dir + "/site";
  char templ[] = "/tmp/tempodash-bench-tree-XXXXXX";
  if (!mkdtemp(templ)) return "";
  folder.dir = templ;
  std::string command = std::string(TEMPODASH_CONTENT_TOOL) + " pack-server " + templ + "/site >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return "";
  return folder.dir + "/site";
}

// Drive hands the latencies over sorted ascending, which Report's percentiles rely on. The CPU
// time is summed over all the servers.
struct Load {
  std::vector<double> latencies;  // ms
  int errors = 0;
  double seconds = 0;
  double serverCpu = 0;
};

// Connection c talks to server c % ports.size(), as a round-robin balancer would send it.
Load Drive(const std::vector<int>& ports, const std::vector<int>& pids) {
  // One list per connection, sized before the threads start: each thread appends only to its own
  // and needs no lock. The error count is shared, hence atomic.
  std::vector<std::vector<double>> lat(kConnections);
  std::atomic<int> errors{0};
  // Packed once before the clock starts; the threads only read it, and every player uploads the
  // same text.
  const std::string save = [] {
    tempodash::SaveData d;
    d.version = 2;
    d.person.SetCoin(500);
    d.themeList = {1, 3};
    d.songList = {{kLevel, 3, 12000, true, false}};
    return d.Pack();
  }();
  auto cpu = [&] {
    double total = 0;
    for (int pid : pids) total += CpuSeconds(pid);
    return total;
  };
  const double cpuBefore = cpu();
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < kConnections; ++c) {
    // c is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, c] {
      const int port = ports[static_cast<size_t>(c) % ports.size()];
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);  // as the game's web client does
      // Returns the body on status 200 and an empty string otherwise. Failed requests are counted
      // in the latencies too.
      auto timed = [&](auto call) -> std::string {
        auto t0 = std::chrono::steady_clock::now();
        httplib::Result r = call();
        lat[c].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!r || r->status != 200) {
          if (std::getenv("BENCH_VERBOSE"))
            std::fprintf(stderr, "error: %s %s\n",
                         r ? std::to_string(r->status).c_str() : httplib::to_string(r.error()).c_str(),
                         r ? r->body.c_str() : "");
          ++errors;
          return "";
        }
        return r->body;
      };
      // Striding by the connection count gives each player to exactly one connection: connection 3
      // plays 3, 67, 131 and so on up to 1987.
      for (int p = c; p < kPlayers; p += kConnections) {
        std::string login = timed([&] {
          return client.Post("/", httplib::Params{{"imei", "bench-" + std::to_string(p) + "-" + std::to_string(port)},
                                                  {"user_name", "Player " + std::to_string(p)}});
        });
        // Without an id the other four requests can't be made, so a failed sign-in adds one error
        // and one latency, and the total falls below 10,000.
        if (login.empty()) continue;
        std::string id = JsonText::Parse(login)["data"]["user_id"];
        std::string msg = "/user/msg?user_id=" + id + "&aim_user_id=" + id;
        timed([&] { return client.Get(msg.c_str()); });
        timed([&] { return client.Post("/userupdate", httplib::Params{{"user_id", id}, {"per_data", save}}); });
        timed([&] {
          // Scores run from 1000 to 2999, a different one for each player, all on the one level
          // whose board is fetched next.
          return client.Post("/score", httplib::Params{{"user_id", id},
                                                       {"level_id", std::to_string(kLevel)},
                                                       {"difficulty", "0"},
                                                       {"score", std::to_string(1000 + p)}});
        });
        std::string rank = "/rank?level_id=" + std::to_string(kLevel) + "&difficulty=0&user_id=" + id;
        timed([&] { return client.Get(rank.c_str()); });
      }
    });
  }
  // The lists and the error count are read only after every thread has ended, so the time is that
  // of the slowest connection.
  for (auto& t : threads) t.join();
  Load load;
  load.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read while the servers still run, since their /proc entries go away once they are stopped and
  // reaped.
  load.serverCpu = cpu() - cpuBefore;
  load.errors = errors;
  for (auto& l : lat) load.latencies.insert(load.latencies.end(), l.begin(), l.end());
  std::sort(load.latencies.begin(), load.latencies.end());
  return load;
}

void Report(benchmark::State& state, const Load& load) {
  const double n = static_cast<double>(load.latencies.size());
  // Takes the element at the rounded-down rank: of 10,000 latencies, p99 is index 9899 and p50
  // index 4999.
  auto at = [&](double q) { return n > 0 ? load.latencies[static_cast<size_t>(q * (n - 1))] : 0.0; };
  state.counters["figure"] = load.errors;
  state.counters["target"] = 0;
  state.counters["met"] = load.errors == 0 ? 1 : 0;
  state.counters["requests"] = n;
  state.counters["req_per_s"] = n / load.seconds;
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  // CPU seconds to microseconds per request: 2.5 s over 10,000 requests is 250.
  state.counters["server_cpu_us_per_req"] = n > 0 ? load.serverCpu * 1e6 / n : 0;
}

// Starts the servers on a fresh data folder, drives the load, stops them and reports. storeArgs
// picks the database and goes after the common arguments; an empty list leaves the server on its
// default store.
void RunAgainst(benchmark::State& state, const std::vector<std::string>& storeArgs, int servers = 1) {
  std::string tree = PackedTree();
  if (tree.empty()) {
    state.SkipWithError("the content tree could not be packed");
    return;
  }
  for (auto _ : state) {
    char templ[] = "/tmp/tempodash-bench-XXXXXX";
    if (!mkdtemp(templ)) {
      state.SkipWithError("no temporary folder");
      return;
    }
    // Port 0 lets the system choose a free port, which is read back after the start. Every server
    // gets these same arguments, data folder included.
    std::vector<std::string> args = {"--port-user", "0",  "--rate",         "0",  "--threads",  "96",
                                     "--content",   tree, "--port-content", "-1", "--data-dir", templ};
    args.insert(args.end(), storeArgs.begin(), storeArgs.end());
    std::vector<std::unique_ptr<tempodash::test::ServerProcess>> running;
    std::vector<int> ports, pids;
    for (int i = 0; i < servers; ++i) {
      running.push_back(std::make_unique<tempodash::test::ServerProcess>());
      if (!running.back()->Start(args)) {
        state.SkipWithError("the server did not start");
        return;
      }
      ports.push_back(running.back()->port());
      pids.push_back(running.back()->pid());
    }
    Load load = Drive(ports, pids);
    // Stopped before their data folder is removed, so none is still writing to it.
    for (auto& server : running) server->Stop();
    std::error_code ec;
    std::filesystem::remove_all(templ, ec);
    Report(state, load);
  }
}

void Goal_UserServerSqlite(benchmark::State& state) {
  state.SetLabel("user server on SQLite, 2000 players x 5 requests over 64 connections; errors, == 0");
  RunAgainst(state, {});
}

void Postgres(benchmark::State& state, int servers) {
  // Lives until RunAgainst has returned, so the database outlasts the servers using it.
  tempodash::test::PgCluster cluster;
  if (!cluster.error().empty()) {
    state.SkipWithError(cluster.error().c_str());
    return;
  }
  // Each server gets the same URL and a pool setting of its own, so two servers are given 16 each.
  RunAgainst(state, {"--db", cluster.Url(), "--pool", "16"}, servers);
}

void Goal_UserServerPostgres(benchmark::State& state) {
  state.SetLabel("user server on PostgreSQL, 2000 players x 5 requests over 64 connections; errors, == 0");
  Postgres(state, 1);
}

// Two stateless servers on one database, the connections shared between them.
void Goal_UserServerPostgresTwoServers(benchmark::State& state) {
  state.SetLabel("two user servers on one PostgreSQL, 2000 players x 5 requests over 64 connections; errors, == 0");
  Postgres(state, 2);
}

// One iteration is already a full load of 2000 players. Real time is used because the work happens
// in other threads and processes, which the main thread's CPU time would miss.
BENCHMARK(Goal_UserServerSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Goal_UserServerPostgres)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Goal_UserServerPostgresTwoServers)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
