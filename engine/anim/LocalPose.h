#pragma once
#include <cstdint>

#include "engine/render/Shape.h"

namespace engine {

// The parts of a pose a timeline can key.
enum PoseChannel : uint8_t {
    POSE_TRANSLATE = 1,
    POSE_ROTATE = 2,
    POSE_SCALE = 4,
    POSE_ALL = POSE_TRANSLATE | POSE_ROTATE | POSE_SCALE,
};

// Position, rotation and scale of a part relative to its parent: a skeleton bone, or an
// object under an animator. Also the offset an animation key applies to a rest pose, where
// the default (no move, no turn, scale 1) leaves the rest pose as it is.
struct LocalPose {
    float x = 0.0f;  // parent units
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // This pose moved by `offset`: translation and rotation add, scale multiplies.
    LocalPose Offset(const LocalPose& offset) const {
        return {x + offset.x, y + offset.y, rotation + offset.rotation, scaleX * offset.scaleX, scaleY * offset.scaleY};
    }
    // Takes the given channels from `from` and keeps the others.
    void CopyChannels(const LocalPose& from, uint8_t channels) {
        if (channels & POSE_TRANSLATE) {
            x = from.x;
            y = from.y;
        }
        if (channels & POSE_ROTATE) rotation = from.rotation;
        if (channels & POSE_SCALE) {
            scaleX = from.scaleX;
            scaleY = from.scaleY;
        }
    }
    // Maps this part's space into its parent's.
    Affine2 ToAffine() const { return Affine2::TRS({x, y}, rotation, {scaleX, scaleY}); }
};

inline LocalPose Blend(const LocalPose& a, const LocalPose& b, float t) {
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX),
            mix(a.scaleY, b.scaleY)};
}

}  // namespace engine
