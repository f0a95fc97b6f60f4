#pragma once
#include "engine/core/Event.h"

namespace Kettlebird::Bridgeloom {

// What the game sees of the games-services manager.
class ISocialPlatformManager {
public:
    virtual ~ISocialPlatformManager() = default;
    engine::Event<bool> AuthenticateCallback;
};

}  // namespace Kettlebird::Bridgeloom
