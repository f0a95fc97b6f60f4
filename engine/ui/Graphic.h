#pragma once
// Something a UI object draws: the UISystem calls Draw on every active and enabled graphic
// whose object has a RectTransform, with the painter in canvas space.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

class Painter;

class Graphic : public Component {
public:
    Color color = Color::White();  // tint, alpha included
    bool raycastTarget = true;     // whether pointer hit tests see this graphic

    // `rect` is the object's layout rect and `layoutToCanvas` maps it into canvas space (see
    // RectTransform).
    virtual void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) = 0;
};

}  // namespace engine
