/*
 * Reads the fighter's colour each time the effect is enabled, so the burst matches the colour worn
 * then; with no human nothing is tinted or played.
 */
#include "game/DeathBurst.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Human.h"

namespace thumpyard {

void DeathBurst::OnEnable() {
    if (!human) return;
    if (flash) flash->color = engine::Color::Lerp(human->humanColor, engine::Color::White(), FLASH_LIGHTEN);
    if (!particles) return;
    particles->startColor = human->humanColor;
    particles->endColor = human->humanColor.WithAlpha(0.0f);
    particles->Clear();
    particles->Play();
}

}  // namespace thumpyard
