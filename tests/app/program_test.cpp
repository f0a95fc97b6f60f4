/*
 * Runs the real game with chosen command-line options and judges it by what it leaves behind: its
 * exit status, the JSON report on stdout, the text on stderr, a screenshot, and the diaries under
 * the data folder. The fixture gives each test its own temporary directory, so a data folder
 * starts empty unless the test fills it first, as the one with badly encoded names does. The exact
 * numbers and the comparison of two runs depend on fixed seeds and on the headless run counting
 * simulated time, not real time.
 */
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <SDL_image.h>

#include "engine/platform/Preferences.h"
#include "progress/Helper.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using RunResult = thumpyard::test::ProgramRun;

// Runs the real program with a fresh data folder; stdout is captured, stderr kept apart.
RunResult Thumpyard(const std::string& args, const fs::path& dataDir, const fs::path& errFile) {
    return thumpyard::test::RunProgram(args + " --data-dir " + dataDir.string(), errFile.string());
}

class Program : public ::testing::Test {
protected:

    // Reads the file afresh at each call, so it gives the stderr text as it is now; a file that
    // cannot be opened reads as an empty string.
    std::string Err() const {
        std::ifstream in(dir_ / "err.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    engine::test::TempDir temp_;
    // Declared after temp_ because members are initialised in the order of declaration and this
    // one takes its path from temp_.
    fs::path dir_{temp_.Path()};
};

TEST_F(Program, HeadlessAutostartReportsTheWholeCast) {
    // No ad loads: a card at the death screen would hold the match's clock (checked below).
    const RunResult r =
        Thumpyard("--headless --seed 1 --seconds 30 --autostart --report --ads fill=0", dir_ / "data", dir_ / "err.txt");
    // Stops the test here when the run failed, so that its stderr is shown instead of an exception
    // from parsing output that is no report.
    ASSERT_EQ(r.status, 0) << Err();
    const auto report = nlohmann::json::parse(r.out);
    for (const char* key : {"seed", "sim_seconds", "frames", "wall_seconds", "fighters", "bots_active", "worms", "moles",
                            "pieces_active", "player_active", "bot_respawns", "session_count", "ads", "ad_goals",
                            "revives", "analytics", "consent"})
        EXPECT_TRUE(report.contains(key)) << key;
    EXPECT_EQ(report["seed"], 1);
    // The player and the 25 bots checked below.
    EXPECT_EQ(report["fighters"].size(), 26u);
    EXPECT_EQ(report["worms"], 40);
    EXPECT_EQ(report["moles"], 5);
    EXPECT_EQ(report["bots_active"], 25);
    EXPECT_GT(report["player_alive_seconds"].get<double>(), 0.0) << "autostart began a match";
    // A fresh install: autostart pressed Play on the menu and closed the first-time tutorial.
    EXPECT_EQ(report["tutorial_seen"], true);
    // The player may or may not have died by the end of the 30 seconds, so either panel is right.
    EXPECT_TRUE(report["top_panel"] == "Game" || report["top_panel"] == "Dead") << report["top_panel"];
    // 30 simulated seconds at 60 frames each make 1800.
    EXPECT_EQ(report["frames"], 1800);
    EXPECT_NEAR(report["sim_seconds"].get<double>(), 30.0, 1e-3);
}

TEST_F(Program, AnAdAtEveryDeathScreenEarnsItsGoalPointsAndOneAttributionEvent) {
    const fs::path data = dir_ / "data";
    const RunResult r = Thumpyard("--headless --seed 4 --seconds 200 --autostart --autopilot --report --ads fill=1,latency=1",
                                  data, dir_ / "err.txt");
    ASSERT_EQ(r.status, 0) << Err();
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_GE(report["session_count"], 1);
    const auto& interstitial = report["ads"]["interstitial"];
    const int shown = interstitial["shown"];
    EXPECT_GT(shown, 0);
    // Each one watched and closed; the last may still be on screen when the run ends.
    const int closed = interstitial["results"]["CLOSE"];
    // With 7 shown, 7 or 6 closed is accepted.
    EXPECT_TRUE(closed == shown || closed == shown - 1) << closed << " of " << shown;
    EXPECT_EQ(interstitial["results"]["ERROR"], 0);
    // A death that a revive video turned back never reached the death screen.
    const int deathScreens = report["player_deaths"].get<int>() - report["revives"]["completed"].get<int>();
    // With 5 deaths and 2 completed revives there were 3 death screens, so at least 2 ads must
    // have been shown.
    EXPECT_GE(shown, deathScreens - 1) << "one at every death screen (the last may still be coming)";
    const int rewarded = report["ads"]["rewarded"]["shown"];
    // 3 interstitials and 2 rewarded videos would give 10 * 3 + 25 * 2 = 80 points. The factors
    // are the InterstitialPoint and RewardedPoint that services_config_test.cpp expects in the
    // shipped configuration.
    EXPECT_EQ(report["ad_goals"]["points"], 10 * shown + 25 * rewarded);
    std::ifstream attribution(data / "sdk" / "attribution.jsonl");
    int tracked = 0;
    // The comparison adds 1 for a "track" line and 0 for another call.
    for (std::string line; std::getline(attribution, line);) tracked += nlohmann::json::parse(line)["call"] == "track";
    EXPECT_EQ(tracked, shown + rewarded);
}

TEST_F(Program, OfflineNoAdIsEverAskedOfTheNetwork) {
    const fs::path data = dir_ / "data";
    const RunResult r = Thumpyard("--headless --seed 4 --seconds 60 --autostart --autopilot --report --offline", data, dir_ / "err.txt");
    ASSERT_EQ(r.status, 0) << Err();
    const auto report = nlohmann::json::parse(r.out);
    // Shows that the game did want ads, so the zero attempts below are due to being offline and
    // not to a run in which no ad was due.
    EXPECT_GT(report["ads"]["interstitial"]["requests"], 0);
    EXPECT_EQ(report["ads"]["interstitial"]["attempts"], 0);
    EXPECT_EQ(report["ads"]["rewarded"]["attempts"], 0);
    std::ifstream diary(data / "sdk" / "ads.jsonl");
    for (std::string line; std::getline(diary, line);) EXPECT_NE(nlohmann::json::parse(line)["call"], "load") << line;
}

TEST_F(Program, SameSeedSameReport) {
    const std::string args = "--headless --seed 77 --seconds 5 --autostart --report";
    // Each run has its own data folder, so the second does not start from what the first one
    // saved.
    auto a = nlohmann::json::parse(Thumpyard(args, dir_ / "a", dir_ / "err.txt").out);
    auto b = nlohmann::json::parse(Thumpyard(args, dir_ / "b", dir_ / "err.txt").out);
    // The real duration differs from run to run. Everything else has to match, so a new report
    // field that depends on the real clock must be erased here as well.
    a.erase("wall_seconds");
    b.erase("wall_seconds");
    EXPECT_EQ(a, b);
}

TEST_F(Program, HeadlessScreenshotIsAPictureOfTheRequestedSize) {
    const fs::path shot = dir_ / "shot.png";
    const RunResult r = Thumpyard("--headless --seed 2 --seconds 1 --size 640x360 --screenshot " + shot.string(), dir_ / "data",
                            dir_ / "err.txt");
    ASSERT_EQ(r.status, 0) << Err();
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 640);
    EXPECT_EQ(image->h, 360);
    SDL_FreeSurface(image);
}

TEST_F(Program, BadOptionsExitWithStatusTwoAndOneLine) {
    // The last two are forms that strtod accepts, as a huge number and as hexadecimal 16, so
    // converting the text without an error is not enough to make a value valid.
    for (const char* args : {"--warp", "--seed x", "--size 3x3", "--seconds 1e30", "--seconds 0x10"}) {
        const RunResult r = Thumpyard(args, dir_ / "data", dir_ / "err.txt");
        EXPECT_EQ(r.status, 2) << args;
        const std::string err = Err();
        // Counts line ends, so a message without its final newline would fail with 0.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(r.out.empty());
    }
}

// A data folder whose stored name (written there by another tool) and saved skin name (a
// character reference to half a surrogate pair) are not UTF-8.
void WriteBadNames(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    std::string error;
    const auto prefs = engine::Preferences::Open(dataDir.string(), &error);
    // A fatal assertion needs a function that returns void, and when it fails it leaves only this
    // helper, not the test that called it.
    ASSERT_TRUE(prefs) << error;
    const char* const assets = std::getenv("THUMPYARD_ASSETS");
    thumpyard::Helper::LoadPassphrase(assets ? assets : THUMPYARD_SOURCE_ASSETS);
    // The character reference is plain ASCII here; it turns into half a surrogate pair, which has
    // no valid UTF-8 form, only when the XML is parsed.
    const std::string record =
        "<?xml version=\"1.0\"?><SaveState><isFirstPlay>false</isFirstPlay>"
        "<equippedSkinName>cook&#xD800;</equippedSkinName></SaveState>";
    prefs->SetString("save", thumpyard::Helper::Encrypt(record));
    // The byte FF occurs nowhere in valid UTF-8. The literal is split because "a" is a hexadecimal
    // digit and would otherwise be read as part of the escape.
    prefs->SetString("PlayerName", "Ad\xFF" "a");
    prefs->SetInt("TutorialSeen", 1);
    ASSERT_TRUE(prefs->Save(&error)) << error;
}

TEST_F(Program, AReportShowsNamesThatAreNotUtf8WithReplacementCharacters) {
    WriteBadNames(dir_ / "data");
    const RunResult r = Thumpyard("--headless --seed 3 --seconds 2 --autostart --report", dir_ / "data", dir_ / "err.txt");
    ASSERT_EQ(r.status, 0) << Err();
    const auto report = nlohmann::json::parse(r.out);
    const auto player = std::find_if(report["fighters"].begin(), report["fighters"].end(),
                                     [](const nlohmann::json& f) { return f["is_player"] == true; });
    ASSERT_NE(player, report["fighters"].end());
    // The one bad byte becomes one U+FFFD, and the letters on both sides of it stay.
    EXPECT_EQ((*player)["name"], "Ad\uFFFDa");
    const std::string skin = report["equipped_skin"];
    EXPECT_TRUE(skin.starts_with("cook")) << skin;
    // Asks for at least one replacement character, not an exact count, since a lone surrogate may
    // be replaced as a whole or byte by byte.
    EXPECT_NE(skin.find("\uFFFD"), std::string::npos) << skin;
}

TEST_F(Program, HelpAndVersion) {
    EXPECT_NE(Thumpyard("--help", dir_ / "data", dir_ / "err.txt").out.find("--headless"), std::string::npos);
    EXPECT_NE(Thumpyard("--version", dir_ / "data", dir_ / "err.txt").out.find("thumpyard "), std::string::npos);
}

}  // namespace
