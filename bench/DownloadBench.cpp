// Downloads against curl, both fetching from a local nginx on a loopback port
// that the bench starts with its own configuration in a temporary folder and
// stops at the end: one 100 MB file, and 200 files of 32 KB. Ours is
// tempodash-fetch (the game's download manager, the content tool's `fetch`
// on its own); theirs is `curl` and `curl --parallel`. Each side runs several
// times as its own process into an empty folder in memory (/dev/shm when
// there is one: the disk's metadata locks are not the download's). The figure
// is whole processes, starting and ending the program included, as an
// operator meets them: curl's best time over ours (1.0: as fast), and the
// same of the medians. Each program is also run once doing nothing, for its
// start-up alone, and download_ratio compares the downloads with it taken out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Each benchmark asks the LocalNginx singleton for its URLs, which on first use writes the site
// and starts the server, and passes them to Compare. Compare hands Measure one closure per kind of
// process, and each closure goes through Run, which spawns a child and times it. A negative time
// marks failure and travels up from Run through Measure's Figures to Compare, which then skips the
// benchmark instead of reporting ratios. Server and children are spawned with this process's own
// environment, taken from environ.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr size_t kBigBytes = 100u * 1024 * 1024;
constexpr int kSmallFiles = 200;
constexpr size_t kSmallBytes = 32 * 1024;
// Odd, so the sorted times have a true middle: index 7 / 2 = 3 has three runs on either side.
constexpr int kRuns = 7;

// prefix + number + suffix (built by appending: gcc 12 misreads the "a" + b form).
std::string Numbered(const char* prefix, int n, const char* suffix = "") {
  std::string out(prefix);
  out += std::to_string(n);
  out += suffix;
  return out;
}

// Runs a program to its end; wall seconds, or a negative figure when it failed.
double Run(const std::vector<std::string>& args) {
  // The array holds pointers into args, so args must outlive the spawn; posix_spawnp finds the end
  // of the list by the null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The clock starts before the spawn, so creating the process counts towards the time, while
  // setting up the redirection does not.
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child ended by a signal has not exited in this sense, so it counts as failed just like a
  // non-zero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Binding with port 0 makes the kernel pick an unused port, which getsockname then reads back. The
// socket is closed before returning so that nginx can bind the same port.
int FreeLoopbackPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

bool Accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A fixed seed gives the same bytes in every run of the program. The file is made readable for
// everyone because nginx started as root serves from workers under another account.
void WriteRandom(const fs::path& file, size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string data(bytes, '\0');
  for (auto& c : data) c = static_cast<char>(random());
  std::ofstream(file, std::ios::binary) << data;
  fs::permissions(file,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// The local web server and the files it serves, for the whole program.
class LocalNginx {
 public:
  // Built on the first call and destroyed at program exit, so both benchmarks share one server and
  // one set of files.
  static LocalNginx& Get() {
    static LocalNginx server;
    return server;
  }
  bool running() const { return pid_ > 0; }
  std::string Url(const std::string& path) const { return Numbered("http://127.0.0.1:", port_, "/") + path; }
  // Wipes what the previous run left, so each run creates its files anew. The closures call it
  // before Run starts its clock, which keeps the deletion out of the measured time.
  fs::path Empty(const std::string& name) const {
    fs::path dir = out_ / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }

  // SIGQUIT asks nginx for a graceful stop, and waiting for it comes before its folder is deleted.
  // The error_code overloads keep a failed removal from throwing out of the destructor.
  ~LocalNginx() {
    if (pid_ > 0) {
      kill(pid_, SIGQUIT);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    fs::remove_all(root_, ec);
    if (out_ != root_) fs::remove_all(out_, ec);
  }

 private:
  LocalNginx() {
    std::string pattern = (fs::temp_directory_path() / "tempodash-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself. On failure pid_ stays 0, so
    // running() reports false.
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    out_ = root_;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) {
      std::string memory = "/dev/shm/tempodash-bench-XXXXXX";
      if (mkdtemp(memory.data())) out_ = memory;
    }
    // mkdtemp creates the folder for its owner alone; without these rights a worker under another
    // account could not reach the site below it.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::path site = root_ / "site";
    fs::create_directories(site / "small");
    fs::permissions(site, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(site / "small", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    WriteRandom(site / "big.bin", kBigBytes, 1);
    // Seeds run from 100 to 299, clear of the big file's 1, so each file gets its own sequence.
    for (int i = 0; i < kSmallFiles; ++i) WriteRandom(site / "small" / Numbered("f", i, ".bin"), kSmallBytes, 100 + i);
    port_ = FreeLoopbackPort();
    const fs::path conf = root_ / "nginx.conf";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before nginx reads it. Logs, pid and temporary paths all point into root_, which needs no
    // rights to system folders.
    std::ofstream(conf) << "worker_processes 2;\n"
                        << "pid " << (root_ / "nginx.pid").string() << ";\n"
                        << "error_log " << (root_ / "error.log").string() << ";\n"
                        << "events { worker_connections 1024; }\n"
                        << "http {\n"
                        << "  access_log off; sendfile on; tcp_nopush on; keepalive_requests 100000;\n"
                        << "  default_type application/octet-stream;\n"
                        << "  client_body_temp_path " << (root_ / "body").string() << ";\n"
                        << "  proxy_temp_path " << (root_ / "proxy").string() << ";\n"
                        << "  fastcgi_temp_path " << (root_ / "fastcgi").string() << ";\n"
                        << "  uwsgi_temp_path " << (root_ / "uwsgi").string() << ";\n"
                        << "  scgi_temp_path " << (root_ / "scgi").string() << ";\n"
                        << "  server { listen 127.0.0.1:" << port_ << "; root " << site.string() << "; }\n"
                        << "}\n";
    // With the daemon off, nginx stays the direct child, so pid_ is the process that can be
    // signalled and waited for.
    std::vector<std::string> args = {
        "nginx", "-p", root_.string(), "-c", conf.string(), "-e", (root_ / "error.log").string(), "-g", "daemon off;"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* paths[] = {"/usr/sbin/nginx", "nginx"};
    for (const char* p : paths) {
      if (posix_spawnp(&pid_, p, nullptr, nullptr, argv.data(), environ) == 0) break;
      // A failed spawn leaves the pid unspecified, so it is reset before the next path is tried or
      // the checks below read it.
      pid_ = 0;
    }
    // Polls until the server accepts a connection, for at most 200 pauses of 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && pid_ > 0 && !Accepts(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A child that never began to accept is stopped and reaped here, and a pid_ of 0 then stands
    // for no server.
    if (pid_ > 0 && !Accepts(port_)) {
      kill(pid_, SIGQUIT);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

  fs::path root_, out_;
  int port_ = 0;
  pid_t pid_ = 0;
};

struct Figures {
  double min = -1, median = -1;
};

// One failed run discards the whole set and returns the default -1 figures, so a best time never
// comes from a partly failed series.
Figures Measure(const std::function<double()>& once) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    double t = once();
    if (t < 0) return {};
    times.push_back(t);
  }
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2]};
}

void Compare(benchmark::State& state, const std::vector<std::string>& urls, size_t bytes, double target,
             const char* label) {
  LocalNginx& server = LocalNginx::Get();
  if (!server.running()) {
    state.SkipWithError("nginx could not be started");
    return;
  }
  Figures ours, curl, oursIdle, curlIdle;
  for (auto _ : state) {
    curlIdle = Measure([] { return Run({"curl", "--version"}); });
    oursIdle = Measure([] { return Run({TEMPODASH_FETCH_PROGRAM, "help"}); });
    curl = Measure([&] {
      fs::path out = server.Empty("curl");
      // With --fail an HTTP error status gives a non-zero exit code, so Run reports it instead of
      // timing an error page.
      std::vector<std::string> args = {"curl", "--silent", "--no-progress-meter", "--fail"};
      if (urls.size() > 1) args.push_back("--parallel");
      // curl pairs each -o with a URL in order, so every download gets its own name: f0, f1 and so
      // on.
      for (size_t i = 0; i < urls.size(); ++i) {
        args.push_back("-o");
        args.push_back((out / Numbered("f", static_cast<int>(i))).string());
        args.push_back(urls[i]);
      }
      return Run(args);
    });
    ours = Measure([&] {
      fs::path out = server.Empty("ours");
      std::vector<std::string> args = {TEMPODASH_FETCH_PROGRAM, "--retries", "1"};
      args.insert(args.end(), urls.begin(), urls.end());
      args.push_back("--out");
      args.push_back(out.string());
      return Run(args);
    });
  }
  // Checked before any division, as a failed series carries -1.
  if (ours.min <= 0 || curl.min <= 0) {
    state.SkipWithError("a download failed");
    return;
  }
  // Both sides fetch the same bytes, so the ratio of times is the ratio of throughputs: curl at
  // 0.30 s against ours at 0.25 s gives 1.2.
  const double figure = curl.min / ours.min;
  state.counters["figure"] = figure;
  state.counters["median_ratio"] = curl.median / ours.median;
  // The floor of a microsecond keeps both terms positive when noise makes the idle run as slow as
  // the download.
  state.counters["download_ratio"] = std::max(1e-6, curl.min - curlIdle.min) / std::max(1e-6, ours.min - oursIdle.min);
  state.counters["ours_startup_s"] = oursIdle.min;
  state.counters["curl_startup_s"] = curlIdle.min;
  state.counters["target"] = target;
  state.counters["met"] = figure >= target ? 1 : 0;
  state.counters["ours_min_s"] = ours.min;
  state.counters["ours_median_s"] = ours.median;
  state.counters["curl_min_s"] = curl.min;
  state.counters["curl_median_s"] = curl.median;
  state.counters["ours_MBps"] = static_cast<double>(bytes) / (ours.min - oursIdle.min) / 1e6;
  state.SetLabel(label);
}

void Goal_FetchOneBigFile(benchmark::State& state) {
  Compare(state, {LocalNginx::Get().Url("big.bin")}, kBigBytes, 1.0,
          "one 100 MB file from local nginx, x curl's throughput, whole processes (best of 7), >= 1.0");
}

// The names must match those the server's constructor wrote, f0.bin to f199.bin. The total is 200
// * 32,768 = 6,553,600 bytes.
void Goal_FetchManySmallFiles(benchmark::State& state) {
  std::vector<std::string> urls;
  for (int i = 0; i < kSmallFiles; ++i) urls.push_back(LocalNginx::Get().Url(Numbered("small/f", i, ".bin")));
  Compare(state, urls, kSmallFiles * kSmallBytes, 0.9,
          "200 files of 32 KB from local nginx, x curl --parallel's throughput, whole processes (best of 7), >= 0.9");
}

}  // namespace

// One iteration is enough because Measure does the repeating: four series of seven runs make 28
// processes per benchmark.
BENCHMARK(Goal_FetchOneBigFile)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Goal_FetchManySmallFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
