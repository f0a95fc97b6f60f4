#pragma once

namespace thumpyard {

struct CommandLine;

// Runs the game as the command line asks and returns the process exit status.
int RunGame(const CommandLine& options);

}  // namespace thumpyard
