#pragma once
#include "engine/core/Component.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace thumpyard {

// Rings a name field while it is being typed into, and faintly while the mouse is over it.
class FieldFocus : public engine::Component {
public:
    static constexpr float HOVER_ALPHA = 0.45f;

    engine::InputField* field = nullptr;
    engine::Image* frame = nullptr;

    void Update() override;
};

}  // namespace thumpyard
