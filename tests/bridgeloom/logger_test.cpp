/*
 * Checks the logger's output by putting a recording sink into engine::Log and comparing the level
 * and text of each line it receives. Format is also tested alone, without a sink. The sink is
 * shared by the whole process, so the first test puts the former one back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridgeloom/BridgeloomLogger.h"
#include "engine/core/Log.h"

namespace Kettlebird::Bridgeloom {
namespace {

TEST(BridgeloomLogger, WritesTheLayersTwoFormsAndErrorsAsErrors) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    BridgeloomLogger::Log("ready");
    BridgeloomLogger::LogFormat("{0} of {1}", {"3", "7"});
    BridgeloomLogger::Log("Ads", "loaded");
    BridgeloomLogger::LogError("broken");
    BridgeloomLogger::LogErrorFormat("Crosspromo", "Check your {0}", {"api key"});
    // Restored before the comparison, because the recording lambda refers to the local `lines` and
    // must not outlive it.
    engine::Log::SetSink(std::move(previous));
    const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
        {engine::LogLevel::Info, "Bridgeloom -> ready"},
        {engine::LogLevel::Info, "Bridgeloom -> 3 of 7"},
        {engine::LogLevel::Info, "Bridgeloom - Ads -> loaded"},
        {engine::LogLevel::Error, "Bridgeloom -> broken"},
        {engine::LogLevel::Error, "Bridgeloom - Crosspromo -> Check your api key"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(BridgeloomLogger, FormatFillsNumberedPlaceholdersAndLeavesTheRest) {
    // A placeholder may repeat or come out of order. One whose number has no argument, such as {2}
    // with a single argument, stays as written, and so do a name in braces and an unclosed brace.
    const struct {
        const char* format;
        std::initializer_list<std::string_view> args;
        const char* text;
    } cases[] = {
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{x} and {", {"a"}, "{x} and {"},
        {"no places", {"a"}, "no places"},
    };
    for (const auto& c : cases) EXPECT_EQ(BridgeloomLogger::Format(c.format, c.args), c.text) << c.format;
}

}  // namespace
}  // namespace Kettlebird::Bridgeloom
