#pragma once
// The screens' icons, drawn from shapes in the unit square of their image (0,0 bottom-left,
// 1,1 top-right). Icons are white unless a part needs a colour of its own, so that the
// image's colour tints them.

#include <vector>

#include "engine/render/Shape.h"

namespace thumpyard {

enum class Icon {
    None,
    Hammer,
    Bolt,
    Star,
    Share,
    Trophy,
    Cross,
    ArrowLeft,
    ArrowRight,
    Camera,
    Padlock,
    PlayTriangle,
    Instagram,
    Bird,           // the Twitter page's
    JoystickRing,   // the rim of the on-screen stick's base
    EquippedFrame,  // the outline around the worn skin's card
    Speaker,        // the sound button: a speaker with its waves
    SpeakerMuted,   // the same speaker crossed out
    // The revive prompt and the privacy button.
    Heart,
    Shield,  // a shield with a tick: the player's privacy choices
    // The volume buttons beside the sound button.
    Plus,
    Minus,
};

std::vector<engine::Shape> IconShapes(Icon icon);

}  // namespace thumpyard
