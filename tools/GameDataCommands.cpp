/*
 * Generates the names file and the numbered avatar pictures. Both commands start from default
 * values, let NumberOption replace those the user gave, and reject anything out of range before
 * writing. Names are produced in one go and written as one file; avatars are painted by several
 * threads that draw their numbers from a shared counter and stop early once a write fails.
 */
#include "tools/GameDataCommands.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/io/FileUtil.h"
#include "tools/AvatarPainter.h"
#include "tools/ContentTool.h"
#include "tools/NameGenerator.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

// A whole number option within [low, high]; false when malformed or out of range.
template <typename T>
bool NumberOption(const OptionParser& options, const std::string& name, T low, T high, T& value) {
  // An absent option is a success and leaves the caller's default in value.
  if (!options.Has(name)) return true;
  const std::string text = options.Value(name);
  T parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text must be consumed, so "12x", "+5" and empty text are refused, as is "-1" for an
  // unsigned T. value is assigned only after every check has passed.
  if (ec != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

// The printed total comes from the generated list, not from the requested count.
int Names(const Args& args, CommandIO& io) {
  OptionParser options({"--count", "--seed"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 1) return Usage(io, "names needs OUT");
  size_t count = 2400;
  uint64_t seed = NameGenerator::kDefaultSeed;
  // T is spelled out because the plain literals are int and would conflict with the type deduced
  // from count.
  if (!NumberOption<size_t>(options, "--count", 1, 20000, count)) return Usage(io, "--count needs 1 to 20000");
  if (!NumberOption<uint64_t>(options, "--seed", 0, UINT64_MAX, seed)) return Usage(io, "--seed needs a number");
  std::vector<std::string> names = NameGenerator(seed).Generate(count);
  const std::string& out = options.positional()[0];
  if (!engine::FileUtil::WriteAtomic(out, NameGenerator::FileText(names))) {
    io.err << "tempodash-content: cannot write " << out << "\n";
    return 1;
  }
  io.out << names.size() << " names\n";
  return 0;
}

int Avatars(const Args& args, CommandIO& io) {
  OptionParser options({"--first", "--last", "--size"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 1) return Usage(io, "avatars needs OUT_DIR");
  // These defaults are checked together with the options below, so giving only --first above the
  // default last is refused too.
  int first = AvatarPainter::kFirstAvatar, last = AvatarPainter::kLastAvatar, size = AvatarPainter::kDefaultSize;
  if (!NumberOption(options, "--first", 0, 1000000, first) || !NumberOption(options, "--last", 0, 1000000, last) ||
      first > last)
    return Usage(io, "--first and --last need 0 <= first <= last <= 1000000");
  if (!NumberOption(options, "--size", 16, 1024, size)) return Usage(io, "--size needs 16 to 1024");
  fs::path dir = options.positional()[0];
  // Each picture depends only on its number, so workers can share the range
  // without changing a byte of the result.
  std::atomic<int> next{first};
  // -1 means no failure; otherwise it holds the number of an avatar that could not be written,
  // which the error message uses to name the file.
  std::atomic<int> failed{-1};
  auto work = [&] {
    // next++ hands each number to exactly one worker. Every worker ends by claiming a number past
    // last or seeing a failure, and the cap of 1000000 keeps that overshoot far from int overflow.
    for (int n = next++; n <= last && failed < 0; n = next++) {
      fs::path file = dir / (AvatarPainter::ResourceName(n) + ".png");
      if (!engine::FileUtil::WriteAtomic(file, AvatarPainter::PngBytes(AvatarPainter::Paint(n, size)))) failed = n;
    }
  };
  // hardware_concurrency may return 0 when unknown; the clamp then still gives one worker, and
  // never more than eight.
  std::vector<std::thread> workers(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  for (auto& worker : workers) worker = std::thread(work);
  // The workers use locals of this function by reference, so all must be joined before failed is
  // read or the function returns.
  for (auto& worker : workers) worker.join();
  if (failed >= 0) {
    io.err << "tempodash-content: cannot write " << (dir / (AvatarPainter::ResourceName(failed) + ".png")).string()
           << "\n";
    return 1;
  }
  // Both ends are included: 3 to 5 is 3 avatars.
  io.out << (last - first + 1) << " avatars\n";
  return 0;
}

}  // namespace

void GameDataCommands::Register(ContentTool& tool) {
  tool.Add("names", "names [--count N] [--seed S] OUT", Names);
  tool.Add("avatars", "avatars [--first N] [--last N] [--size PX] OUT_DIR", Avatars);
}

}  // namespace tempodash::tools
