/*
 * Loads the game's configuration from a folder of three JSON files, first as shipped and then from
 * temporary copies that each carry one defect. A defect is made either by parsing a file, changing
 * the parsed value and writing it back, or by replacing the file's whole text. The loader must
 * then throw a ConfigError whose text tells the reader where the mistake is and what it is.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ConfigFile.h"
#include "app/GameConfig.h"
#include "support/TempDir.h"

namespace thumpyard {
namespace {

namespace fs = std::filesystem;

std::string SourceConfig() {
    const char* env = std::getenv("THUMPYARD_ASSETS");
    return std::string(env ? env : THUMPYARD_SOURCE_ASSETS) + "/config";
}

// Throws the JSON library's own exception on malformed text, so Edit needs a file that still
// parses; Write is the way to plant broken JSON.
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
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a later Load reads it.
        std::ofstream(dir_ / file) << j.dump(2);
    }
    void Write(const char* file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    std::string Dir() const { return dir_.string(); }

private:
    // Must stay declared above dir_, whose initialiser calls temp_.Path(); members are built in
    // declaration order.
    engine::test::TempDir temp_;
    fs::path dir_{temp_.Path()};
};

TEST(GameConfig, ShippedConfigLoadsWithThePopulationAndEightSkins) {
    const GameConfig c = GameConfig::Load(SourceConfig());
    EXPECT_GE(c.pools.at("Human"), 25);
    EXPECT_GE(c.pools.at("Diglet"), 40);
    EXPECT_GE(c.pools.at("Mole"), 5);
    EXPECT_GE(c.humanColorList.size(), 8u);
    EXPECT_EQ(c.humanColorList.size(), c.mouthColorList.size());
    EXPECT_EQ(c.skins.size(), 8u);
    EXPECT_TRUE(c.skins.front().isDefaultSkin);
    EXPECT_EQ(c.skins.front().bodySkinName, "defaultSkin");
}

TEST(GameConfig, ProblemsNameTheFileTheKeyAndWhatIsWrong) {
    using J = nlohmann::json;
    // Numeric cases sit just past a limit where they can: 39 Diglets against a minimum of 40, or a
    // kill count of 0 where it must be above 0.
    const struct {
        const char* file;
        std::function<void(J&)> edit;
        // Matched as a substring, so a case may leave out the file prefix or the end of the
        // sentence.
        const char* message;
    } cases[] = {
        {"game.json", [](J& j) { j["arena"].erase("max_x_position"); }, "config/game.json: arena.max_x_position: missing"},
        {"game.json", [](J& j) { j["arena"]["min_y_position"] = "low"; }, "arena.min_y_position: expected a number"},
        {"game.json", [](J& j) { j["arena"]["max_x_position"] = -100; }, "arena.max_x_position: must be greater than min_x_position"},
        {"game.json", [](J& j) { j["fighters"]["killCountToReachMax"] = 0; }, "fighters.killCountToReachMax: must be above 0"},
        {"game.json", [](J& j) { j["pools"]["Diglet"] = 39; }, "pools.Diglet: must be at least 40"},
        {"game.json", [](J& j) { j["camera"]["cameraFirstPosition"] = J::array({0, 0}); }, "camera.cameraFirstPosition: expected three numbers"},
        {"palettes.json", [](J& j) { j["mouthColorList"].erase(0); }, "config/palettes.json: mouthColorList: must hold as many colours"},
        {"palettes.json", [](J& j) { j["humanColorList"][2] = "red"; }, "humanColorList[2]: expected a colour"},
        {"skins.json", [](J& j) { j["skins"][1]["isDefaultSkin"] = true; }, "exactly one skin"},
        {"skins.json", [](J& j) { j["skins"].erase(7); }, "the bots' skin \"cowboy\" is missing"},
        {"skins.json", [](J& j) { j["skins"][2]["bodySkinName"] = "laundryMan"; }, "\"laundryMan\" is listed twice"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one defect from hiding the next.
        ConfigCopy copy;
        copy.Edit(c.file, c.edit);
        try {
            GameConfig::Load(copy.Dir());
            // Reached only when Load accepted the defect; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ConfigError& e) {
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
                GameConfig::Load(copy.Dir());
            } catch (const ConfigError& e) {
                EXPECT_NE(std::string(e.what()).find("config/game.json: not valid JSON"), std::string::npos);
                // Rethrown so that EXPECT_THROW sees the exception; swallowing it here would fail
                // the outer check.
                throw;
            }
        },
        ConfigError);
    EXPECT_THROW(GameConfig::Load("/nonexistent/config"), ConfigError);
}

}  // namespace
}  // namespace thumpyard
