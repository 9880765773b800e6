#pragma once
// What the SDK stand-ins share: every event goes to the debug log, to a JSON-lines file in
// the data directory (one line per event: {"name", "parameters", "time"}) and to a bounded
// in-memory list that tools and tests read back.
#include "engine/core/Json.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace game::sdk {

struct RecordedEvent {
  std::string name;
  engine::Json parameters;  // an object: parameter name -> number, string or bool
  int64_t timeMs = 0;       // Unix time in milliseconds
};

class EventLog {
public:
  // `tag` is the bracketed category of the log lines ("[Analytics]"); an empty `file` keeps
  // the events in memory and in the log only.
  EventLog(std::string tag, std::filesystem::path file);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Record(std::string_view name, engine::Json parameters);
  const std::deque<RecordedEvent>& events() const { return events_; }
  const std::filesystem::path& file() const { return file_; }

  static constexpr size_t kKept = 4096;

private:
  std::string tag_;
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  std::deque<RecordedEvent> events_;
};

}  // namespace game::sdk
