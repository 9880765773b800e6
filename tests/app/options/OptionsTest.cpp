/*
 * Feeds command lines to app::ParseOptions and checks the optional exit code it returns together
 * with the options it fills in. An empty optional means the caller carries on; 0 follows a request
 * for help or the version, 2 an argument that is refused. The second test looks at which data
 * directory is chosen.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<int> Parse(std::vector<std::string> args, app::Options& o) {
  args.insert(args.begin(), "hideseek");
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so nothing may be added to args once they are
  // taken.
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(Options, UsageErrorsExitTwoAndHelpExitsZero) {
  struct Case { std::vector<std::string> args; std::optional<int> exit; };
  const Case cases[] = {
      {{"--headless", "--seconds", "3"}, std::nullopt},
      {{"--help"}, 0},
      {{"--version"}, 0},
      {{"--bogus"}, 2},
      {{"--seconds", "-1"}, 2},
      {{"--seconds", "lots"}, 2},
      {{"--fixed-fps", "0"}, 2},
      {{"--size", "10x10"}, 2},
      {{"--ad-fill", "2"}, 2},
  };
  for (const Case& c : cases) {
    app::Options o;
    // Both streams are captured anew for each case and must be read back before the next one
    // starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto exit = Parse(c.args, o);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit, c.exit) << c.args.front();
    EXPECT_EQ(said.find("1797693134862315"), std::string::npos) << "DBL_MAX in all its digits: " << said;
  }
}

TEST(Options, TheBotPlaysInATemporaryDataDirectoryUnlessOneIsGiven) {
  app::Options bot;
  ASSERT_EQ(Parse({"--headless", "--autoplay", "3"}, bot), std::nullopt);
  EXPECT_TRUE(bot.temporaryDataDir);
  EXPECT_NE(bot.dataDir, app::DefaultDataDir());

  app::Options given;
  ASSERT_EQ(Parse({"--headless", "--autoplay", "3", "--data-dir", "/tmp/mine"}, given), std::nullopt);
  EXPECT_FALSE(given.temporaryDataDir);
  EXPECT_EQ(given.dataDir, "/tmp/mine");

  app::Options player;
  ASSERT_EQ(Parse({"--headless"}, player), std::nullopt);
  EXPECT_EQ(player.dataDir, app::DefaultDataDir());
}

}  // namespace
