/*
 * Reads whole files into strings, replaces files in one step, and wraps a few std::filesystem
 * calls so that file system errors come back as results, not exceptions. Nothing is kept between
 * calls except a per-thread random generator that names the temporary files. A read or write
 * interrupted by a signal is simply tried again.
 */
#include "engine/io/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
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
  // One open, one size query and reads straight into the result: start-up reads
  // every sound and data file this way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // For a 10-byte file the first read fills the buffer, the next pass grows it to 4106 bytes and
  // reads 0 there, which marks the end.
  while (true) {
    if (got == out.size()) out.resize(out.size() + 4096);  // the file grew meanwhile
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return out;
}

bool FileUtil::WriteAtomic(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  fs::path temp = path;
  temp += ".tmp" + std::to_string(rng() % 1000000007ULL);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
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
  // The bytes must be on disk before the rename gives them the real name, or a power cut could
  // leave that name on an incomplete file.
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

bool FileUtil::Delete(const fs::path& path) {
  std::error_code ec;
  // False both when nothing was there and when the removal failed.
  return fs::remove(path, ec);
}

bool FileUtil::CreateDirectories(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by the error code, since the call itself also returns false for folders that already
  // exist.
  return !ec;
}

}  // namespace engine
