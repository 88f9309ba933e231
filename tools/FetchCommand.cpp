/*
 * Downloads a list of URLs into one directory through DownloadMgr and reports each result. Run
 * checks the options, builds one DownloadUnit for each URL with a usable, unique file name, and
 * queues them. Callbacks on each unit record the outcome in its Fetch entry while a loop pumps the
 * manager until none is pending. Results are printed afterwards, in the order the URLs were given.
 */
#include "tools/FetchCommand.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>

#include "core/ContentServer.h"
#include "engine/web/NetworkReachability.h"
#include "net/DownloadMgr.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

// The decoded last path component of `url`; empty when it has none that can
// be a file name inside OUT.
std::string FileNameOf(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  auto scheme = path.find("://");
  if (scheme == std::string::npos) return {};
  auto slash = path.find('/', scheme + 3);
  // Without a path, the last slash would be the one in "://" and the host would become the file
  // name.
  if (slash == std::string::npos) return {};
  auto name = ContentServer::UnescapePath(path.substr(path.rfind('/') + 1));
  // The check runs on the decoded name, so an escaped separator is judged as the character it
  // stands for.
  if (!name || !ContentServer::IsSafeName(*name)) return {};
  return *name;
}

bool ParseCount(const std::string& text, long long most, long long& value) {
  // Twelve digits always fit a long long, so stoll cannot overflow. Signs and spaces are refused
  // here, zero on the return line.
  if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  value = std::stoll(text);
  return value > 0 && value <= most;
}

// The attempts at which the manager reports an error before a unit gives up
// at its K-th: the last error heard is the K-th attempt's.
int ErrorsBeforeTheLast(long long retries) {
  // With K = 5 only attempt 3 comes earlier, so the second error is final; with K = 50 attempts 3
  // and 10 do, so the third is. With K = 3 the first error is already the last.
  int n = 0;
  for (int at : {3, 10, 100})
    if (at < retries) ++n;
  return n;
}

// The state of one requested file. The callbacks hold references to it, so it must not move once
// they are attached.
struct Fetch {
  std::string url;
  std::shared_ptr<DownloadUnit> unit;
  bool done = false;
  bool ok = false;
  int errors = 0;
  // Each error overwrites the last, so the final report shows the most recent one.
  std::string message;
};

// Pins the network as reachable while the command runs: the operator asked
// for these files, whatever the interfaces look like (a loopback-only host).
class ReachableWhileFetching {
 public:
  ReachableWhileFetching() { engine::Network::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork); }
  ~ReachableWhileFetching() {
    // The manager goes before the override is lifted, so it never runs with the network state
    // unpinned.
    DownloadMgr::DestroyInstance();
    engine::Network::SetOverride(std::nullopt);
  }
};

}  // namespace

int FetchCommand::Run(const Args& args, CommandIO& io, const char* program) {
  OptionParser parser({"--size", "--md5", "--retries", "--out"}, {});
  std::string error;
  if (!parser.Parse(args, error) || parser.positional().empty() || !parser.Has("--out")) {
    io.err << program << ": " << (error.empty() ? "fetch needs URL... and --out DIR" : error) << "\n";
    return 2;
  }
  long long size = 0, retries = 0;
  // The upper bound is the largest int32_t, which keeps the cast for DownloadUnit below lossless.
  // One --size and one --md5 apply to every URL.
  if (parser.Has("--size") && !ParseCount(parser.Value("--size"), 2147483647LL, size)) {
    io.err << program << ": --size must be a whole number of bytes from 1 to 2147483647\n";
    return 2;
  }
  if (parser.Has("--retries") && !ParseCount(parser.Value("--retries"), 1000000LL, retries)) {
    io.err << program << ": --retries must be a whole number from 1\n";
    return 2;
  }
  std::string md5 = parser.Value("--md5");
  // Upper-case digests are accepted and passed on in lower case.
  std::transform(md5.begin(), md5.end(), md5.begin(), ::tolower);
  if (!md5.empty() && (md5.size() != 32 || !std::all_of(md5.begin(), md5.end(), ::isxdigit))) {
    io.err << program << ": --md5 must be 32 hexadecimal digits\n";
    return 2;
  }
  std::error_code ec;
  const fs::path out = fs::absolute(parser.Value("--out"), ec);
  fs::create_directories(out, ec);
  // The directory's existence decides, not the error code of the step before, so a folder that was
  // already there is fine.
  if (!fs::is_directory(out, ec)) {
    io.err << program << ": fetch: cannot create " << parser.Value("--out") << "\n";
    return 1;
  }

  ReachableWhileFetching reachable;
  std::vector<Fetch> fetches;
  std::set<std::string> names;
  bool allOk = true;
  for (const std::string& url : parser.positional()) {
    Fetch f;
    f.url = url;
    std::string name = FileNameOf(url);
    if (name.empty()) {
      io.out << "failed " << url << ": its name cannot be a file in " << out.filename().string() << "\n";
      allOk = false;
      continue;
    }
    // The first URL with a given name keeps it. A later one is marked failed instead of writing to
    // the same path, and the other downloads still go ahead.
    if (!names.insert(name).second) {
      io.out << "failed " << url << ": another URL is saved as " << name << "\n";
      allOk = false;
      continue;
    }
    f.unit = std::make_shared<DownloadUnit>(name, url, (out / name).string(), static_cast<int32_t>(size), md5);
    f.unit->maxTries = static_cast<int32_t>(retries);
    fetches.push_back(std::move(f));
  }
  const int errorsBeforeLast = ErrorsBeforeTheLast(retries);
  // A second pass, because the callbacks capture references into the vector: no push_back may
  // follow, or a reallocation would leave them dangling.
  for (Fetch& f : fetches) {
    f.unit->completeFun.push_back([&f](DownloadUnit&) { f.done = f.ok = true; });
    f.unit->errorFun.push_back([&f, &io, program, retries, errorsBeforeLast](DownloadUnit& u, const std::string& m) {
      f.message = m;
      // Without --retries the count is 0 and an error never ends the fetch; only completion does.
      if (retries > 0 && ++f.errors > errorsBeforeLast) f.done = true;
      else io.err << program << ": fetch: " << u.name << ": " << m << " (trying again)\n";
    });
    DownloadMgr::Instance().DownloadAsync(f.unit);
  }
  auto pending = [&] { return std::any_of(fetches.begin(), fetches.end(), [](const Fetch& f) { return !f.done; }); };
  while (pending()) {
    // Pending is asked again after Update(), so the loop does not wait once the last file has
    // finished.
    DownloadMgr::Instance().Update();
    // Woken by the file's end; the bound lets Update() start a worker for a retry that became due.
    if (pending()) DownloadMgr::Instance().WaitForResults(std::chrono::milliseconds(10));
  }
  for (const Fetch& f : fetches) {
    if (f.ok) {
      io.out << "ok " << f.unit->name << " " << fs::file_size(f.unit->savePath, ec) << " bytes\n";
    } else {
      io.out << "failed " << f.url << ": " << f.message << "\n";
      allOk = false;
    }
  }
  return allOk ? 0 : 1;
}

}  // namespace tempodash::tools
