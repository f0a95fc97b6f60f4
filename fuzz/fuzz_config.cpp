// The config loader: each input stands in turn for game.json, palettes.json and skins.json,
// beside the shipped texts of the other two. Only engine::ConfigError may come out, and its
// message is one line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/SceneConfig.h"
#include "config/GameConfig.h"
#include "engine/platform/ConfigFile.h"

namespace {

using thumpyard::GameConfig;

constexpr std::array<std::string GameConfig::Texts::*, 3> FILES{&GameConfig::Texts::game, &GameConfig::Texts::palettes,
                                                                 &GameConfig::Texts::skins};

GameConfig::Texts shipped;

std::string Shipped(const char* file) {
    return engine::ConfigFile::ReadText(std::string(THUMPYARD_SOURCE_ASSETS) + "/config/" + file, file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shipped = {Shipped("game.json"), Shipped("palettes.json"), Shipped("skins.json")};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (std::string GameConfig::Texts::*file : FILES) {
        GameConfig::Texts texts = shipped;
        texts.*file = input;
        try {
            GameConfig::Parse(texts, thumpyard::ScenePoolMinimums());
        } catch (const engine::ConfigError& e) {
            thumpyard::fuzz::Require(thumpyard::fuzz::IsOneLine(e.what()), "a config error is one line");
        }
    }
    return 0;
}
