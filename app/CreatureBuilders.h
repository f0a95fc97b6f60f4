#pragma once
// The pooled creatures of the field and the score pieces: each builder makes one complete,
// inactive copy for its pool.

#include <memory>

namespace engine {
class Font;
class Object;
class Scene;
}  // namespace engine

namespace thumpyard {

// A score piece's body: a burst's push carries it a few units, not across the field.
inline constexpr float PIECE_MASS = 1.0f;  // kg
inline constexpr float PIECE_DRAG = 4.0f;  // linear drag, per second

engine::Object& BuildWorm(engine::Scene& scene);
// The mole's hit label is drawn in `labelFont`; without one it is kept but not drawn.
engine::Object& BuildMole(engine::Scene& scene, std::shared_ptr<engine::Font> labelFont = nullptr);
engine::Object& BuildPiece(engine::Scene& scene);

}  // namespace thumpyard
