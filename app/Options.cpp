#include "app/Options.h"

#include "app/ContentChoices.h"
#include "engine/platform/Device.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

namespace app {

// A variable that is set but empty counts as unset. With neither variable usable the result is
// relative, so progress then lands under the working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hideseek";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hideseek";
  return ".hideseek";
}

std::filesystem::path ContentDirFor(const std::filesystem::path& executableDir, const std::filesystem::path& buildDir,
                                    const std::filesystem::path& sourceContent) {
  std::error_code error;
  if (executableDir.empty() || std::filesystem::equivalent(executableDir, buildDir, error)) return sourceContent;
  return (executableDir / ".." / "share" / "hideseek" / "content").lexically_normal();
}

std::string DefaultContentDir() {
  return ContentDirFor(engine::Device::executableDirectory(), HS_BUILD_DIR, HS_CONTENT_DIR).string();
}

namespace {
// CLI11's own non-negative check names its upper bound, DBL_MAX, in all 309 digits.
const CLI::Validator kNonNegative(
    [](std::string& value) -> std::string {
      char* end = nullptr;
      const double v = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end != '\0' || !std::isfinite(v) || v < 0) return "must be a number >= 0";
      return {};
    },
    "NUMBER >= 0");

std::string JoinedList(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += (out.empty() ? "" : ", ") + v;
  return out;
}

// A desktop without a display: SDL would fall back to an offscreen window that nobody sees
// and that runs until it is killed. SDL_VIDEODRIVER names a driver on purpose.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
#else
  return true;
#endif
}

// The screenshot flags ask for a picture only the plain windowed run takes, before it ends.
std::optional<int> CheckScreenshot(const Options& o) {
  if (o.screenshot.empty()) return std::nullopt;
  const char* why = o.headless     ? "a headless run draws no picture"
                    : o.automation ? "the driver takes pictures with its screenshot command"
                    : o.autoplay   ? "the bot's run takes no picture"
                                   : nullptr;
  if (why) {
    std::cerr << "--screenshot needs a plain windowed run: " << why << "\n";
    return kExitUsage;
  }
  if (o.quitAfter > 0 && o.screenshotAt > o.quitAfter) {
    std::cerr << "--screenshot-at " << o.screenshotAt << " comes after the run ends (--quit-after " << o.quitAfter
              << ")\n";
    return kExitUsage;
  }
  return std::nullopt;
}

// --lang and --ab-sample name a translation and an A/B group of the content. A content
// folder that cannot be read is reported when the run starts.
std::optional<int> CheckContentChoices(const Options& o) {
  std::error_code error;
  if (!std::filesystem::is_directory(o.contentDir, error)) return std::nullopt;
  if (!o.lang.empty()) {
    const std::vector<std::string> languages = ContentLanguages(o.contentDir);
    std::string code = engine::Device::LanguageCode(o.lang);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(languages.begin(), languages.end(), code) == languages.end()) {
      std::cerr << "--lang: the game has no translation \"" << o.lang << "\"; one of: " << JoinedList(languages)
                << "\n";
      return kExitUsage;
    }
  }
  if (!o.abSample.empty()) {
    const std::vector<std::string> groups = ContentABGroups(o.contentDir);
    if (std::find(groups.begin(), groups.end(), o.abSample) == groups.end()) {
      std::cerr << "--ab-sample: \"" << o.abSample << "\" is not an A/B group of the configuration; "
                << (groups.empty() ? std::string("it lists none") : "one of: " + JoinedList(groups)) << "\n";
      return kExitUsage;
    }
  }
  return std::nullopt;
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Hide and Seek: find every kid hidden in the map."};
  cli.footer(kExitStatuses);
  cli.set_version_flag("--version", "hideseek " HS_VERSION);
  cli.add_flag("--headless", o.headless, "Run without a window on a virtual clock, as fast as possible");
  cli.add_flag("--no-shadows", o.noShadows, "Draw no shadows (as a low-end device would)");
  cli.add_flag("--offline", o.offline, "The platform reports no network connection (the home menu shows its overlay)");
  cli.add_option("--seconds", o.seconds, "Headless: seconds of virtual time to run, then exit")->check(kNonNegative);
  cli.add_option("--quit-after", o.quitAfter, "End the run cleanly after this many seconds")->check(kNonNegative);
  cli.add_option("--fixed-fps", o.fixedFps, "Frames per second of the virtual clock")->check(CLI::Range(1, 1000));
  cli.add_option("--time-scale", o.timeScale, "Game time scale at start")->check(CLI::Range(0.0f, 100.0f));
  auto* seed = cli.add_option("--seed", o.seed, "Seed of the random source (default: from the clock)");
  cli.add_option("--data-dir", o.dataDir, "Where progress is stored (default: " + DefaultDataDir() + ")");
  cli.add_option("--content-dir", o.contentDir, "The game's content folder (default: " + DefaultContentDir() + ")");
  std::string size;
  cli.add_option("--size", size, "Window size WxH, e.g. 540x1166");
  cli.add_option("--screenshot", o.screenshot, "Windowed: save a PNG of the frame at --screenshot-at seconds");
  cli.add_option("--screenshot-at", o.screenshotAt, "When to take the screenshot (seconds)")->check(kNonNegative);
  cli.add_option("--msaa", o.msaaSamples, "Multisampling of the frame's edges: samples per pixel (0 off; default 4, fewer where the device offers fewer)")
      ->check(CLI::Range(0, 16));
  cli.add_option("--lang", o.lang, "Language override: the code of one of the game's translations, such as FR");
  cli.add_flag("--automation", o.automation, "Read JSON commands on standard input, answer on standard output");
  cli.add_option("--autoplay", o.autoplay, "A bot plays this many levels, one JSON line per level")->check(kNonNegative);
  float adFill = 0, adLatency = 0, adFailDisplay = 0;
  auto* fill = cli.add_option("--ad-fill", adFill, "Share of ad loads the simulated network fills, 0..1 (default: the configuration's; 0 plays without ads)")
                   ->check(CLI::Range(0.0f, 1.0f));
  auto* latency = cli.add_option("--ad-latency", adLatency, "Seconds the simulated ad network takes to start, load and bid")
                      ->check(CLI::Range(0.0f, 600.0f));
  auto* failDisplay = cli.add_option("--ad-fail-display", adFailDisplay, "Share of ad shows that fail to display, 0..1")
                          ->check(CLI::Range(0.0f, 1.0f));
  cli.add_option("--ab-sample", o.abSample, "Developer builds: play as a member of this A/B group of the configuration, or control (e.g. night-mode)");
  cli.add_option("--api-url", o.apiUrl, "Base address of the games API that sessions are sent to (e.g. http://127.0.0.1:8765/)");
  cli.add_option("--record", o.record, "Write everything that enters this run to a replay file (docs/replays.md)");
  cli.add_option("--replay", o.replay, "Play a replay file back headless; exit 0 when it ends in the recorded state")
      ->check(CLI::ExistingFile);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end the run successfully; every other fault is a usage error.
    const int code = cli.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  o.seedGiven = seed->count() > 0;
  if (fill->count() > 0) o.adFill = adFill;
  if (latency->count() > 0) o.adLatency = adLatency;
  if (failDisplay->count() > 0) o.adFailDisplay = adFailDisplay;
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 16384 || h > 16384) {
      std::cerr << "--size: expected WxH such as 540x1166, got \"" << size << "\"\n";
      return kExitUsage;
    }
    o.width = w;
    o.height = h;
  }
  if (!o.apiUrl.empty() && !engine::Device::IsWebAddress(o.apiUrl)) {
    std::cerr << "--api-url: expected an http or https address, got \"" << o.apiUrl << "\"\n";
    return kExitUsage;
  }
  if (!o.replay.empty() && (o.automation || o.autoplay > 0)) {
    std::cerr << "--replay plays a recorded run on its own: it takes neither --automation nor --autoplay\n";
    return kExitUsage;
  }
  if (!o.replay.empty()) o.headless = true;  // whatever window the recorded run had
  if (o.contentDir.empty()) o.contentDir = DefaultContentDir();
  if (o.dataDir.empty() && (o.autoplay > 0 || !o.replay.empty())) {
    std::error_code error;
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path(error) /
                        ("hideseek-bot-" + std::to_string(random()) + std::to_string(random()));
    o.dataDir = folder.string();
    o.temporaryDataDir = true;
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  if (auto exit = CheckScreenshot(o)) return exit;
  if (auto exit = CheckContentChoices(o)) return exit;
  if (!o.headless && !DisplayAvailable()) {
    std::cerr << "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                 "run with --headless, or under xvfb-run\n";
    return kExitFailure;
  }
  return std::nullopt;
}

}  // namespace app
