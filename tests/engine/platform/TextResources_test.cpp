/*
 * Checks that a text resource loads whole by its bare name and that names able to reach elsewhere
 * are refused. SetUp builds an asset tree with one proper file and two decoys, and collects the
 * log's warnings in a list. The tests then check both what Load returns and how many warnings it
 * left.
 */
#include "engine/platform/TextResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "support/TempDir.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class TextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(assets.File("text"));
        std::ofstream(assets.File("text/nickNames.txt"), std::ios::binary) << NICK_NAMES;
        // Files a refused name would reach if it were not refused.
        std::ofstream(assets.File("secret.txt")) << "outside the text folder";
        std::filesystem::create_directory(assets.File("text/sub"));
        std::ofstream(assets.File("text/sub/x.txt")) << "below the text folder";
        previousSink = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The sink captures this fixture, so the old one must return before the fixture is destroyed.
    void TearDown() override { Log::SetSink(std::move(previousSink)); }

    // The UTF-8 letter and the mixed line endings would expose any conversion or trimming.
    static constexpr const char* NICK_NAMES = "Ann\nBob-2\n\xC3\x89lodie\r\n";
    test::TempDir assets;
    // Must follow assets, since members are initialised in order and this one reads its path.
    test::ScopedEnv assetsRoot{"THUMPYARD_ASSETS", assets.Path()};
    std::vector<std::string> warnings;
    std::function<void(LogLevel, std::string_view)> previousSink;
};

TEST_F(TextResourcesTest, LoadsTheWholeFileByName) {
    EXPECT_EQ(TextResources::Load("nickNames"), NICK_NAMES);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TextResourcesTest, MissingResourceIsNulloptWithAWarning) {
    EXPECT_EQ(TextResources::Load("no_such-name"), std::nullopt);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TextResourcesTest, RefusesNamesThatCouldLeaveTheFolder) {
    for (const char* name : {"../secret", "sub/x", "..", "", "nickNames.txt", "/etc/passwd", "nick Names",
                             "sub\\x", "nickNames\n"}) {
        SCOPED_TRACE(name);
        // Emptied each round, so the count below belongs to one name.
        warnings.clear();
        EXPECT_EQ(TextResources::Load(name), std::nullopt);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

}  // namespace
}  // namespace engine
