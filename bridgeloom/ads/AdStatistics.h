#pragma once
// What the ad manager did this run, per kind of full-screen ad: the game's requests, the load
// attempts sent to the SDK and their answers, the shows started and the results reported.
// Kept for the run report; nothing decides by it.

#include <array>
#include <cstddef>

#include "bridgeloom/ads/AdTypes.h"

namespace Kettlebird::Bridgeloom {

struct AdKindStatistics {
    int requests = 0;  // the game asked for one
    int attempts = 0;  // a load went to the SDK
    int fills = 0;
    int noFills = 0;
    int errors = 0;                // failed answers, loads that passed their time limit, SDK exceptions
    int shown = 0;                 // shows started by either network
    std::array<int, 4> results{};  // by AdResult

    void CountAnswer(AdRequestStatus status) {
        if (status == AdRequestStatus::FILLED)
            ++fills;
        else if (status == AdRequestStatus::NO_FILL)
            ++noFills;
        else
            ++errors;
    }
    void CountResult(AdResult result) { ++results[static_cast<size_t>(result)]; }
};

struct AdStatistics {
    AdKindStatistics interstitial;
    AdKindStatistics rewarded;
};

}  // namespace Kettlebird::Bridgeloom
