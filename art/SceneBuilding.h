#pragma once
// Small helpers shared by the scene's builders.

#include <string>
#include <vector>

#include "engine/render/Shape.h"

namespace engine {
class Object;
class SpriteRenderer;
}  // namespace engine

namespace thumpyard {

// A sprite made of `shapes`, drawn at `order`, on `object`.
engine::SpriteRenderer& AddSprite(engine::Object& object, std::vector<engine::Shape> shapes, int order);

}  // namespace thumpyard
