#pragma once
#include "engine/core/Scene.h"

namespace thumpyard {

// Counts what happened in a run of the scene, for the run report: every kill, strike, pick-up,
// sprint and knock-back of every fighter. Nothing in the game reads it back.
class RunStats : public engine::SceneSystem {
public:
    int kills = 0;
    int wormHits = 0;
    int moleHits = 0;
    int piecesCollected = 0;
    int sprints = 0;
    int knockbacks = 0;
    int contactStrikes = 0;  // strikes a brain started because its fighter bumped into another
    float maxHammerSize = 0.0f;  // largest hammer any fighter has carried
    int playerKills = 0;             // over every match of the run
    int playerDeaths = 0;
    double playerAliveSeconds = 0.0;  // over every match of the run
};

}  // namespace thumpyard
