#pragma once
// The button that advertises one of the studio's other games. It waits off the left edge of
// its screen until the cross-promotion client has a campaign picture, shows the picture as its
// icon, slides in (0.5 s) and then pulses its icon every ten seconds (to 1.1 and back, 0.3 s
// each way). At every new session it jumps back out and waits for the next campaign. What a tap
// does is the "openCrossPromotion" action of the scene: the click report, then the store page.
//
// It sits on the button object of its layout, whose laid-out anchored position is the hidden
// one; the icon is the RawImage below it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Subscriptions.h"
#include "glue/BL_CrossPromotionUtility.h"

namespace engine {
class RawImage;
class RectTransform;
}  // namespace engine

namespace thumpyard {

class CrossPromotionButton : public engine::Component {
public:
    using Texture = BL_CrossPromotionUtility::Texture;

    // Shown: this far from the anchor, at the laid-out height.
    static constexpr float SHOWN_X = 22.0f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float PULSE_REST_SECONDS = 10.0f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_SECONDS = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnSessionCountChanged();
    void CrossPromotionHandler_OnCrossPromotionSuccess(Texture resultTexture);

    engine::Vector2 StartPosition() const { return startPosition; }
    engine::Vector2 EndPosition() const { return endPosition; }
    engine::Vector2 Position() const;
    float IconScale() const;
    const engine::RawImage* AppIcon() const { return appIcon; }

private:
    engine::Routine MoveOverSeconds(engine::Vector2 start, engine::Vector2 end, float seconds);
    engine::Routine ScaleOverSeconds(float end, float seconds);
    engine::Routine ScaleUpDown();
    void PlaceAt(engine::Vector2 position);
    void SetIconScale(float scale);

    engine::RectTransform* buttonRect = nullptr;
    engine::RawImage* appIcon = nullptr;
    engine::RectTransform* iconRect = nullptr;
    engine::Vector2 startPosition{};
    engine::Vector2 endPosition{};
    engine::Subscriptions subscriptions;
};

}  // namespace thumpyard
