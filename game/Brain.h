#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace thumpyard {

// A bot's steering mind. The fighter copies its steering values every frame and its polling
// routines write `state`; the decisions themselves arrive with the bot's full behaviour, so
// for now a bot stands still and only its state follows what it sees.
class Brain : public engine::Component {
public:
    enum class AIState { Idle, Farming, Targetting, Hunting };

    AIState state = AIState::Idle;
    engine::Vector2 newDirection{};
    engine::Vector2 lastDirection{0.0f, -1.0f};
    engine::Vector2 velocity{};
};

const char* AIStateName(Brain::AIState state);

}  // namespace thumpyard
