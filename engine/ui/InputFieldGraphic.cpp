#include "engine/ui/InputFieldGraphic.h"

#include "engine/ui/InputField.h"

namespace engine {

InputFieldGraphic::InputFieldGraphic(InputField& field, Layer layer) : field_(&field), layer_(layer) {
    raycastTarget = false;
}

void InputFieldGraphic::Draw(Painter& painter, const Rect& /*rect*/, const Affine2& /*layoutToCanvas*/) {
    // The field draws in its text's rect, wherever this graphic's own object is.
    if (!field_) return;
    if (layer_ == Layer::Selection) field_->DrawSelection(painter, color);
    else field_->DrawCaret(painter, color);
}

void InputFieldGraphic::OnDestroy() {
    if (field_) field_->Forget(*this);
    field_ = nullptr;
}

}  // namespace engine
