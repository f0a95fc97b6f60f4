#pragma once
#include <cmath>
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
    // The offset that moves `base` to this pose: the inverse of Offset.
    LocalPose OffsetFrom(const LocalPose& base) const {
        auto ratio = [](float v, float of) { return of != 0.0f ? v / of : 1.0f; };
        return {x - base.x, y - base.y, rotation - base.rotation, ratio(scaleX, base.scaleX),
                ratio(scaleY, base.scaleY)};
    }
    // The pose an unsheared affine transform describes.
    static LocalPose FromAffine(const Affine2& m) {
        return {m.tx, m.ty, std::atan2(m.b, m.a) * RAD2DEG, std::sqrt(m.a * m.a + m.b * m.b),
                std::sqrt(m.c * m.c + m.d * m.d)};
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

// Between two poses, channel by channel; `t` is 0..1.
inline LocalPose Blend(const LocalPose& a, const LocalPose& b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.rotation, b.rotation, t), Lerp(a.scaleX, b.scaleX, t),
            Lerp(a.scaleY, b.scaleY, t)};
}

}  // namespace engine
