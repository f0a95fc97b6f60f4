/*
 * Checks which asset root is used: the environment variable's folder when it is set, otherwise the
 * fallback root.
 */
#include "engine/platform/AssetPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(AssetPaths, EnvironmentWinsThenTheFallbackRoot) {
    const std::filesystem::path exeFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    if (std::filesystem::exists(exeFolder / "assets") || std::filesystem::exists(exeFolder / "../share/thumpyard/assets"))
        GTEST_SKIP() << "assets next to the test program take precedence over the fallback";

    const test::TempDir fromEnv;
    const test::TempDir fallback;
    AssetPaths::SetFallbackRoot(fallback.Path());
    {
        const test::ScopedEnv env("THUMPYARD_ASSETS", fromEnv.Path());
        EXPECT_EQ(AssetPaths::Root(), fromEnv.Path());
        EXPECT_EQ(AssetPaths::Path("text/nickNames.txt"), fromEnv.File("text/nickNames.txt"));
    }
    {
        // Unsets the variable even where the shell running the tests has it set.
        const test::ScopedEnv env("THUMPYARD_ASSETS", std::nullopt);
        EXPECT_EQ(AssetPaths::Root(), fallback.Path());
    }
    // The fallback root is static state that outlives the test, so it is replaced before the
    // temporary folder goes out of scope.
    AssetPaths::SetFallbackRoot("");
}

}  // namespace
}  // namespace engine
