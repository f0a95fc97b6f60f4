/*
 * Turns keys of a single channel into whole-pose keys tagged with that channel, so that Apply
 * copies only the keyed part and the filler values in the other fields never reach the pose.
 */
#include "engine/anim/PoseTimeline.h"

namespace engine {

template <class V, class ToPose>
PoseTimeline PoseTimeline::FromChannel(const std::vector<Keyframe<V>>& keys, uint8_t channel, ToPose toPose) {
    std::vector<Keyframe<LocalPose>> poses;
    poses.reserve(keys.size());
    for (const Keyframe<V>& k : keys) poses.push_back({k.time, toPose(k.value), k.interpolation});
    return PoseTimeline(std::move(poses), channel);
}

PoseTimeline PoseTimeline::Translation(const std::vector<Keyframe<Vector2>>& keys) {
    return FromChannel(keys, POSE_TRANSLATE, [](Vector2 v) { return LocalPose{v.x, v.y}; });
}

PoseTimeline PoseTimeline::Rotation(const std::vector<Keyframe<float>>& degrees) {
    // A key of 40 degrees becomes the offset {0, 0, 40, 1, 1}, the scales coming from LocalPose's
    // defaults.
    return FromChannel(degrees, POSE_ROTATE, [](float d) { return LocalPose{0.0f, 0.0f, d}; });
}

PoseTimeline PoseTimeline::Scale(const std::vector<Keyframe<Vector2>>& keys) {
    return FromChannel(keys, POSE_SCALE, [](Vector2 s) { return LocalPose{0.0f, 0.0f, 0.0f, s.x, s.y}; });
}

}  // namespace engine
