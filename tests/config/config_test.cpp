#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/ConfigFile.h"
#include "app/SceneConfig.h"
#include "config/GameConfig.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;

std::string SourceConfig() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return std::string(env ? env : THUMPYARD_SOURCE_ASSETS) + "/config";
}

nlohmann::json Read(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// A copy of the shipped config in a temporary folder, with one file edited.
class ConfigCopy {
public:
    ConfigCopy() {
        for (const char* f : {"game.json", "palettes.json", "skins.json"}) fs::copy_file(fs::path(SourceConfig()) / f, dir_ / f);
    }
    void Edit(const char* file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j = Read(dir_ / file);
        edit(j);
        std::ofstream(dir_ / file) << j.dump(2);
    }
    void Write(const char* file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    std::string Dir() const { return dir_.string(); }

private:
    engine::test::TempDir temp_;
    fs::path dir_{temp_.Path()};
};

TEST(GameConfig, ShippedConfigLoadsWithThePopulationAndTwelveSkins) {
    const GameConfig c = LoadGameConfig(SourceConfig());
    EXPECT_GE(c.pools.at("Human"), 25);
    EXPECT_GE(c.pools.at("Diglet"), 40);
    EXPECT_GE(c.pools.at("Mole"), 5);
    EXPECT_GE(c.humanColorList.size(), 8u);
    EXPECT_EQ(c.humanColorList.size(), c.mouthColorList.size());
    EXPECT_EQ(c.skins.size(), 12u);
    EXPECT_TRUE(c.skins.front().isDefaultSkin);
    EXPECT_EQ(c.skins.front().bodySkinName, "defaultSkin");
    EXPECT_EQ(c.skins.front().displayName, "Classic");
}

// How many progress thresholds apply to a skin.
int ThresholdCount(const SkinDefinition& s) {
    return (s.killProgressCount != 0) + (s.oneGameKillCount != 0) + (s.scoreCount != 0) + (s.surviveTime != 0) +
           (s.maxComboCount != 0);
}

TEST(GameConfig, EachSocialPageUnlocksOneSkinShownAfterTheProgressSkins) {
    const GameConfig c = LoadGameConfig(SourceConfig());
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
    ASSERT_GT(lastProgressSkin, 0u);
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        std::vector<size_t> tied;
        for (size_t i = 0; i < c.skins.size(); ++i)
            if (c.skins[i].*p.flag) tied.push_back(i);
        ASSERT_EQ(tied.size(), 1u);
        const SkinDefinition& skin = c.skins[tied.front()];
        EXPECT_GT(tied.front(), lastProgressSkin) << "the strip shows the page skins after the progress skins";
        EXPECT_EQ(ThresholdCount(skin), 0) << "only following the page unlocks " << skin.bodySkinName;
        EXPECT_FALSE(skin.isDefaultSkin);
        const int pagesTied = skin.isLikeFacebookSkin + skin.isFollowTwitterSkin + skin.isYoutubeSkin + skin.isInstagramSkin;
        EXPECT_EQ(pagesTied, 1) << skin.bodySkinName;
    }
}

TEST(GameConfig, ASkinWithoutADisplayNameShowsItsNameInWords) {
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
        const nlohmann::json plain = skins[1];
        for (const auto& c : cases) {
            const auto shipped = [&](const nlohmann::json& s) { return s["bodySkinName"] == c.bodySkinName; };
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
        ASSERT_NE(skin, config.skins.end()) << c.bodySkinName;
        EXPECT_EQ(skin->displayName, c.displayName);
    }
}

TEST(GameConfig, ProblemsNameTheFileTheKeyAndWhatIsWrong) {
    using J = nlohmann::json;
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
    };
    for (const auto& c : cases) {
        ConfigCopy copy;
        copy.Edit(c.file, c.edit);
        try {
            LoadGameConfig(copy.Dir());
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::ConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(GameConfig, BrokenJsonAndMissingFilesAreClearErrors) {
    ConfigCopy copy;
    copy.Write("game.json", "{ \"arena\": ");
    EXPECT_THROW(
        {
            try {
                LoadGameConfig(copy.Dir());
            } catch (const engine::ConfigError& e) {
                EXPECT_NE(std::string(e.what()).find("config/game.json: not valid JSON"), std::string::npos);
                throw;
            }
        },
        engine::ConfigError);
    EXPECT_THROW(LoadGameConfig("/nonexistent/config"), engine::ConfigError);
}

}  // namespace
}  // namespace thumpyard
