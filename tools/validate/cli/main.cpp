// hideseek-validate: checks the game's content and prints one line per problem.
// Exit status 0 when the content is sound, 1 when it has problems, 2 on a bad command line.
#include "engine/core/Log.h"
#include "tools/validate/Validate.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Checks the scenes, templates, assets and maps of the game's content."};
  std::string contentDir = HS_CONTENT_DIR;
  bool verbose = false;
  app.add_option("--content-dir", contentDir, "the content folder to check")->capture_default_str();
  app.add_flag("--verbose", verbose, "also print the engine's log while loading");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  engine::Log::SetEcho(verbose);
  const auto problems = tools::ValidateContent(contentDir);
  for (const auto& p : problems) std::cout << p.ToString() << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << contentDir << "\n";
    return 1;
  }
  std::cout << "content is sound: " << contentDir << "\n";
  return 0;
}
