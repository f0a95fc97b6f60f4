/*
 * Converts a pointer's movement to canvas units; without a canvas it stays in pixels.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/Canvas.h"

namespace engine {

Vector2 PointerEventData::CanvasDelta() const {
    const Vector2 upward{delta.x, -delta.y};
    return canvas ? upward / canvas->Scale() : upward;
}

}  // namespace engine
