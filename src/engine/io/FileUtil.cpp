/*
 * Reads whole files and replaces them through a temporary sibling. Filesystem calls take an
 * error_code, so their failures come back as return values.
 */
#include "engine/io/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/util/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> FileUtil::ReadAll(const fs::path& path) {
  std::error_code ec;
  // A folder or missing path gives nullopt, while an empty file gives an empty string.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool FileUtil::WriteAtomic(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  fs::path temp = path;
  // Staying in the target's folder keeps the rename within one file system, where it replaces the
  // target in one step.
  temp += ".tmp" + std::to_string(rng() % 1000000007ULL);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
  // what was accepted.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The bytes must be on disk before the rename makes them the target's content.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    Log::Error("cannot write " + path.string());
    fs::remove(temp, ec);
  }
  return ok;
}

bool FileUtil::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Also false when there was nothing to delete.
bool FileUtil::Delete(const fs::path& path) {
  std::error_code ec;
  return fs::remove(path, ec);
}

bool FileUtil::CreateDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return !ec;
}

}  // namespace engine
