#pragma once
#include <string>
#include <vector>

#include "engine/anim/PoseTimeline.h"
#include "engine/anim/Timeline.h"

namespace engine {

// What a clip animates on one object under an animator, found by its path of names from
// the animator's object: "" is the object itself, "arm/hand" the child "hand" of its child
// "arm".
struct ClipTrack {
    std::string path;
    PoseTimeline pose;      // offsets from the object's rest pose (its local pose when first animated)
    Timeline<float> alpha;  // the alpha of the object's Renderer colour, 0..1
};

// A clip for an Animator: keyed local poses and renderer alphas of an object and its
// descendants, `duration` seconds long. Several tracks may animate one path (say, one its
// rotation and one its scale).
//
//   auto hop = std::make_shared<AnimationClip>("hop", 0.4f);
//   hop->Pose("body", PoseTimeline::Translation({{0, {0, 0}}, {0.2f, {0, 0.5f}}, {0.4f, {0, 0}}}))
//       .Alpha("shadow", {{0, 1}, {0.2f, 0.5f}, {0.4f, 1}});
class AnimationClip {
public:
    AnimationClip(std::string clipName, float clipDuration) : name(std::move(clipName)), duration(clipDuration) {}

    std::string name;
    float duration = 0.0f;  // seconds
    std::vector<ClipTrack> tracks;

    AnimationClip& Pose(std::string path, PoseTimeline pose) {
        tracks.push_back({std::move(path), std::move(pose), {}});
        return *this;
    }
    AnimationClip& Alpha(std::string path, Timeline<float> alpha) {
        tracks.push_back({std::move(path), {}, std::move(alpha)});
        return *this;
    }
};

}  // namespace engine
