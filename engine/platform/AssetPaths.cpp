/*
 * Finds the asset folder afresh on each call, trying the environment, then the folders around the
 * running program, then the root stored by SetFallbackRoot, and joins relative paths onto the
 * result.
 */
#include "engine/platform/AssetPaths.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Held inside the function, so it is built on first use and can be set even during static
// initialisation.
std::string& FallbackRoot() {
    static std::string root;
    return root;
}

// Empty when the program's own path cannot be read.
std::filesystem::path ExecutableFolder() {
    std::error_code failure;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : executable.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code failure;
    return std::filesystem::is_directory(path, failure);
}

}  // namespace

std::string AssetPaths::Root() {
    // A variable set to nothing counts as unset.
    if (const char* fromEnvironment = std::getenv("THUMPYARD_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::filesystem::path exeFolder = ExecutableFolder();
    if (!exeFolder.empty()) {
        const std::array<std::filesystem::path, 2> besideProgram = {
            exeFolder / ".." / "share" / "thumpyard" / "assets", exeFolder / "assets"};
        // Normalising takes out the "..", so /opt/bin/../share/thumpyard/assets comes back as
        // /opt/share/thumpyard/assets.
        for (const std::filesystem::path& candidate : besideProgram)
            if (IsFolder(candidate)) return candidate.lexically_normal().string();
    }
    return FallbackRoot();
}

std::string AssetPaths::Path(std::string_view relative) {
    std::string path = Root();
    path += '/';
    path += relative;
    return path;
}

void AssetPaths::SetFallbackRoot(std::string root) { FallbackRoot() = std::move(root); }

}  // namespace engine
