#pragma once
// The game's procedural art: every fighter, creature and tile is drawn from vector shapes.
// Shapes are white or grey where the game tints them, and carry their own colours elsewhere.

#include <memory>
#include <vector>

#include "engine/render/Shape.h"

namespace engine {
class SkeletonData;
}

namespace thumpyard::art {

// Sorting orders, back to front.
inline constexpr int ORDER_OUTSIDE = -200;
inline constexpr int ORDER_GROUND = -100;
inline constexpr int ORDER_GROUND_DETAIL = -90;
inline constexpr int ORDER_BORDER = -80;
inline constexpr int ORDER_HOLE = -50;
inline constexpr int ORDER_REACH = -30;
inline constexpr int ORDER_PIECE = -10;
inline constexpr int ORDER_WORM = -5;
inline constexpr int ORDER_MOLE = -4;
inline constexpr int ORDER_FIGHTER = 0;
inline constexpr int ORDER_EFFECT = 5;
inline constexpr int ORDER_LABEL = 10;
inline constexpr int ORDER_CROWN = 11;

// Fighter layout in body space (head size 1), facing -y.
inline constexpr float BODY_RADIUS = 0.8f;
inline constexpr engine::Vector2 HAMMER_PIVOT{0.62f, -0.18f};
inline constexpr engine::Vector2 HIT_BOX_CENTER{0.2f, -1.32f};
inline constexpr engine::Vector2 HIT_BOX_SIZE{0.95f, 0.95f};
inline constexpr engine::Vector2 BODY_BOX_SIZE{1.5f, 1.5f};

// Bones, slots, skins and clips of every fighter. The hammer hangs from the bone
// "hammer_root", which follows the fighter's hammer node so that the hammer grows with it.
std::shared_ptr<const engine::SkeletonData> FighterSkeleton();
// The short burst a fighter leaves where it is struck down.
std::shared_ptr<const engine::SkeletonData> HitEffectSkeleton();

std::vector<engine::Shape> CrownShapes();
std::vector<engine::Shape> ReachShapes();
std::vector<engine::Shape> StunStarShapes();
std::vector<engine::Shape> PieceShapes();
// A ring and four glints, white to be tinted: the pop of a pick-up.
std::vector<engine::Shape> PickupPopShapes();

}  // namespace thumpyard::art
