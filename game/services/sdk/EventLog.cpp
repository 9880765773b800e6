#include "game/services/sdk/EventLog.h"

#include "engine/core/Log.h"

#include <cassert>
#include <chrono>

namespace game::sdk {

EventLog::EventLog(std::string tag, std::filesystem::path file) : tag_(std::move(tag)), file_(std::move(file)) {
  if (file_.empty()) return;
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  out_ = std::fopen(file_.c_str(), "ab");
  if (!out_) {
    engine::Log::Error(tag_, " cannot write ", file_.string(), "; events are kept in memory only");
    return;
  }
  // A run that stopped mid-line (a full disk) left a partial last line: the next event
  // starts a line of its own instead of being glued onto it.
  if (std::FILE* in = std::fopen(file_.c_str(), "rb")) {
    if (std::fseek(in, -1, SEEK_END) == 0 && std::fgetc(in) != '\n') std::fputc('\n', out_);
    std::fclose(in);
  }
}

EventLog::~EventLog() {
  if (out_) std::fclose(out_);
}

void EventLog::Record(std::string_view name, engine::Json parameters) {
  assert(parameters.is_object() && "event parameters are an object of named values");
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  // Copies the parameters, since the log line and the in-memory record below still need them.
  engine::Json line = {{"name", name}, {"parameters", parameters}, {"time", now}};
  const std::string text = engine::DumpJson(line);
  engine::Log::Info(tag_, " ", name, parameters.empty() ? "" : " ", parameters.empty() ? "" : engine::DumpJson(parameters));
  if (out_) {
    // One whole line per event, flushed, so a crash loses at most the event being written.
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
  }
  events_.push_back({std::string(name), std::move(parameters), now});
  // Bounds memory only: the 4097th event pushes out the oldest, whose line stays in the file.
  if (events_.size() > kKept) events_.pop_front();
}

}  // namespace game::sdk
