/*
 * Filters each line by level, then hands it to the installed sink or prints it to standard error.
 * One mutex guards the sink and the level, and function-local statics create all three on first
 * use, so logging works even during static initialisation.
 */
#include "engine/util/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(LogMutex());
  if (level < MinLevel()) return;
  if (CurrentSink()) {
    // The lock is still held here, so sink calls never overlap, and a sink must not call Log
    // itself.
    CurrentSink()(level, message);
    return;
  }
  // A string_view need not end in a null, hence the explicit length.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(LogMutex());
  MinLevel() = level;
}

LogLevel Log::MinimumLevel() {
  std::lock_guard lock(LogMutex());
  return MinLevel();
}

}  // namespace engine
