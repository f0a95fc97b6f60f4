/*
 * Checks that a toast is current from its Show until its life has passed, on times the test hands
 * in, so nothing waits for a clock.
 */
#include "engine/platform/Toast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Toast, ShowsForItsLifeAndANewerOneReplacesIt) {
    Toast::Reset();
    std::vector<std::string> infos;
    auto previousSink = Log::SetSink([&infos](LogLevel level, std::string_view line) {
        if (level == LogLevel::Info) infos.emplace_back(line);
    });

    EXPECT_EQ(Toast::Current(0.0), std::nullopt);
    Toast::Show("Saved", 10.0);
    EXPECT_EQ(Toast::Current(10.0), "Saved");
    EXPECT_EQ(Toast::Current(11.9), "Saved");
    EXPECT_EQ(Toast::Current(10.0 + Toast::TOAST_LIFE_SECONDS), std::nullopt);

    Toast::Show("First", 20.0);
    Toast::Show("Second", 21.0);
    // The newer toast's life starts at its own Show, not at the first one's.
    EXPECT_EQ(Toast::Current(22.5), "Second");
    // Second began at 21.0 and is gone by 23.0, while Saved still showed 1.9 seconds in.
    EXPECT_EQ(Toast::Current(23.0), std::nullopt);
    EXPECT_EQ(Toast::ShownCount(), 3);

    // The sink refers to the local infos, so it is replaced before the ASSERT below can leave the
    // test.
    Log::SetSink(std::move(previousSink));
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_NE(infos[0].find("Saved"), std::string::npos);

    Toast::Reset();
    EXPECT_EQ(Toast::ShownCount(), 0);
    EXPECT_EQ(Toast::Current(21.5), std::nullopt);
}

}  // namespace
}  // namespace engine
