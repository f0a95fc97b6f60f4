#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/LocalPose.h"
#include "engine/anim/Timeline.h"

namespace engine {

// Offsets from a rest pose over time, for some channels of a part: how skeleton animations
// move bones and animator clips move objects. Channels it does not key are left to whatever
// else poses the part (a lower track, or the rest pose).
//
//   PoseTimeline::Rotation({{0, 0}, {0.25f, 40, Interpolation::Smooth}, {0.5f, 0}})
class PoseTimeline {
public:
    PoseTimeline() = default;
    PoseTimeline(std::vector<Keyframe<LocalPose>> keys, uint8_t channels = POSE_ALL)
        : offsets_(std::move(keys)), channels_(channels) {}

    // Keys of one channel only, in the channel's own units.
    static PoseTimeline Translation(const std::vector<Keyframe<Vector2>>& keys);
    static PoseTimeline Rotation(const std::vector<Keyframe<float>>& degrees);
    static PoseTimeline Scale(const std::vector<Keyframe<Vector2>>& keys);

    bool IsEmpty() const { return offsets_.IsEmpty(); }
    uint8_t Channels() const { return channels_; }

    // Writes the keyed channels of `pose`: `rest` offset by the value at `time`.
    void Apply(const LocalPose& rest, float time, LocalPose& pose) const {
        pose.CopyChannels(rest.Offset(offsets_.Evaluate(time)), channels_);
    }

private:
    template <class V, class ToPose>
    static PoseTimeline FromChannel(const std::vector<Keyframe<V>>& keys, uint8_t channel, ToPose toPose);

    Timeline<LocalPose> offsets_;
    uint8_t channels_ = POSE_ALL;
};

}  // namespace engine
