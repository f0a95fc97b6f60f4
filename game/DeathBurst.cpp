#include "game/DeathBurst.h"

#include "engine/anim/ParticleSystem.h"
#include "game/Human.h"

namespace thumpyard {

void DeathBurst::OnEnable() {
    if (!particles || !human) return;
    particles->startColor = human->humanColor;
    particles->endColor = human->humanColor.WithAlpha(0.0f);
    particles->Clear();
    particles->Play();
}

}  // namespace thumpyard
