#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The exit statuses of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // could not start or play: no window, no main scene, no map loads, bot failed
inline constexpr int kExitUsage = 2;    // a bad flag or flag value (a content folder without content included)
inline constexpr const char* kExitStatuses =
    "Exit status: 0 the run ended normally; 1 the game could not start or play (no window, the main\n"
    "scene or no map scene loads, the bot could not finish); 2 a bad flag or flag value, or a content\n"
    "folder that is missing or holds no game content.\n";

struct Options {
  bool headless = false;
  bool offline = false;   // the platform reports no network connection
  bool noShadows = false;  // a low-end device: no shadow map
  float seconds = 0;      // headless: how long the virtual clock runs (0: until quit)
  float quitAfter = 0;    // any run: end cleanly after this many seconds of real time
  int fixedFps = 60;      // frame rate of the virtual clock (headless, automation)
  float timeScale = 1.0f;
  uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string contentDir;
  int width = 0, height = 0;  // window size; 0: the default
  std::string screenshot;
  float screenshotAt = 1.0f;
  std::string lang;
  int msaaSamples = 4;  // samples per pixel of the frame's edges; 0: none (low-end devices)
  bool automation = false;
  int autoplay = 0;
  // The bot plays in a folder of its own unless --data-dir names one, so a real player's
  // progress is never moved on; removed when the run ends.
  bool temporaryDataDir = false;
  // The simulated ad network's fill and display-failure rates (0..1) and its latency in
  // seconds; unset: the configuration's.
  std::optional<float> adFill;
  std::optional<float> adLatency;
  std::optional<float> adFailDisplay;
  // Developer builds: the A/B sample this run takes in place of the drawn one.
  std::string abSample;
  // The games API's base address in place of the configuration's (a local receiver).
  std::string apiUrl;
  // A replay file to write of this run, and one to play back headless (docs/replays.md).
  std::string record;
  std::string replay;
};

// Parses argv; returns the exit code when the run should stop here (--help, --version, bad
// flags, a window asked for where there is no display), nullopt when it should go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// The data directory when none is given: $XDG_DATA_HOME/hideseek or ~/.local/share/hideseek.
std::string DefaultDataDir();

// The content folder when none is given. An installed game looks only in its own prefix
// (<prefix>/share/hideseek/content beside <prefix>/bin or <prefix>/games); the binary the
// build made, run where the build put it, reads the source tree's.
std::string DefaultContentDir();
std::filesystem::path ContentDirFor(const std::filesystem::path& executableDir, const std::filesystem::path& buildDir,
                                    const std::filesystem::path& sourceContent);

}  // namespace app
