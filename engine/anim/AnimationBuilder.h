#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"

namespace engine {

class SkeletonData;

// Fills one animation of a SkeletonData by bone and slot names; every call returns the
// builder, so a clip reads as one chain. Unknown names throw std::invalid_argument.
class AnimationBuilder {
public:
    AnimationBuilder(SkeletonData& data, size_t animationIndex) : data_(data), index_(animationIndex) {}

    AnimationBuilder& Bone(std::string_view bone, PoseTimeline pose);
    AnimationBuilder& SlotColor(std::string_view slot, Timeline<Color> color);
    AnimationBuilder& SlotVisible(std::string_view slot, Timeline<bool> visible);
    AnimationBuilder& Event(float time, std::string name);

    Animation& Get() const;

private:
    SlotTimeline& SlotEntry(std::string_view slot);

    SkeletonData& data_;
    size_t index_;
};

}  // namespace engine
