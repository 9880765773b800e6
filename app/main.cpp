/*
 * Parses the command line, then runs the game unless parsing already settled the exit status.
 */
#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  app::Options options;
  if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;
  return app::Run(options);
}
