#pragma once
// The developer log. Lines go to standard error by default; tests and tools can
// install a sink to capture them. Players never see this log, and nothing secret
// (keys, IVs, tokens) is ever written to it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  // Replaces the sink (an empty function restores standard error). Returns the old one.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped before they reach the sink.
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
};

}  // namespace engine
