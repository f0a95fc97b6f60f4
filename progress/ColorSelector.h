#pragma once
#include <cstddef>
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
    // The entry of a palette of `paletteSize` colours (not 0) that colour id `colorId` stands
    // for: ids wrap around the palette at both ends, so that a stored id from a longer palette
    // than today's, or a damaged one, means the same colour to every reader (the chooser, the
    // fighter, the cards and the skins button).
    static std::size_t PaletteIndex(int colorId, std::size_t paletteSize);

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
