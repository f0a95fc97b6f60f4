/*
 * Turns a safe area in pixels into the anchors of the object's RectTransform. The screen size is
 * one value shared by all instances and Start applies it once, so a size set later reaches a panel
 * only through another ApplySafeArea call.
 */
#include "screens/SetPanelBounds.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace thumpyard {

namespace {
engine::Vector2 screenPixels{1920.0f, 1080.0f};
}

void SetPanelBounds::SetScreenPixels(engine::Vector2 pixels) {
    // Zero or negative sizes are ignored, since ApplySafeArea divides by both.
    if (pixels.x > 0.0f && pixels.y > 0.0f) screenPixels = pixels;
}

engine::Vector2 SetPanelBounds::ScreenPixels() { return screenPixels; }

// A desktop window has no cut-outs: the whole screen is safe.
engine::Rect SetPanelBounds::GetSafeArea() { return {0.0f, 0.0f, screenPixels.x, screenPixels.y}; }

void SetPanelBounds::Start() {
    panel = GetObject().GetComponent<engine::RectTransform>();
    ApplySafeArea(GetSafeArea());
}

void SetPanelBounds::ApplySafeArea(const engine::Rect& area) {
    if (!panel) return;
    const engine::Vector2 screen = ScreenPixels();
    // An area beginning at x = 96 on a screen 1920 wide gives a left anchor of 0.05.
    panel->anchorMin = {area.x / screen.x, area.y / screen.y};
    panel->anchorMax = {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
}

}  // namespace thumpyard
