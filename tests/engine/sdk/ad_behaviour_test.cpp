/*
 * Checks the parser that reads simulated ad settings from a comma-separated text. Good texts must
 * change the settings they name, in any order, and take the others from the base passed in. Bad
 * texts must give no result at all and an error that names the faulty setting.
 */
#include <gtest/gtest.h>

#include "engine/sdk/ads/AdBehaviour.h"

namespace engine::sdk {
namespace {

TEST(AdBehaviour, ReadsAnyOfItsThreeSettingsOverTheDefaults) {
    // Settings a row leaves out are compared with this object and not with fixed numbers, so the
    // defaults can change without breaking the test.
    const AdBehaviour base;
    const struct {
        const char* text;
        float fill, latency;
        AdWatch watch;
    } cases[] = {
        {"fill=1,latency=1", 1.0f, 1.0f, base.watch},
        {"watch=error", base.fillRate, base.latencySeconds, AdWatch::Error},
        {"latency=0,fill=0,watch=skip", 0.0f, 0.0f, AdWatch::Skip},
        {"fill=0.25", 0.25f, base.latencySeconds, base.watch},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<AdBehaviour> b = ParseAdBehaviour(c.text, base, &error);
        ASSERT_TRUE(b) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(b->fillRate, c.fill) << c.text;
        EXPECT_FLOAT_EQ(b->latencySeconds, c.latency) << c.text;
        EXPECT_EQ(b->watch, c.watch) << c.text;
    }
}

TEST(AdBehaviour, RefusesWhatIsOutOfRangeOrUnknown) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"fill=1.5", "fill needs a number from 0 to 1"},
        {"fill=", "fill needs"},
        {"latency=-2", "latency needs"},
        {"latency=nan", "latency needs"},
        {"watch=all", "watch needs"},
        {"speed=3", "unknown setting 'speed'"},
        {"fill=1,,", "unknown setting ''"},
    };
    // The whole text is refused even when part of it is good: in "fill=1,," the empty piece after
    // the first comma counts as an unknown setting. NaN needs its own row because it compares
    // false with every bound, so a plain "less than zero" test would let it through.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseAdBehaviour(c.text, {}, &error)) << c.text;
        // Looks for a part of the message, so the wording around it may change.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
}  // namespace engine::sdk
