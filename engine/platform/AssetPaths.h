#pragma once
// Where the game's read-only data (config, text resources) lives: $THUMPYARD_ASSETS when set
// (taken as given, so that tests and developers can point anywhere); otherwise the first that
// exists of <exe dir>/../share/thumpyard/assets (installed), <exe dir>/assets (unpacked next to
// the program) and the source tree folder the app was built from (SetFallbackRoot).

#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
public:
    AssetPaths() = delete;

    // Looked up on every call, so that a changed environment takes effect at once. When no
    // folder exists this is the fallback root, so that errors name a path the developer knows.
    static std::string Root();
    // `relative` under Root(); callers pass the game's own paths, never outside input.
    static std::string Path(std::string_view relative);

    static void SetFallbackRoot(std::string root);
};

}  // namespace engine
