/*
 * Appends each line to a process-wide history and, while echo is on, prints it to standard error
 * with a prefix for its level.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
std::vector<LogLine>& Lines() {
  static std::vector<LogLine> lines;
  return lines;
}
bool& Echo() {
  static bool echo = true;
  return echo;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& lines = Lines();
  // Drops the oldest quarter at once, 4096 lines to 3072, so that the shift is not paid on every
  // write.
  if (lines.size() >= kHistory) lines.erase(lines.begin(), lines.begin() + kHistory / 4);
  lines.push_back({level, std::string(text)});
  if (Echo()) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogLine>& Log::History() { return Lines(); }
void Log::ClearHistory() { Lines().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace engine
