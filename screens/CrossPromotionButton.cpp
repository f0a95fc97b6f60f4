#include "screens/CrossPromotionButton.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace thumpyard {

void CrossPromotionButton::Awake() {
    buttonRect = GetObject().GetComponent<engine::RectTransform>();
    appIcon = GetObject().GetComponentInChildren<engine::RawImage>(true);
    iconRect = appIcon ? appIcon->GetObject().GetComponent<engine::RectTransform>() : nullptr;
    if (buttonRect) startPosition = buttonRect->anchoredPosition;
    endPosition = {SHOWN_X, startPosition.y};
}

void CrossPromotionButton::OnEnable() {
    BL_CrossPromotionUtility::Subscribe(
        subscriptions, [this](Texture texture) { CrossPromotionHandler_OnCrossPromotionSuccess(std::move(texture)); },
        [this] { OnSessionCountChanged(); });
    SetIconScale(1.0f);  // a pulse cut short by the screen closing starts over
    if (!BL_CrossPromotionUtility::IsAdLoaded()) {
        PlaceAt(startPosition);
    } else if (BL_CrossPromotionUtility::IsAdShowed()) {
        // Back on a screen with the campaign already shown: no slide this time.
        PlaceAt(endPosition);
        StartRoutine(ScaleUpDown());
    } else {
        PlaceAt(startPosition);
        CrossPromotionHandler_OnCrossPromotionSuccess(BL_CrossPromotionUtility::GetAdTexture());
    }
}

void CrossPromotionButton::OnDisable() { subscriptions.Clear(); }

// The client may be gone before the screens at the end of the run: let go of it first.
void CrossPromotionButton::OnDestroy() { subscriptions.Clear(); }

void CrossPromotionButton::OnSessionCountChanged() {
    PlaceAt(startPosition);
    StopAllRoutines();
    SetIconScale(1.0f);
}

void CrossPromotionButton::CrossPromotionHandler_OnCrossPromotionSuccess(Texture resultTexture) {
    if (!resultTexture) {
        PlaceAt(startPosition);
        return;
    }
    StopAllRoutines();  // one slide and one pulse at a time
    // The old picture goes with the last reference to it; the painter lets its texture go.
    if (appIcon) appIcon->SetImage(std::move(resultTexture));
    StartRoutine(MoveOverSeconds(startPosition, endPosition, SLIDE_SECONDS));
    StartRoutine(ScaleUpDown());
}

engine::Routine CrossPromotionButton::MoveOverSeconds(engine::Vector2 start, engine::Vector2 end, float seconds) {
    float elapsed = 0.0f;
    while (elapsed <= seconds) {
        PlaceAt(start + (end - start) * (elapsed / seconds));
        elapsed += GetScene().time.deltaTime;
        co_await engine::EndOfFrame{};
    }
    PlaceAt(end);
}

engine::Routine CrossPromotionButton::ScaleOverSeconds(float end, float seconds) {
    const float from = IconScale();
    float elapsed = 0.0f;
    while (elapsed <= seconds) {
        SetIconScale(from + (end - from) * (elapsed / seconds));
        elapsed += GetScene().time.deltaTime;
        co_await engine::EndOfFrame{};
    }
    SetIconScale(end);
}

engine::Routine CrossPromotionButton::ScaleUpDown() {
    while (true) {
        co_await engine::WaitSeconds(PULSE_REST_SECONDS);
        co_await ScaleOverSeconds(PULSE_SCALE, PULSE_SECONDS);
        co_await ScaleOverSeconds(1.0f, PULSE_SECONDS);
    }
}

void CrossPromotionButton::PlaceAt(engine::Vector2 position) {
    if (buttonRect) buttonRect->anchoredPosition = position;
}

engine::Vector2 CrossPromotionButton::Position() const {
    return buttonRect ? buttonRect->anchoredPosition : engine::Vector2{};
}

float CrossPromotionButton::IconScale() const { return iconRect ? iconRect->localScale.x : 1.0f; }

void CrossPromotionButton::SetIconScale(float scale) {
    // The rect's scale is two-dimensional: the view axis has none to keep.
    if (iconRect) iconRect->localScale = {scale, scale};
}

}  // namespace thumpyard
