/*
 * Checks how the data folder is chosen and how it is made on disk. The first test runs a table of
 * command line and environment values through Resolve. The other two call Ensure inside a
 * temporary folder, once where the path can be made and once where a plain file blocks it.
 */
#include "engine/platform/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(DataDirectory, ResolvePrecedence) {
    struct Case {
        const char* name;
        std::string commandLine;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // The first two rows leave the weaker sources set, so they prove order and not just support. A
    // command line folder is taken as it stands, while /xdg becomes /xdg/thumpyard.
    const Case cases[] = {
        {"command line wins", "/cli/data", "/xdg", "/home/p", "/cli/data"},
        {"then XDG_DATA_HOME", "", "/xdg", "/home/p", "/xdg/thumpyard"},
        {"then HOME", "", std::nullopt, "/home/p", "/home/p/.local/share/thumpyard"},
        {"empty XDG_DATA_HOME is unset", "", "", "/home/p", "/home/p/.local/share/thumpyard"},
        {"relative XDG_DATA_HOME is ignored", "", "rel/xdg", "/home/p", "/home/p/.local/share/thumpyard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::Resolve(c.commandLine), c.expected);
    }
}

TEST(DataDirectory, EnsureCreatesPrivateFoldersWithParents) {
    const test::TempDir root;
    const std::string dir = root.File("a/b/c");
    std::string error;
    ASSERT_TRUE(DataDirectory::Ensure(dir, &error)) << error;
    ASSERT_TRUE(DataDirectory::Ensure(dir, &error)) << error;  // already there is fine

    for (const char* made : {"a", "a/b", "a/b/c"}) {
        SCOPED_TRACE(made);
        struct stat info {};
        ASSERT_EQ(stat(root.File(made).c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits from st_mode. Parents made on the way must be as
        // private as the last folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

TEST(DataDirectory, EnsureFailsWhereAFileIsInTheWay) {
    const test::TempDir root;
    const std::string file = root.File("taken");
    std::ofstream(file) << "not a folder";
    // The file blocks the path first as the target itself, then as a parent of it.
    for (const std::string& dir : {file, file + "/below"}) {
        SCOPED_TRACE(dir);
        std::string error;
        EXPECT_FALSE(DataDirectory::Ensure(dir, &error));
        EXPECT_THAT(error, HasSubstr(file));
    }
}

}  // namespace
}  // namespace engine
