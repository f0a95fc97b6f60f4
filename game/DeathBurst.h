#pragma once
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace thumpyard {

class Human;

// The burst where a fighter is struck down, in the fighter's own colour: restarting the
// effect object (as a death does) fires a puff of that colour and tints the ring and sparks
// of the hit flash a brighter shade of it.
class DeathBurst : public engine::Component {
public:
    static constexpr float FLASH_LIGHTEN = 0.3f;  // of the way from the colour to white

    Human* human = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::Renderer* flash = nullptr;

    void OnEnable() override;
};

}  // namespace thumpyard
