/*
 * Checks the loading of the game's JSON configuration, both the shipped files and damaged copies
 * of them. A failing case usually makes a ConfigCopy, edits it as JSON or as raw text, and looks
 * for the expected words in the message of the ConfigError that LoadGameConfig throws. The shipped
 * assets are only read; each change happens in a temporary folder. One test runs the whole program
 * to see that such an error reaches the player as one line and an exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ConfigFile.h"
#include "engine/platform/ScopedEnv.h"
#include "app/SceneConfig.h"
#include "config/GameConfig.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;

// The environment variable wins over the path built into the test, so the same tests can run
// against assets in another place.
std::string SourceAssets() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return env ? env : THUMPYARD_SOURCE_ASSETS;
}

std::string SourceConfig() { return SourceAssets() + "/config"; }

// A file that cannot be opened reads as empty text, on which parse() throws, so a wrong path
// cannot pass for an empty config.
nlohmann::json Read(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// A copy of the shipped assets in a temporary folder, with one config file edited.
class ConfigCopy {
public:
    // Copies the whole asset tree and not just config/, so that AssetsRoot() can serve as the
    // asset folder of a program run.
    ConfigCopy() { fs::copy(SourceAssets(), assets_, fs::copy_options::recursive); }
    // Lets `edit` change the parsed file in place and writes it back. The result is laid out
    // afresh with sorted keys, so text that must stay as written, or that the parser itself
    // rejects, such as 1e999, has to go through Replace().
    void Edit(const char* file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j = Read(dir_ / file);
        edit(j);
        std::ofstream(dir_ / file) << j.dump(2);
    }
    void Write(const char* file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    // Replaces the one place `shipped` is written in the file; false when it is not there once.
    bool Replace(const char* file, const std::string& shipped, const std::string& replacement) {
        std::ifstream in(dir_ / file);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        const size_t at = text.find(shipped);
        // The second search starts one character after the first hit. A text that occurs twice is
        // refused, because the edit might land on a different key than the case means.
        if (at == std::string::npos || text.find(shipped, at + 1) != std::string::npos) return false;
        Write(file, text.replace(at, shipped.size(), replacement));
        return true;
    }
    std::string Dir() const { return dir_.string(); }
    std::string AssetsRoot() const { return assets_.string(); }

private:
    // The order of these three members matters: each path is built from the one above it, and
    // members are initialized in the order of declaration.
    engine::test::TempDir temp_;
    fs::path assets_{fs::path(temp_.Path()) / "assets"};
    fs::path dir_{assets_ / "config"};
};

// The config error that loading `copy` gives, or "" when it loads.
std::string ConfigProblem(const ConfigCopy& copy) {
    // Only ConfigError is turned into text. Another kind of exception passes through and fails the
    // test, so a raw parser or file system error is not mistaken for a proper message.
    try {
        LoadGameConfig(copy.Dir());
    } catch (const engine::ConfigError& e) {
        return e.what();
    }
    return "";
}

TEST(GameConfig, ShippedConfigLoadsWithThePopulationAndTwelveSkins) {
    const GameConfig c = LoadGameConfig(SourceConfig());
    EXPECT_GE(c.pools.at("Human"), 25);
    EXPECT_GE(c.pools.at("Diglet"), 40);
    EXPECT_GE(c.pools.at("Mole"), 5);
    EXPECT_GE(c.humanColorList.size(), 8u);
    // The lists belong together, and the loader refuses palettes in which their lengths differ.
    EXPECT_EQ(c.humanColorList.size(), c.mouthColorList.size());
    EXPECT_EQ(c.skins.size(), 12u);
    // The default skin has to come first in the catalogue; later cases rely on skins[0] being the
    // classic one.
    EXPECT_TRUE(c.skins.front().isDefaultSkin);
    EXPECT_EQ(c.skins.front().bodySkinName, "defaultSkin");
    EXPECT_EQ(c.skins.front().displayName, "Classic");
}

// How many progress thresholds apply to a skin.
int ThresholdCount(const SkinDefinition& s) {
    // Each comparison adds 0 or 1. A threshold of 0 means that the condition is not used.
    return (s.killProgressCount != 0) + (s.oneGameKillCount != 0) + (s.scoreCount != 0) + (s.surviveTime != 0) +
           (s.maxComboCount != 0);
}

TEST(GameConfig, EachSocialPageUnlocksOneSkinShownAfterTheProgressSkins) {
    const GameConfig c = LoadGameConfig(SourceConfig());
    // Pointers to members let one loop check the four flags, each read below as
    // c.skins[i].*p.flag.
    const struct {
        const char* page;
        bool SkinDefinition::*flag;
    } pages[] = {{"Facebook", &SkinDefinition::isLikeFacebookSkin},
                 {"Twitter", &SkinDefinition::isFollowTwitterSkin},
                 {"YouTube", &SkinDefinition::isYoutubeSkin},
                 {"Instagram", &SkinDefinition::isInstagramSkin}};
    size_t lastProgressSkin = 0;
    for (size_t i = 0; i < c.skins.size(); ++i)
        if (ThresholdCount(c.skins[i]) > 0) lastProgressSkin = i;
    // A 0 would mean that no skin beyond the first has a threshold, and the order check below
    // would then prove next to nothing.
    ASSERT_GT(lastProgressSkin, 0u);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        std::vector<size_t> tied;
        for (size_t i = 0; i < c.skins.size(); ++i)
            if (c.skins[i].*p.flag) tied.push_back(i);
        // Exactly one skin for each page; this also makes the front() below valid.
        ASSERT_EQ(tied.size(), 1u);
        const SkinDefinition& skin = c.skins[tied.front()];
        EXPECT_GT(tied.front(), lastProgressSkin) << "the strip shows the page skins after the progress skins";
        EXPECT_EQ(ThresholdCount(skin), 0) << "only following the page unlocks " << skin.bodySkinName;
        EXPECT_FALSE(skin.isDefaultSkin);
        // The flags add up as 0 or 1, so a skin tied to two pages at once gives 2 and fails.
        const int pagesTied = skin.isLikeFacebookSkin + skin.isFollowTwitterSkin + skin.isYoutubeSkin + skin.isInstagramSkin;
        EXPECT_EQ(pagesTied, 1) << skin.bodySkinName;
    }
}

TEST(GameConfig, ContrastRatioRunsFromOneForTheSameColourToTwentyOneForBlackOnWhite) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21 and two equal colours give 1. The lighter colour always goes on top,
    // which is why swapping the arguments changes nothing.
    const struct {
        engine::Color a, b;
        float ratio;
    } cases[] = {
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},  // either way round
        {{0.5f, 0.2f, 0.9f, 1}, {0.5f, 0.2f, 0.9f, 1}, 1.0f},
        {{0.4666f, 0.4666f, 0.4666f, 1}, {1, 1, 1, 1}, 4.48f},  // #777777 on white, the guidelines' own example
    };
    for (const auto& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.02f);
    // Every shipped skin's bolt stands out from its plate; the classic skin's from the palette's.
    const GameConfig config = LoadGameConfig(SourceConfig());
    // The loaded values are checked here, so the classic skin is covered as well, with the bolt
    // colour it ends up with after loading.
    for (const SkinDefinition& skin : config.skins)
        EXPECT_GE(ContrastRatio(skin.skillIconColor, skin.skillButtonColor), SkinDefinition::MIN_SPRINT_ICON_CONTRAST)
            << skin.bodySkinName;
}

TEST(GameConfig, ASkinWithoutADisplayNameShowsItsNameInWords) {
    // A capital begins a new word, but a run of capitals stays together until the one that starts
    // the next word: "myURLSkin" becomes "My URL Skin". A digit stays with the word before it, as
    // in "Level2 Boss".
    const struct {
        const char* bodySkinName;
        const char* displayName;
    } cases[] = {
        {"laundryMan", "Laundry Man"},   {"metalHead", "Metal Head"},   {"cook", "Cook"},
        {"defaultSkin", "Default Skin"}, {"bigHatDay", "Big Hat Day"}, {"myURLSkin", "My URL Skin"},
        {"level2Boss", "Level2 Boss"},   {"x", "X"},
    };
    ConfigCopy copy;
    // No entry gives a displayName; names the catalogue lacks are added as copies of one of its entries.
    copy.Edit("skins.json", [&](nlohmann::json& j) {
        nlohmann::json& skins = j["skins"];
        for (nlohmann::json& s : skins) s.erase("displayName");
        // Taken after the erase above, so the copies have no displayName either. Entry 1 is not
        // the default skin, so copying it keeps the rule that exactly one skin is the default.
        const nlohmann::json plain = skins[1];
        for (const auto& c : cases) {
            const auto shipped = [&](const nlohmann::json& s) { return s["bodySkinName"] == c.bodySkinName; };
            // A name already in the catalogue must not be added again, since the loader refuses a
            // skin that is listed twice.
            if (std::any_of(skins.begin(), skins.end(), shipped)) continue;
            nlohmann::json extra = plain;
            extra["bodySkinName"] = c.bodySkinName;
            skins.push_back(extra);
        }
    });
    const GameConfig config = LoadGameConfig(copy.Dir());
    for (const auto& c : cases) {
        const auto skin = std::find_if(config.skins.begin(), config.skins.end(),
                                       [&](const SkinDefinition& s) { return s.bodySkinName == c.bodySkinName; });
        // Stops before `skin` is dereferenced if the loader lost the entry.
        ASSERT_NE(skin, config.skins.end()) << c.bodySkinName;
        EXPECT_EQ(skin->displayName, c.displayName);
    }
}

TEST(GameConfig, ProblemsNameTheFileTheKeyAndWhatIsWrong) {
    using J = nlohmann::json;
    // Each row breaks a single rule and gives the words the message must contain. The indices
    // refer to the shipped order of skins and colours, so reordering those files means updating
    // the rows. In the contrast rows the changed colour comes out close to its partner, which
    // brings the ratio near 1 and below the required 3.0.
    const struct {
        const char* file;
        std::function<void(J&)> edit;
        const char* message;
    } cases[] = {
        {"game.json", [](J& j) { j["arena"].erase("max_x_position"); }, "config/game.json: arena.max_x_position: missing"},
        {"game.json", [](J& j) { j["arena"]["min_y_position"] = "low"; }, "arena.min_y_position: expected a number"},
        {"game.json", [](J& j) { j["arena"]["max_x_position"] = -100; }, "arena.max_x_position: must be greater than min_x_position"},
        {"game.json", [](J& j) { j["fighters"]["killCountToReachMax"] = 0; }, "fighters.killCountToReachMax: must be above 0"},
        {"game.json", [](J& j) { j["pools"]["Diglet"] = 39; }, "pools.Diglet: must be at least 40"},
        {"game.json", [](J& j) { j["hud"]["comboAnimStartTime"] = 3.0; }, "hud.comboAnimStartTime: must be shorter than"},
        {"game.json", [](J& j) { j["hud"].erase("tutorialSprintText"); }, "hud.tutorialSprintText: missing"},
        {"game.json", [](J& j) { j["camera"]["cameraFirstPosition"] = J::array({0, 0}); }, "camera.cameraFirstPosition: expected three numbers"},
        {"palettes.json", [](J& j) { j["mouthColorList"].erase(0); }, "config/palettes.json: mouthColorList: must hold as many colours"},
        {"palettes.json", [](J& j) { j["humanColorList"][2] = "red"; }, "humanColorList[2]: expected a colour"},
        {"skins.json", [](J& j) { j["skins"][1]["isDefaultSkin"] = true; }, "exactly one skin"},
        {"skins.json", [](J& j) { j["skins"].erase(7); }, "the bots' skin \"cowboy\" is missing"},
        {"skins.json", [](J& j) { j["skins"][2]["bodySkinName"] = "laundryMan"; }, "\"laundryMan\" is listed twice"},
        {"skins.json", [](J& j) { j["skins"][1]["displayName"] = 7; }, "config/skins.json: skins[1].displayName: expected a text"},
        {"skins.json", [](J& j) { j["skins"][4]["displayName"] = J::array({"Metal", "Head"}); }, "skins[4].displayName: expected a text"},
        {"skins.json", [](J& j) { j["skins"][3]["displayName"] = " "; }, "skins[3].displayName: must not be empty"},
        {"skins.json", [](J& j) { j["skins"][1]["isInstagramSkin"] = true; },
         "skins[1].killProgressCount: must be 0 for a skin unlocked by following a page"},
        // The sprint button's plate and bolt of each skin.
        {"skins.json", [](J& j) { j["skins"][2].erase("skillButtonColor"); }, "config/skins.json: skins[2].skillButtonColor: missing"},
        {"skins.json", [](J& j) { j["skins"][5]["skillButtonColor"] = "brown"; }, "skins[5].skillButtonColor: expected a colour"},
        {"skins.json", [](J& j) { j["skins"][3]["skillIconColor"] = "#7A4320"; },
         "config/skins.json: skins[3].skillIconColor: contrast 1.0:1 against skillButtonColor, needs at least 3.0:1"},
        {"skins.json", [](J& j) { j["skins"][10]["skillButtonColor"] = "#F0F0F0"; },
         "skins[10].skillIconColor: contrast 1.1:1 against skillButtonColor"},
        // The classic skin's bolt takes the palette's colours, on the classic skin's plate.
        {"skins.json", [](J& j) { j["skins"][0]["skillButtonColor"] = "#FFFFFF"; }, "skins[0].skillIconColor: contrast"},
        {"palettes.json", [](J& j) { j["sprintIconColorList"][4] = "#2A2533"; },
         "config/palettes.json: sprintIconColorList[4]: contrast 1.0:1 against the skillButtonColor of skin \"defaultSkin\""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, so that the damage of one case cannot hide or cause the error
        // of the next.
        ConfigCopy copy;
        copy.Edit(c.file, c.edit);
        const std::string problem = ConfigProblem(copy);
        // Looks for a part of the message, since some rows give only its beginning or its end. A
        // config that loads yields "", in which nothing is found, so a missing error fails too.
        EXPECT_NE(problem.find(c.message), std::string::npos) << "got \"" << problem << "\"";
    }
}

TEST(GameConfig, EveryNumberIsCheckedAgainstItsOwnRangeAndWhatItsTypeHolds) {
    // The rows replace raw text, because 1e999 is beyond a double and could not pass through
    // Edit(). 1e39 fits a double but not a float. 4294967296 is 2 to the power of 32: cut down to
    // a 32-bit int it would become 0, which pools.Piece allows, so it has to be caught before the
    // conversion.
    const struct {
        const char* file;
        const char* shipped;
        const char* written;
        const char* message;
    } cases[] = {
        // Too large for any machine number, for a float, for an int.
        {"game.json", "\"sprintCooldown\": 5.0", "\"sprintCooldown\": 1e999",
         "config/game.json: fighters.sprintCooldown: number overflow parsing '1e999'"},
        {"game.json", "\"sprintCooldown\": 5.0", "\"sprint\\nCooldown\": 1e999",
         "config/game.json: fighters.sprint\\x0ACooldown: number overflow"},  // a key's line break stays off the line
        {"game.json", "[0.0, 0.0, -10.0]", "[0.0, -1e999, -10.0]", "config/game.json: camera.cameraFirstPosition[1]: number overflow"},
        {"game.json", "\"sprintCooldown\": 5.0", "\"sprintCooldown\": 1e39",
         "config/game.json: fighters.sprintCooldown: the number 1e+39 is too large (a float holds up to 3.4e38)"},
        {"game.json", "\"Piece\": 320", "\"Piece\": 4294967296", "config/game.json: pools.Piece: the whole number 4294967296 is too large"},
        {"skins.json", "\"scoreCount\": 2000", "\"scoreCount\": -4294967296", "config/skins.json: skins[3].scoreCount: the whole number -4294967296"},
        // Each value's own bounds.
        {"game.json", "\"Piece\": 320", "\"Piece\": 2000000000", "config/game.json: pools.Piece: must be at most 2000"},
        {"game.json", "\"Piece\": 320", "\"Piece\": -1", "pools.Piece: must be at least 0"},
        {"game.json", "\"Piece\": 320", "\"Piece\": 320.5", "pools.Piece: expected a whole number"},
        {"game.json", "\"max_x_position\": 60.0", "\"max_x_position\": 1e6", "arena.max_x_position: must be at most 1000"},
        {"game.json", "\"wallMargin\": 1.5", "\"wallMargin\": -1", "arena.wallMargin: must be at least 0"},
        {"game.json", "\"maxHeadSize\": 2.2", "\"maxHeadSize\": 1e30", "fighters.maxHeadSize: must be at most 20"},
        {"game.json", "\"immunityCooldown\": 3.0", "\"immunityCooldown\": -3", "fighters.immunityCooldown: must be at least 0"},
        {"game.json", "\"sprintCooldown\": 5.0", "\"sprintCooldown\": 0", "fighters.sprintCooldown: must be above 0"},
        {"game.json", "\"lookAhead\": 0.25", "\"lookAhead\": 11", "camera.lookAhead: must be at most 10"},
        {"game.json", "\"attackButtonSize\": 220", "\"attackButtonSize\": 5000", "hud.attackButtonSize: must be at most 1080"},
        {"skins.json", "\"scoreCount\": 2000", "\"scoreCount\": -1", "config/skins.json: skins[3].scoreCount: must be at least 0"},
        {"skins.json", "\"surviveTime\": 150", "\"surviveTime\": 2000000", "skins[4].surviveTime: must be at most 1000000"},
    };
    for (const auto& c : cases) {
        ConfigCopy copy;
        // Fails when the shipped file no longer holds this exact text once. A retuned value
        // therefore needs its row changed too, instead of the case quietly testing nothing.
        ASSERT_TRUE(copy.Replace(c.file, c.shipped, c.written)) << c.shipped;
        const std::string problem = ConfigProblem(copy);
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.written << ": got \"" << problem << "\"";
        // Whatever the file contains, the message must stay on one line; the row with a line break
        // inside a key is the one that tries this.
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
}

TEST(GameConfig, ListsHaveAnUpperBound) {
    const struct {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    } cases[] = {
        {"palettes.json", [](nlohmann::json& j) {
             // 65 is one more than the limit. Every list gets the same length, so the rule that
             // the lists must match in size cannot be what fails.
             for (auto& [key, list] : j.items()) list = nlohmann::json(std::vector<std::string>(65, "#FFFFFF"));
         }, "config/palettes.json: humanColorList: must hold at most 64 colours"},
        {"skins.json", [](nlohmann::json& j) {
             // With the twelve shipped skins this makes 72, above the limit of 64. The numbered
             // names keep the copies from being refused as duplicates first.
             for (int i = 0; i < 60; ++i) {
                 nlohmann::json extra = j["skins"][1];
                 extra["bodySkinName"] = "extra" + std::to_string(i);
                 j["skins"].push_back(extra);
             }
         }, "config/skins.json: skins: must hold at most 64 skins"},
    };
    for (const auto& c : cases) {
        ConfigCopy copy;
        copy.Edit(c.file, c.edit);
        EXPECT_NE(ConfigProblem(copy).find(c.message), std::string::npos) << ConfigProblem(copy);
    }
}

TEST(GameConfig, SomethingElseInPlaceOfAFileIsSaidSo) {
    // `make` puts something in the place of skins.json after it has been removed. Opening a pipe
    // for reading normally waits for a writer, so the loader has to recognize one without blocking
    // on it. The link points to itself and can never be resolved.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* message;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "config/skins.json: is a folder, not a file"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "config/skins.json: is not a plain file"},
        {"nothing", [](const fs::path&) {}, "config/skins.json: cannot be read: No such file or directory"},
        {"a symlink loop", [](const fs::path& p) { fs::create_symlink(p, p); }, "config/skins.json: cannot be read: Too many levels"},
    };
    for (const auto& c : cases) {
        ConfigCopy copy;
        const fs::path file = fs::path(copy.Dir()) / "skins.json";
        // Has to go first: a folder, a pipe or a link cannot be created under a name that is still
        // taken.
        fs::remove(file);
        c.make(file);
        EXPECT_NE(ConfigProblem(copy).find(c.message), std::string::npos) << c.name << ": " << ConfigProblem(copy);
    }
}

TEST(GameConfig, TheProgramRefusesABadConfigWithOneLineAndStatusTwo) {
    ConfigCopy copy;
    ASSERT_TRUE(copy.Replace("game.json", "\"sprintCooldown\": 5.0", "\"sprintCooldown\": 1e999"));
    // Set after the copy was made, because SourceAssets() reads the same variable. It has to stay
    // in scope until the program has run.
    const engine::test::ScopedEnv assets("THUMPYARD_ASSETS", copy.AssetsRoot());
    engine::test::TempDir temp;
    const test::ProgramRun r = test::RunProgram("--headless --seconds 1 --report --data-dir " + temp.File("data"),
                                                temp.File("err.txt"));
    EXPECT_EQ(r.status, 2);
    // Compares the whole error output, so a second line, a stack trace or a missing final line
    // break would fail.
    EXPECT_EQ(r.err, "thumpyard: config/game.json: fighters.sprintCooldown: number overflow parsing '1e999'\n");
    // Even with --report nothing is printed, so a script that reads the report does not get half
    // of one.
    EXPECT_TRUE(r.out.empty());
}

TEST(GameConfig, BrokenJsonAndMissingFilesAreClearErrors) {
    ConfigCopy copy;
    // Cut off after the key, so the parser meets the end of the text where a value belongs.
    copy.Write("game.json", "{ \"arena\": ");
    EXPECT_THROW(
        {
            try {
                LoadGameConfig(copy.Dir());
            } catch (const engine::ConfigError& e) {
                EXPECT_NE(std::string(e.what()).find("config/game.json: not valid JSON"), std::string::npos);
                // Thrown on after its text was checked, so that EXPECT_THROW can still check the
                // type. If nothing is thrown, the inner check never runs and EXPECT_THROW reports
                // the failure.
                throw;
            }
        },
        engine::ConfigError);
    // A missing folder has to give the same error type as a broken file, so a caller needs only
    // one catch.
    EXPECT_THROW(LoadGameConfig("/nonexistent/config"), engine::ConfigError);
}

}  // namespace
}  // namespace thumpyard
