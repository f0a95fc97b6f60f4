#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

// What the game sees of the games-services manager.
class ISocialPlatformManager {
public:
    virtual ~ISocialPlatformManager() = default;
    engine::Event<bool> AuthenticateCallback;

    // Posts a best to one leaderboard.
    virtual void ReportScore(int64_t score, const std::string& boardID) = 0;
};

// Games services kept on this machine: every posted score is remembered in order, so that
// the game (and its tests) can see what a leaderboard would have received.
class LocalSocialPlatformManager : public ISocialPlatformManager {
public:
    void ReportScore(int64_t score, const std::string& boardID) override { reports.emplace_back(boardID, score); }
    const std::vector<std::pair<std::string, int64_t>>& Reports() const { return reports; }

private:
    std::vector<std::pair<std::string, int64_t>> reports;
};

}  // namespace Kettlebird::Bridgeloom
