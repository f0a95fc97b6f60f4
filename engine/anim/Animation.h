#pragma once
#include <string>
#include <vector>

#include "engine/anim/PoseTimeline.h"
#include "engine/anim/Timeline.h"

namespace engine {

// Moves one bone: offsets from its setup pose.
struct BoneTimeline {
    int bone = 0;
    PoseTimeline pose;
};

// Recolours one slot or shows and hides its attachment; either timeline may be empty.
struct SlotTimeline {
    int slot = 0;
    Timeline<Color> color;     // multiplied with the slot's tint; white when not keyed
    Timeline<bool> visible;    // the attachment is drawn while true
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the animation
    std::string name;
};

// A named skeleton animation, `duration` seconds long. Built with AnimationBuilder.
struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // by time
};

}  // namespace engine
