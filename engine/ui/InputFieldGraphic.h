#pragma once
// The parts of an input field that the field draws itself: the selection box (on the field's
// object, so before the text that is its child: behind the glyphs) and the caret (on the
// text's object, after the Text: over the glyphs). Made by the field; never hit by pointers.

#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

class InputFieldGraphic : public Graphic {
public:
    enum class Layer { Selection, Caret };

    InputFieldGraphic(InputField& field, Layer layer);

    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;
    void OnDestroy() override;

    // The field is going away: draw nothing from now on.
    void Detach() { field_ = nullptr; }

private:
    InputField* field_;
    Layer layer_;
};

}  // namespace engine
