#include "engine/io/Resources.h"

#include <map>
#include <mutex>

#include "engine/io/FileUtil.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
  fs::path root;
  bool indexed = false;
  std::map<std::string, fs::path> files;  // path without extension -> file
  std::map<std::string, std::string> memory;
  std::mutex mutex;
};
State& S() {
  static State s;
  return s;
}

void BuildIndex(State& s) {
  if (s.indexed) return;
  s.indexed = true;
  s.files.clear();
  std::error_code ec;
  if (s.root.empty() || !fs::is_directory(s.root, ec)) return;
  for (auto it = fs::recursive_directory_iterator(s.root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // The entry's type comes with the directory listing and the relative path is
    // worked out from the names alone: no call to the file system per file.
    if (!it->is_regular_file(ec)) continue;
    fs::path rel = it->path().lexically_relative(s.root);
    if (rel.empty()) continue;
    fs::path noExt = rel.parent_path() / rel.stem();
    // The first file wins when two differ only by extension.
    s.files.emplace(noExt.generic_string(), it->path());
  }
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.root = root;
  s.indexed = false;
}

const fs::path& Resources::Root() { return S().root; }

bool Resources::Exists(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.memory.count(path)) return true;
  BuildIndex(s);
  return s.files.count(path) > 0;
}

std::optional<fs::path> Resources::FilePath(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  BuildIndex(s);
  auto it = s.files.find(path);
  if (it == s.files.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  State& s = S();
  fs::path file;
  {
    std::lock_guard lock(s.mutex);
    if (auto m = s.memory.find(path); m != s.memory.end()) return m->second;
    BuildIndex(s);
    auto it = s.files.find(path);
    if (it == s.files.end()) return std::nullopt;
    file = it->second;
  }
  return FileUtil::ReadAll(file);
}

void Resources::AddMemory(const std::string& path, std::string bytes) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.memory[path] = std::move(bytes);
}

void Resources::ClearMemory() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.memory.clear();
}

}  // namespace engine
