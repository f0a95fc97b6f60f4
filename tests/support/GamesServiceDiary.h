#pragma once
// The desktop games service's diary read back: what the game asked of it and what it answered.

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/games/DesktopGamesService.h"
#include "support/HeadlessGame.h"

namespace thumpyard::test {

inline std::vector<nlohmann::json> GamesServiceLines(HeadlessGame& game) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(game.GamesService().DiaryPath());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The lines of one call (or of the answers to it, with `answers`).
inline std::vector<nlohmann::json> GamesServiceCalls(HeadlessGame& game, const std::string& call, bool answers = false) {
    std::vector<nlohmann::json> found;
    for (nlohmann::json& line : GamesServiceLines(game))
        if (answers ? (line["call"] == "answer" && line.value("of", "") == call) : line["call"] == call)
            found.push_back(std::move(line));
    return found;
}

// The scores a leaderboard took, in the order they were posted: (board, score).
inline std::vector<std::pair<std::string, int64_t>> PostedScores(HeadlessGame& game) {
    std::vector<std::pair<std::string, int64_t>> posted;
    for (const nlohmann::json& line : GamesServiceCalls(game, "reportScore", true))
        if (line["result"] == true) posted.emplace_back(line["board"].get<std::string>(), line["score"].get<int64_t>());
    return posted;
}

}  // namespace thumpyard::test
