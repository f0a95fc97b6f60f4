#pragma once

namespace thumpyard {

// Numbers of the field that several parts of the game share.

// ---- Physics layers. The scene decides which pairs touch; the bots' target queries look on
// the fighters' and the worms' layers. ----
inline constexpr int LAYER_FIGHTER = 8;  // fighters' bodies
inline constexpr int LAYER_WORM = 9;
inline constexpr int LAYER_WALL = 10;
inline constexpr int LAYER_HAMMER = 11;  // hammer hit-boxes
inline constexpr int LAYER_PIECE = 12;   // score pieces
inline constexpr int LAYER_MOLE = 13;    // a mole's head and push area

// ---- How far inside every border each kind of thing is placed, in field units ----
inline constexpr float FIGHTER_SPAWN_MARGIN = 10.0f;
inline constexpr float MOLE_SPAWN_MARGIN = 10.0f;
inline constexpr float WORM_SPAWN_MARGIN = 7.0f;
inline constexpr float PIECE_SPAWN_MARGIN = 7.0f;

}  // namespace thumpyard
