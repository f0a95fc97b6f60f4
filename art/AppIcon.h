#pragma once
// The game's icon for the desktop's menus: the classic fighter with its hammer on a round badge
// of the yard's grass, drawn from the same skeleton as the fighters in the game.

namespace engine { class Painter; }

namespace thumpyard::art {

// Draws the icon over the painter's whole square viewport, on a transparent background.
void DrawAppIcon(engine::Painter& painter);

}  // namespace thumpyard::art
