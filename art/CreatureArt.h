#pragma once
// The art of the field's creatures: the pink worms and their holes, the big brown moles with
// their burrow mound, hole, warning sign, trail and thrown-up dirt. Shapes, animator state
// machines, skeletons and particle effects, all procedural. Shared data is built once and
// shared by every copy of a creature.

#include <memory>
#include <vector>

#include "art/Art.h"
#include "engine/render/Shape.h"

namespace engine {
class AnimatorController;
class Object;
class ParticleSystem;
class SkeletonData;
}  // namespace engine

namespace thumpyard::art {

// ---- Worm layout, world units from the centre of its hole ----
inline constexpr engine::Vector2 DIGLET_TRIGGER_SIZE{0.9f, 1.05f};
inline constexpr engine::Vector2 DIGLET_TRIGGER_OFFSET{0.0f, 0.35f};
inline constexpr engine::Vector3 DIGLET_HIT_EFFECT_OFFSET{0.0f, 0.45f, 0.0f};
// Tint of the worm's hit effect.
inline constexpr engine::Color DIGLET_COLOR{1.0f, 0.45f, 0.64f, 1.0f};
// Sorting of the parts drawn in front of the worm's base.
inline constexpr int ORDER_WORM_FRONT = ORDER_WORM + 1;

// ---- Mole layout, world units from the mole's centre ----
inline constexpr engine::Vector2 MOLE_HEAD_BOX{2.0f, 2.0f};
inline constexpr engine::Vector2 MOLE_PUSH_BOX{3.0f, 3.0f};
inline constexpr engine::Vector3 MOLE_HOLE_OFFSET{0.0f, -0.62f, 0.0f};
inline constexpr engine::Vector3 MOLE_TRAIL_OFFSET{0.0f, -0.95f, 0.0f};  // in the mound's frame
inline constexpr engine::Vector3 MOLE_WARNING_OFFSET{0.0f, 0.0f, 0.0f};  // a ring around the mound
inline constexpr engine::Vector3 MOLE_LABEL_OFFSET{0.0f, 2.45f, 0.0f};
inline constexpr engine::Color MOLE_LABEL_COLOR{1.0f, 0.9f, 0.32f, 1.0f};
inline constexpr engine::Color LABEL_OUTLINE_COLOR{0.16f, 0.09f, 0.04f, 0.9f};
// Sorting of the mole's layers around the hole and the head.
inline constexpr int ORDER_MOLE_FURROW = ORDER_HOLE - 3;
inline constexpr int ORDER_MOLE_TRAIL = ORDER_HOLE - 2;
inline constexpr int ORDER_MOLE_MOUND = ORDER_HOLE - 1;
inline constexpr int ORDER_MOLE_SAND = ORDER_HOLE + 1;
inline constexpr int ORDER_MOLE_DIRT = ORDER_MOLE - 1;  // thrown out around the head, not over its face
inline constexpr int ORDER_MOLE_LIP = ORDER_MOLE + 1;

// ---- Worms ----
// The hole, on the worm's own object: its dark opening and dirt rim.
std::vector<engine::Shape> DigletHoleShapes();
// The front lip of the hole, drawn over the worm's base so that it rises out of the ground.
std::vector<engine::Shape> DigletRimShapes();
// The worm, its base at the origin, rising along +y; tinted only by its alpha.
std::vector<engine::Shape> DigletShapes();
// Clods of earth thrown up as the worm pops out.
std::vector<engine::Shape> DigletDirtShapes();
// States "In" (pops up, then "Up"), "Up" (sways) and "Out" (dives), trigger "Out". Animates the
// worm's children "head", "rim" and "dirt" and the hole on the worm's own object.
std::shared_ptr<const engine::AnimatorController> DigletController();
// The splash a struck worm leaves: "animation", played once; white, tinted by the worm.
std::shared_ptr<const engine::SkeletonData> DigletHitEffectSkeleton();

// ---- Moles ----
// The burrow mound pushed up by the mole, facing +y.
std::vector<engine::Shape> MoleBurrowShapes();
// The hole the mole opens, and the front lip drawn over the bottom of its head.
std::vector<engine::Shape> MoleOpeningShapes();
std::vector<engine::Shape> MoleLipShapes();
// The head and paws that come out of the hole.
std::vector<engine::Shape> MoleFaceShapes();
// States "InAnim" (comes up, then "Idle"), "Idle", "Hit" and "OutAnim" (goes down); trigger
// "Hit", bool "Out". Animates the mole's child "head".
std::shared_ptr<const engine::AnimatorController> MoleController();
// States "Closed", "Open" and "Close", triggers "Open" and "Close"; on the hole itself.
std::shared_ptr<const engine::AnimatorController> MoleHoleController();
// The warning of a mole about to surface, a ring of cracking earth around its mound:
// "yellow_sign" (cracks, pulsing gold) and "red_sign" (wider cracks glowing red, wobbling),
// both looping.
std::shared_ptr<const engine::SkeletonData> WarningSignSkeleton();

// Particle effects of a mole, added to `host` and set up: the burrowing trail of clods, the
// darker furrow under it, the sand the mound sheds, and the dirt thrown up on surfacing.
engine::ParticleSystem& AddMoleTrail(engine::Object& host);
engine::ParticleSystem& AddMoleFurrow(engine::Object& host);
engine::ParticleSystem& AddMoleSand(engine::Object& host);
engine::ParticleSystem& AddMoleFlyingDirt(engine::Object& host);

}  // namespace thumpyard::art
