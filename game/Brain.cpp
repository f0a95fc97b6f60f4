#include "game/Brain.h"

namespace thumpyard {

const char* AIStateName(Brain::AIState state) {
    switch (state) {
        case Brain::AIState::Idle: return "Idle";
        case Brain::AIState::Farming: return "Farming";
        case Brain::AIState::Targetting: return "Targetting";
        case Brain::AIState::Hunting: return "Hunting";
    }
    return "Idle";
}

}  // namespace thumpyard
