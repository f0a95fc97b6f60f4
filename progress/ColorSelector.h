#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Graphic;
class SkeletonGraphic;
}  // namespace engine

namespace thumpyard {

// The colour chooser of the default skin: steps through the palettes' colour ids, wrapping at
// both ends, and stores every choice at once. The preview figure and swatch are optional.
class ColorSelector : public engine::Component {
public:
    int colorId = 0;
    engine::Graphic* bodyColor = nullptr;            // the swatch
    engine::SkeletonGraphic* skinAnimation = nullptr;  // the preview figure
    // The palettes it chooses from (the director's lists).
    const std::vector<engine::Color>* humanColorList = nullptr;
    const std::vector<engine::Color>* mouthColorList = nullptr;

    void OnEnable() override;
    void GetNextColor();
    void GetPrevColor();

private:
    int Count() const;
    void Choose(int id);
    void Tint() const;
};

}  // namespace thumpyard
