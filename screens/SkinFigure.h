#pragma once
// Dressing the skeletal figures of the menus (the Skins button, the skin cards, the
// skin-unlocked screen) in a skin and its colours.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class SkeletonGraphic; }

namespace thumpyard {

class SkinController;

// What the menus' figures are dressed from: the fighters' palettes and the skin catalogue,
// owned by the match director and lent to the screens when the scene is assembled.
struct Wardrobe {
    const std::vector<engine::Color>* humanColorList = nullptr;
    const std::vector<engine::Color>* mouthColorList = nullptr;
    const std::vector<SkinController*>* skins = nullptr;
};

// Shows the player's fighter as it is dressed now each time its screen opens (the menus).
class WornSkinFigure : public engine::Component {
public:
    engine::SkeletonGraphic* figure = nullptr;
    Wardrobe wardrobe;
    void OnEnable() override;
};

struct FigureTints {
    engine::Color body;
    engine::Color mouth;
    std::optional<engine::Color> hammerAndHand;  // empty: the hammer and hand keep their tint
};

// The skin's own colours; the hammer and hand take the skin's hammer colour when the skin
// tints its hammer, else white.
FigureTints TintsOf(const SkinController& skin);

// Puts on `skinName` (keeping the current skin when the figure has none of that name), goes
// back to the setup pose and tints the slots "body", "attack_mouth_f0", "hammer_1_skin2"
// and "h_hand".
void DressFigure(engine::SkeletonGraphic& figure, std::string_view skinName, const FigureTints& tints);

// Dresses the figure as the player's fighter is dressed now: the worn skin of the save record
// in its colours (the classic skin in the chosen colour). A worn skin the catalogue lacks
// keeps the figure's colours. False when there is no record or no wardrobe to dress from.
bool DressInWornSkin(engine::SkeletonGraphic& figure, const Wardrobe& wardrobe);

// Plays "body_idle" looping on track 0 and "hammer_idle" on track 1.
void PlayIdle(engine::SkeletonGraphic& figure, bool loopHammer);

}  // namespace thumpyard
