/*
 * Polls a field every frame and switches its ring's object only on a change.
 */
#include "screens/FieldFocus.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace thumpyard {

void FieldFocus::Update() {
    if (!field || !frame) return;
    const bool focused = field->IsFocused();
    const bool shown = focused || field->IsHovered();
    // Focus wins over hover, so alpha stays 1 under the mouse.
    if (shown) frame->color.a = focused ? 1.0f : HOVER_ALPHA;
    if (frame->GetObject().ActiveSelf() != shown) frame->GetObject().SetActive(shown);
}

}  // namespace thumpyard
