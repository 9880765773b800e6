// The SDK stand-ins' event files (one JSON line per event) across runs.
#include "engine/core/Json.h"
#include "game/services/sdk/EventLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace servicestest {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A run that stopped mid-line (the disk filled) leaves a partial last line; the next run's
// first event starts a line of its own, and a whole last line gets no empty one after it.
TEST(EventLog, ANewRunStartsItsFirstEventOnALineOfItsOwn) {
  for (const std::string& before : {std::string("{\"name\":\"cut"), std::string("{\"name\":\"whole\"}\n"), std::string()}) {
    SCOPED_TRACE(before);
    testsupport::TempDir dir;
    const auto file = dir.path() / "events.jsonl";
    if (!before.empty()) std::ofstream(file, std::ios::binary) << before;
    {
      game::sdk::EventLog log("[Test]", file);
      log.Record("level_won", engine::Json::object());
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), before.empty() ? 1u : 2u);
    const auto event = engine::ParseJson(lines.back());
    ASSERT_TRUE(event) << lines.back();
    EXPECT_EQ((*event)["name"], "level_won");
  }
}

}  // namespace
}  // namespace servicestest
