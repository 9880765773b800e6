#pragma once
// The game's state as a replay compares it: a readable summary (the state, the level, the
// map, the kids found, the seeker) and a hash of everything a run must reproduce (the
// summary, the seeker's pose, each kid's record and place, the time scale, the store).
#include "app/ReplayFile.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

Json StateSummary();
std::string StateHash(engine::Engine& engine);

// Hands out a hash at the end of each frame that reaches a whole second of real time, so
// a recording and its replay hash the same frames.
class StateHashClock {
public:
  std::optional<ReplayHash> AfterFrame(engine::Engine& engine);

private:
  uint64_t second_ = 0;
};

}  // namespace app
