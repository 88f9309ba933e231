#include "engine/io/Resources.h"

#include <dirent.h>
#include <sys/stat.h>

#include <map>
#include <mutex>

#include "engine/io/FileUtil.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
  fs::path root;
  bool rootListed = false;
  // The root's folders, each listed on the first ask for a path inside it: a
  // headless run never lists the pictures of the menus.
  std::map<std::string, bool> folders;  // name -> listed
  std::map<std::string, std::string> files;  // path without extension -> file
  std::map<std::string, std::string> memory;
  std::mutex mutex;
};
State& S() {
  static State s;
  return s;
}

// Lists `dir` (whose resource path is `rel`) and, depth first in listing
// order, its folders: the entry types come with the listing and the names are
// joined as text, so indexing costs no call to the file system per file. With
// `folders` the folders are only named there, not listed.
void Walk(const std::string& dir, const std::string& rel, std::map<std::string, std::string>& files,
          std::map<std::string, bool>* folders = nullptr) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = dir + "/" + name;
    unsigned char type = e->d_type;
    struct stat st {};
    if (type == DT_UNKNOWN && ::lstat(full.c_str(), &st) == 0)
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
    // A link counts as the file it names; links to folders are not followed.
    if (type == DT_LNK) type = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    if (type == DT_DIR && folders) {
      folders->try_emplace(name, false);
    } else if (type == DT_DIR) {
      Walk(full, rel + name + "/", files);
    } else if (type == DT_REG) {
      // The stem as a path gives it: up to the last dot, unless the name starts with it.
      const size_t dot = name.rfind('.');
      const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
      // The first file wins when two differ only by extension.
      files.try_emplace(rel + stem, full);
    }
  }
  ::closedir(d);
}

std::string RootText(const State& s) {
  std::string root = s.root.string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

// Indexes what `path` may name: the root's own files, and the folder of the root it lies in.
void IndexFor(State& s, const std::string& path) {
  if (s.root.empty()) return;
  if (!s.rootListed) {
    s.rootListed = true;
    Walk(RootText(s), "", s.files, &s.folders);
  }
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return;
  auto folder = s.folders.find(path.substr(0, slash));
  if (folder == s.folders.end() || folder->second) return;
  folder->second = true;
  Walk(RootText(s) + "/" + folder->first, folder->first + "/", s.files);
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.root = root;
  s.rootListed = false;
  s.folders.clear();
  s.files.clear();
}

const fs::path& Resources::Root() { return S().root; }

bool Resources::Exists(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.memory.count(path)) return true;
  IndexFor(s, path);
  return s.files.count(path) > 0;
}

std::optional<fs::path> Resources::FilePath(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  IndexFor(s, path);
  auto it = s.files.find(path);
  if (it == s.files.end()) return std::nullopt;
  return fs::path(it->second);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  State& s = S();
  fs::path file;
  {
    std::lock_guard lock(s.mutex);
    if (auto m = s.memory.find(path); m != s.memory.end()) return m->second;
    IndexFor(s, path);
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
