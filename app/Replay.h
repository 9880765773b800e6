#pragma once
// Playing a replay file back: headless, on the seed, flags and stored values it names, each
// frame fed what entered it in the recorded run. It prints the state's hash once a second as
// the recording did, says where the two first part, and answers 0 when the run ends in the
// state the recording ended in.
#include "app/Options.h"
#include "app/ReplayFile.h"

#include <filesystem>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

class Recorder;

// Reads the file and sets the run's options from its header (headless, seed, frame rate,
// ad network, language ...); nullopt, logged, when the file cannot be used.
std::optional<Replay> PrepareReplay(Options& options);
// Starts the store in `dataDir` from the file's values; false, logged, when it cannot (a
// folder that holds a store already is refused, so a player's progress is never replaced).
bool SeedReplayStore(const std::filesystem::path& dataDir, const Replay& replay);
// Plays every frame of the file; `recorder` (when recording again) hears the driver's
// direct changes. Returns the exit code.
int PlayReplay(engine::Engine& engine, const Replay& replay, Recorder* recorder);

}  // namespace app
