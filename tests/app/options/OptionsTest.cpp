#include "app/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Parsed {
  std::optional<int> exit;
  std::string said;  // standard output and error
};

Parsed Parse(std::vector<std::string> args, app::Options& o) {
  args.insert(args.begin(), "hideseek");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Parsed parsed{app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o), {}};
  parsed.said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  return parsed;
}

// The display a window would open on, as the test sets it; the old value comes back after.
class Display {
public:
  explicit Display(const char* display) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    if (display) setenv("DISPLAY", display, 1);
  }
  ~Display() {
    for (size_t i = 0; i < std::size(kNames); ++i)
      if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
      else unsetenv(kNames[i]);
  }

private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(Options, UsageErrorsExitTwoAndSayWhatIsValid) {
  const Display display(":99");
  struct Case {
    std::vector<std::string> args;
    std::optional<int> exit;
    std::string said;  // a part of the message
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "3"}, std::nullopt, ""},
      {{"--help"}, 0, "--offline"},
      {{"--version"}, 0, "hideseek"},
      {{"--bogus"}, 2, "--bogus"},
      {{"--seconds", "-1"}, 2, ""},
      {{"--seconds", "lots"}, 2, ""},
      {{"--fixed-fps", "0"}, 2, ""},
      {{"--size", "10x10"}, 2, "WxH"},
      {{"--ad-fill", "2"}, 2, ""},
      // A language is the code of one of the content's translations, in any of its forms.
      {{"--headless", "--lang", "FR"}, std::nullopt, ""},
      {{"--headless", "--lang", "fr_FR.UTF-8"}, std::nullopt, ""},
      {{"--headless", "--lang", "XX"}, 2, ", EN, "},
      {{"--headless", "--lang", "french"}, 2, "FR"},
      // An A/B group is one the configuration lists, or the control group.
      {{"--headless", "--ab-sample", "night-mode"}, std::nullopt, ""},
      {{"--headless", "--ab-sample", "control"}, std::nullopt, ""},
      {{"--headless", "--ab-sample", "nope"}, 2, "one of: control, night-mode"},
      // A picture only the plain windowed run takes, and only before it ends.
      {{"--screenshot", "x.png", "--quit-after", "2"}, std::nullopt, ""},
      {{"--headless", "--seconds", "1", "--screenshot", "x.png"}, 2, "headless"},
      {{"--automation", "--screenshot", "x.png"}, 2, "driver"},
      {{"--autoplay", "1", "--screenshot", "x.png"}, 2, "bot"},
      {{"--screenshot", "x.png", "--screenshot-at", "3", "--quit-after", "2"}, 2, "after the run ends"},
  };
  for (const Case& c : cases) {
    app::Options o;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--content-dir", HS_CONTENT_DIR});
    const Parsed parsed = Parse(args, o);
    const std::string line = c.args.back();
    EXPECT_EQ(parsed.exit, c.exit) << line << ": " << parsed.said;
    EXPECT_NE(parsed.said.find(c.said), std::string::npos) << line << ": " << parsed.said;
    EXPECT_EQ(parsed.said.find("1797693134862315"), std::string::npos) << "DBL_MAX in all its digits: " << parsed.said;
  }
}

TEST(Options, AWindowWithoutADisplayIsRefusedAndHeadlessNeedsNone) {
  const Display none(nullptr);
  app::Options windowed;
  const Parsed refused = Parse({"--content-dir", HS_CONTENT_DIR}, windowed);
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.said.find("--headless"), std::string::npos) << refused.said;

  app::Options headless;
  EXPECT_EQ(Parse({"--headless", "--content-dir", HS_CONTENT_DIR}, headless).exit, std::nullopt);
  app::Options help;
  EXPECT_EQ(Parse({"--help"}, help).exit, 0);
}

TEST(Options, TheBotPlaysInATemporaryDataDirectoryUnlessOneIsGiven) {
  app::Options bot;
  ASSERT_EQ(Parse({"--headless", "--autoplay", "3"}, bot).exit, std::nullopt);
  EXPECT_TRUE(bot.temporaryDataDir);
  EXPECT_NE(bot.dataDir, app::DefaultDataDir());

  app::Options given;
  ASSERT_EQ(Parse({"--headless", "--autoplay", "3", "--data-dir", "/tmp/mine"}, given).exit, std::nullopt);
  EXPECT_FALSE(given.temporaryDataDir);
  EXPECT_EQ(given.dataDir, "/tmp/mine");

  app::Options player;
  ASSERT_EQ(Parse({"--headless"}, player).exit, std::nullopt);
  EXPECT_EQ(player.dataDir, app::DefaultDataDir());
}

TEST(Options, AnInstalledGameLooksForItsContentOnlyInItsOwnPrefix) {
  const std::filesystem::path build = std::filesystem::temp_directory_path();
  const std::filesystem::path source = "/src/hideseek/content";
  struct Case {
    std::filesystem::path executable, content;
  };
  const Case cases[] = {
      {build, source},                                                  // where the build put it
      {"/usr/games", "/usr/share/hideseek/content"},                    // the .deb
      {"/opt/hideseek-0.1.0/bin", "/opt/hideseek-0.1.0/share/hideseek/content"},  // the tarball
      {"/opt/hideseek-0.1.0/bin/", "/opt/hideseek-0.1.0/share/hideseek/content"},
      {"", source},  // the platform cannot say where the program is
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::ContentDirFor(c.executable, build, source), c.content) << c.executable;
}

}  // namespace
