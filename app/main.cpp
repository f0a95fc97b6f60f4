/*
 * Parses the arguments, answers help and version requests itself, and otherwise hands the options
 * to RunGame, whose result becomes the exit code. Arguments that don't parse end with code 2 and a
 * message on stderr.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "engine/platform/AssetPaths.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const thumpyard::CommandLineResult parsed = thumpyard::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const thumpyard::CommandLine& options = *parsed.options;
    if (options.help) {
        std::fputs(thumpyard::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("thumpyard %s\n", THUMPYARD_VERSION);
        return 0;
    }
    // Set before RunGame, so the fallback is in place when the game starts looking for assets.
    engine::AssetPaths::SetFallbackRoot(THUMPYARD_SOURCE_ASSETS);
    return thumpyard::RunGame(options);
}
