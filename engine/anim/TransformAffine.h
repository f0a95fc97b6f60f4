#pragma once
#include "engine/core/Transform.h"
#include "engine/render/Shape.h"

namespace engine {

// Maps an object's local space to world space: world position, world rotation and
// LossyScale, as renderers draw with it.
inline Affine2 LocalToWorldAffine(const Transform& transform) {
    return Affine2::TRS(transform.Position().XY(), transform.Rotation(), transform.LossyScale().XY());
}

}  // namespace engine
