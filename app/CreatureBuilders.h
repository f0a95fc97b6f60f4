#pragma once
// The pooled creatures of the field and the score pieces: each builder makes one complete,
// inactive copy for its pool.

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace thumpyard {

engine::Object& BuildWorm(engine::Scene& scene);
engine::Object& BuildMole(engine::Scene& scene);
engine::Object& BuildPiece(engine::Scene& scene);

}  // namespace thumpyard
