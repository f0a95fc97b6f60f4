/*
 * Awake records the card's laid-out scale, each enable shrinks the card and tweens it back to that
 * scale, and each disable stops the tween and restores it. Both ends of the entrance come from the
 * recorded scale, so an interrupted entrance cannot leave the next one starting smaller.
 */
#include "screens/PopIn.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace thumpyard {

void PopIn::Awake() {
    if (const auto* rt = GetObject().GetComponent<engine::RectTransform>()) laidOutScale = rt->localScale;
}

void PopIn::OnEnable() {
    auto* rt = GetObject().GetComponent<engine::RectTransform>();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (!rt || !tweens) return;
    // With startScale at 0.9 and a laid-out scale of 1, the card grows from 0.9 to 1.
    rt->localScale = laidOutScale * startScale;
    const engine::Vector2 full = laidOutScale;
    entrance = tweens->To([rt] { return rt->localScale; }, [rt](engine::Vector2 s) { rt->localScale = s; }, full, DURATION);
    entrance.SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(this);
}

// A card hidden in the middle of its entrance comes back whole next time.
void PopIn::OnDisable() {
    entrance.Kill();
    if (auto* rt = GetObject().GetComponent<engine::RectTransform>()) rt->localScale = laidOutScale;
}

}  // namespace thumpyard
