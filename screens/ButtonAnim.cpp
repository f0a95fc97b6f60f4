#include "screens/ButtonAnim.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace thumpyard {

namespace {
engine::RectTransform* RectOf(engine::Component& c) { return c.GetObject().GetComponent<engine::RectTransform>(); }
}  // namespace

void ButtonAnim::Awake() {
    if (const engine::RectTransform* rt = RectOf(*this)) initialScale = rt->localScale;
    endScale = initialScale * scaleFactor;
}

void ButtonAnim::OnEnable() {
    endScale = initialScale * scaleFactor;  // the layout may have tuned the factor since creation
    isActive = true;
    isRising = true;
    tempScale = initialScale;
    if (engine::RectTransform* rt = RectOf(*this)) rt->localScale = tempScale;
}

void ButtonAnim::OnDisable() {
    isActive = false;
    isRising = true;
}

void ButtonAnim::Update() {
    if (!isActive) return;
    // While a finger holds the button its press look owns the scale; the pulse waits.
    if (const auto* button = GetObject().GetComponent<engine::Button>(); button && button->IsPressed()) return;
    const float step = speed * GetScene().time.deltaTime;
    // The step that crosses a bound may pass it by one frame's change; the turn comes next frame.
    if (isRising) {
        if (tempScale.x < endScale.x) tempScale.x += step;
        else isRising = false;
    } else {
        if (tempScale.x > initialScale.x) tempScale.x -= step;
        else isRising = true;
    }
    tempScale.y = tempScale.x;
    if (engine::RectTransform* rt = RectOf(*this)) rt->localScale = tempScale;
}

}  // namespace thumpyard
