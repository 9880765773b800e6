#pragma once
#include "app/Options.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int Run(const Options& options);

}  // namespace app
