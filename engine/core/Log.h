#pragma once
// The debug log. Lines go to standard error and to a bounded in-memory history that tools
// (the automation driver, tests) can read back. The services layer puts a bracketed
// category at the start of its lines, for example "[Ads] not init".
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
public:
  static void Write(LogLevel level, std::string_view text);

  template <class... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
  template <class... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
  template <class... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

  // The most recent lines, oldest first (at most kHistory of them).
  static const std::vector<LogLine>& History();
  static void ClearHistory();
  // Quiet mode keeps the history but prints nothing (tests, automation on stdout).
  static void SetEcho(bool echo);

  static constexpr size_t kHistory = 4096;

  template <class... Args> static std::string Join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

}  // namespace engine
