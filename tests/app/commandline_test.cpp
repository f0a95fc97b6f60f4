/*
 * Pins down how ParseCommandLine turns arguments into options or into a refusal. A good line fills
 * options, while a bad one leaves it empty and puts a message in error. The first tests cover
 * accepted values, defaults and the flags that tell a given value from a default one; later ones
 * run tables of refused input and of values at the limits. The message checks tie the tests to the
 * parser's wording, so a reworded error needs a change here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace thumpyard {
namespace {

// The run time depends on the mode: 60 seconds when headless, 0 for a window. The last check puts
// --seconds before --headless, which shows that the headless default does not overwrite a time
// given earlier.
TEST(CommandLine, AcceptsEveryOptionAndDefaultsHeadlessToSixtySeconds) {
    // The upper-case ending of a.PNG is deliberate: the .png check must ignore case.
    const auto r = ParseCommandLine({"--headless", "--seed", "42", "--autostart", "--report", "--screenshot", "a.PNG",
                                     "--size", "640x360", "--data-dir", "/tmp/x"});
    // ASSERT and not EXPECT, because the lines below dereference options; a refusal ends the test
    // here and prints the parser's message.
    ASSERT_TRUE(r.options) << r.error;
    const CommandLine& o = *r.options;
    EXPECT_TRUE(o.headless && o.autostart && o.report && o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.seconds, 60.0f);
    EXPECT_EQ(o.screenshotPath, "a.PNG");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.dataDir, "/tmp/x");

    const auto window = ParseCommandLine({});
    ASSERT_TRUE(window.options);
    EXPECT_FLOAT_EQ(window.options->seconds, 0.0f) << "the window runs until quit";
    EXPECT_EQ(window.options->width, 1280);
    EXPECT_FLOAT_EQ(ParseCommandLine({"--seconds", "2.5", "--headless"}).options->seconds, 2.5f);
}

// Asking for 60 seconds gives the same seconds as the headless default, so the value alone cannot
// tell the two apart. secondsGiven and sizeGiven carry that difference, and 1280x720 checks the
// same for the size.
TEST(CommandLine, RecordsWhatWasGivenAndTheScript) {
    const struct {
        std::vector<std::string> args;
        bool secondsGiven, sizeGiven;
        const char* script;
    } cases[] = {
        {{}, false, false, ""},
        {{"--headless"}, false, false, ""},
        {{"--headless", "--seconds", "60"}, true, false, ""},  // the default, but asked for
        {{"--size", "1280x720"}, false, true, ""},
        {{"--ui-script", "flows/menu.txt", "--seconds", "3"}, true, false, "flows/menu.txt"},
        {{"--ui-script", "a b.txt", "--size", "960x540"}, false, true, "a b.txt"},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->secondsGiven, c.secondsGiven) << r.options->seconds;
        EXPECT_EQ(r.options->sizeGiven, c.sizeGiven);
        EXPECT_EQ(r.options->uiScriptPath, c.script);
    }
    // Keeps the help text in step with the option the table above has just used.
    EXPECT_NE(UsageText().find("--ui-script FILE"), std::string::npos);
}

// One --ads argument holds several settings split by commas. The part left out, the fill rate, is
// compared with a fresh AdBehaviour and not with a number, so the default can change without
// breaking this test.
TEST(CommandLine, TheAdNetworkAndTheNetworkCanBeSet) {
    const auto r = ParseCommandLine({"--ads", "latency=2,watch=skip", "--offline"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_FLOAT_EQ(r.options->ads.latencySeconds, 2.0f);
    EXPECT_EQ(r.options->ads.watch, engine::sdk::AdWatch::Skip);
    EXPECT_FLOAT_EQ(r.options->ads.fillRate, engine::sdk::AdBehaviour{}.fillRate) << "unset parts keep the default";
    EXPECT_TRUE(r.options->offline);
    const auto plain = ParseCommandLine({});
    EXPECT_FALSE(plain.options->offline);
    EXPECT_EQ(plain.options->ads.watch, engine::sdk::AdWatch::Full);
}

// The argument is made by ConsentAnswerName, so the names it gives and the names the parser reads
// have to agree. With no --consent the option stays empty, which leaves the choice to later code.
TEST(CommandLine, TheConsentAnswerIsOneOfThreeOrLeftToTheKindOfRun) {
    for (const auto answer : {engine::sdk::ConsentAnswer::Accept, engine::sdk::ConsentAnswer::Decline,
                              engine::sdk::ConsentAnswer::Ask}) {
        const auto r = ParseCommandLine({"--consent", engine::sdk::ConsentAnswerName(answer)});
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(r.options->consent, answer);
    }
    EXPECT_FALSE(ParseCommandLine({}).options->consent) << "unset: the window asks, a headless run accepts";
}

// gamesSignInGiven follows the signin part and not the --games option as a whole: "latency=2" sets
// the latency and leaves the flag false.
TEST(CommandLine, TheGamesServiceSettingsAreReadOverTheDefaults) {
    const auto r = ParseCommandLine({"--games", "latency=0.5,signin=fail"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->games.signIn, engine::sdk::SignInAnswer::Fail);
    EXPECT_FLOAT_EQ(r.options->games.latencySeconds, 0.5f);
    EXPECT_TRUE(r.options->gamesSignInGiven);
    const auto latencyOnly = ParseCommandLine({"--games", "latency=2"});
    ASSERT_TRUE(latencyOnly.options);
    EXPECT_FALSE(latencyOnly.options->gamesSignInGiven) << "the sign-in is still left to the kind of run";
}

// Plain http passes for the loopback address, port included, and is refused for another host.
// These errors are compared whole, not by a fragment, so each word counts.
TEST(CommandLine, TheServersAddressesAreHttpsOrThisMachinesHttp) {
    const auto r = ParseCommandLine({"--crosspromo-url", "http://127.0.0.1:8765/", "--settings-url",
                                     "https://settings.kettlebird.example/thumpyard"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->crossPromotionUrl, "http://127.0.0.1:8765") << "the trailing slash goes";
    EXPECT_EQ(r.options->settingsUrl, "https://settings.kettlebird.example/thumpyard");
    // A missing value and an empty one are separate cases with separate messages: "needs an
    // address" and "no address".
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--crosspromo-url"}, "thumpyard: --crosspromo-url needs an address"},
        {{"--crosspromo-url", "http://crosspromo.kettlebird.example"},
         "thumpyard: --crosspromo-url plain http is only for this machine (use https)"},
        {{"--settings-url", "file:///tmp/settings.json"}, "thumpyard: --settings-url not a well-formed web address"},
        {{"--settings-url", ""}, "thumpyard: --settings-url no address"},
    };
    for (const auto& c : refused) {
        const auto bad = ParseCommandLine(c.args);
        EXPECT_FALSE(bad.options);
        EXPECT_EQ(bad.error, c.error);
    }
}

// Each case pairs bad arguments with a fragment its error must contain, often just the option's
// name, so most wording can change freely.
TEST(CommandLine, RefusesBadInputWithOneClearLine) {
    // Numbers are read strictly: spaces, a plus sign, hex and trailing letters are refused, not
    // skipped. 18446744073709551616 is one more than a uint64_t can hold and must not wrap to 0.
    // "1e3" is refused as a seed, though --seconds accepts it.
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "1e99"}, "--seconds"},
        {{"--seconds", "1e30"}, "at most 604800"},
        {{"--seconds", "604800.5"}, "at most 604800"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "1e-400"}, "--seconds"},
        {{"--seconds", "0x10"}, "--seconds"},
        {{"--seconds", " 1"}, "--seconds"},
        {{"--seconds", "1 "}, "--seconds"},
        {{"--seconds", "+1"}, "--seconds"},
        {{"--seconds", "1,5"}, "--seconds"},
        {{"--seconds", ""}, "--seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--seed", " 1"}, "--seed"},
        {{"--seed", "1 "}, "--seed"},
        {{"--seed", "+1"}, "--seed"},
        {{"--seed", "1e3"}, "--seed"},
        {{"--size", "7681x720"}, "--size"},
        {{"--size", "99999999999999999999x720"}, "--size"},
        {{"--size", " 1280x720"}, "--size"},
        {{"--size", "1280x720 "}, "--size"},
        {{"--size", "+1280x720"}, "--size"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "1280x-720"}, "--size"},
        {{"--screenshot", "shot.jpg"}, ".png"},
        {{"--screenshot"}, ".png"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--ui-script"}, "--ui-script"},
        {{"--ui-script", ""}, "--ui-script"},
        {{"--ads"}, "--ads"},
        {{"--ads", ""}, "--ads"},
        {{"--ads", "fill=2"}, "fill needs a number from 0 to 1"},
        {{"--ads", "latency=-1"}, "latency needs seconds"},
        {{"--ads", "watch=half"}, "watch needs full, skip or error"},
        {{"--ads", "colour=red"}, "unknown setting 'colour'"},
        {{"--consent"}, "--consent needs accept, decline or ask"},
        {{"--consent", "yes"}, "--consent needs accept, decline or ask"},
        {{"--games"}, "--games needs settings"},
        {{"--games", "signin=maybe"}, "signin needs accept, decline, fail or ask"},
        {{"--games", "latency=61"}, "latency needs seconds from 0 to 60"},
        {{"--games", "latency=1e3"}, "latency needs seconds from 0 to 60"},
        {{"--games", "fill=1"}, "unknown setting 'fill' (signin, latency)"},
    };
    // EXPECT lets the loop go on after a failure, so one run reports every bad case. The first
    // message prints args.front(), so a case needs at least one argument.
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args.front();
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

// The accepting side of the limits refused above: 604800 seconds passes where 604800.5 does not,
// and a width of 7680 passes where 7681 does not. Cases that leave out the seed or the size expect
// the defaults, 0 and 1280x720.
TEST(CommandLine, AcceptsNumbersUpToTheirBounds) {
    const struct {
        std::vector<std::string> args;
        float seconds;
        uint64_t seed;
        int width, height;
    } cases[] = {
        {{"--seconds", "604800"}, 604800.0f, 0, 1280, 720},
        {{"--seconds", "0.5", "--seed", "18446744073709551615"}, 0.5f, 18446744073709551615u, 1280, 720},
        {{"--seconds", "1e3", "--seed", "0"}, 1000.0f, 0, 1280, 720},
        {{"--seconds", "2.50", "--size", "160x90"}, 2.5f, 0, 160, 90},
        {{"--seconds", "60", "--size", "7680x4320"}, 60.0f, 0, 7680, 4320},
    };
    for (const auto& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // The message reads args[1], so each case needs at least two arguments. A refusal here
        // ends the whole test, and the cases after it are not tried.
        ASSERT_TRUE(r.options) << c.args[1] << ": " << r.error;
        EXPECT_FLOAT_EQ(r.options->seconds, c.seconds);
        EXPECT_EQ(r.options->seed, c.seed);
        EXPECT_EQ(r.options->width, c.width);
        EXPECT_EQ(r.options->height, c.height);
    }
}

}  // namespace
}  // namespace thumpyard
