/*
 * Runs a button's click and its pressed look. A press saves the scale and shapes it changes, and
 * EndPress, reached from pointer up or disabling, puts them back. Tinting is separate: ApplyTint
 * runs on press, release, disabling and each Update, and rewrites the image only when the tint or
 * the image's colour has changed.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Click() {
    if (!IsInteractable()) return;
    if (const auto* events = GetScene().GetSystem<EventSystem>()) events->buttonClicked.Invoke();
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData& /*data*/) {
    // A second pointer on a held button must not save the shrunken scale as the released one.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    if (auto* rect = GetComponent<RectTransform>()) {
        releasedScale_ = rect->localScale;
        rect->localScale = releasedScale_ * pressedScale;
    }
    Image* target = Target();
    if (target && !pressedShapes.empty()) {
        // Swapping keeps both buffers: after the first press, pressing allocates nothing.
        releasedShapes_.swap(target->shapes);
        target->shapes = pressedShapes;
        swappedTarget_ = target;
    }
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& /*data*/) { EndPress(); }

void Button::OnPointerClick(PointerEventData& /*data*/) { Click(); }

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    EndPress();
    ApplyTint();
    Selectable::OnDisable();
}

void Button::EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    if (auto* rect = GetComponent<RectTransform>()) rect->localScale = releasedScale_;
    // Uses the image remembered at press time, so a targetGraphic changed meanwhile cannot receive
    // the wrong shapes.
    if (swappedTarget_) swappedTarget_->shapes.swap(releasedShapes_);
    swappedTarget_ = nullptr;
    ApplyTint();
}

Image* Button::Target() {
    if (!targetLookedUp_ && !targetGraphic) targetGraphic = GetComponent<Image>();
    targetLookedUp_ = true;
    return targetGraphic;
}

Color Button::StateTint() const {
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    return IsHovered() ? highlightedColor : normalColor;
}

void Button::ApplyTint() {
    Image* target = Target();
    if (!target) return;
    // With a 0.78 tint, 0.5 shows as 0.39; if the game then writes 0.8, the mismatch makes 0.8 the
    // base and 0.624 is shown.
    if (target != tinted_ || target->color != shown_) {
        // A new target, or a colour the game set: that colour is the untinted one.
        tinted_ = target;
        untinted_ = shown_ = target->color;
        appliedTint_ = Color::White();
    }
    const Color tint = StateTint();
    if (tint == appliedTint_) return;
    target->color = shown_ = untinted_ * tint;
    appliedTint_ = tint;
}

}  // namespace engine
