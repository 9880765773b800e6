// The automation driver's command parser, one line at a time over an empty game. Oracle: no
// crash and no sanitizer report; every line is answered with one JSON object that says
// "ok" true or false.
#include "app/automation/Automation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class Host final : public app::AutomationHost {
public:
  engine::Engine& engine() override { return engine_; }
  void TickFrame() override { engine_.Tick(frameSeconds()); }
  float frameSeconds() const override { return 1.0f / 60.0f; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "no window";
    return false;
  }
  void Quit() override {}

private:
  engine::Engine engine_{{.contentDir = HS_CONTENT_DIR}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = [] {
    engine::Log::SetEcho(false);
    return new Host();
  }();
  app::Automation driver(*host);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const auto answer = driver.HandleLine(line);
    if (!answer) continue;
    const auto json = engine::ParseJson(*answer);
    if (!json || !json->is_object() || !(*json)["ok"].is_boolean()) std::abort();
  }
  engine::Log::ClearHistory();
  return 0;
}
