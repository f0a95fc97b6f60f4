#pragma once
#include "engine/core/Component.h"

namespace engine { class ParticleSystem; }

namespace thumpyard {

class Human;

// The puff of the fighter's colour where it is struck down: restarting the effect object
// (as a death does) fires one burst.
class DeathBurst : public engine::Component {
public:
    Human* human = nullptr;
    engine::ParticleSystem* particles = nullptr;

    void OnEnable() override;
};

}  // namespace thumpyard
