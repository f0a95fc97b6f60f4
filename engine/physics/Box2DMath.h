#pragma once
// Conversions between the engine's vectors and Box2D's. One world unit is one Box2D metre.

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 ToVector2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine
