#pragma once
#include "engine/core/Component.h"
#include "engine/render/Shape.h"

namespace engine { class RectTransform; }

namespace thumpyard {

// Fits the panel it is attached to into the device's safe area (the part of the screen no
// notch or cut-out covers), once, when it starts. On desktop the safe area is the window.
class SetPanelBounds : public engine::Component {
public:
    engine::RectTransform* panel = nullptr;

    // The safe area in screen pixels (x, y, width, height) and its x.
    static engine::Rect GetSafeArea();
    static float GetSafeAreaX() { return GetSafeArea().x; }
    // The screen size in pixels the safe area is measured against; set by the back end.
    static void SetScreenPixels(engine::Vector2 pixels);
    static engine::Vector2 ScreenPixels();

    void Start() override;
    // Anchors = the area as fractions of the screen.
    void ApplySafeArea(const engine::Rect& area);
};

}  // namespace thumpyard
