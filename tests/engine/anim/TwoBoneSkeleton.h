#pragma once
#include <memory>

#include "engine/anim/AnimationBuilder.h"
#include "engine/anim/SkeletonData.h"

// A body bone at (1, 2), turned 90 degrees and scaled 2, with an arm one unit out along it.
// Slots: "body" (a circle), "arm" (a bar, or a red dot in the "red" skin). Animations:
//   swing  1 s   arm rotation 0 -> 90 -> 0, event "hit" at 0.5
//   eased  1 s   arm rotation: stepped 0 until 0.5, then smooth 90 -> 0
//   raise  0.5 s arm translation (0, 0) -> (0, 1)
//   wave   1 s   arm rotation 90 and body translation (0, 1), held
//   point  1 s   arm rotation 30, held
//   flash  1 s   arm colour (1, 1, 0.5) and body hidden, held
inline std::shared_ptr<engine::SkeletonData> MakeTwoBoneSkeleton() {
    using namespace engine;
    auto data = std::make_shared<SkeletonData>();
    data->AddBone("body", "", {1.0f, 2.0f, 90.0f, 2.0f, 2.0f});
    data->AddBone("arm", "body", {1.0f, 0.0f});
    data->AddSlot("body", "body");
    data->AddSlot("arm", "arm", {1.0f, 0.5f, 0.5f, 1.0f});
    data->AddShape("default", "body", Shape::Circle({0, 0}, 0.5f, Color::White()));
    data->AddShape("default", "arm", Shape::RoundedRect({0.5f, 0}, {1.0f, 0.5f}, 0.0f, Color::White()));
    data->AddShape("red", "arm", Shape::Circle({0, 0}, 0.25f, {1, 0, 0, 1}));

    data->AddAnimation("swing", 1.0f)
        .Bone("arm", PoseTimeline::Rotation({{0.0f, 0.0f}, {0.5f, 90.0f}, {1.0f, 0.0f}}))
        .Event(0.5f, "hit");
    data->AddAnimation("eased", 1.0f)
        .Bone("arm", PoseTimeline::Rotation({{0.0f, 0.0f, Interpolation::Stepped},
                                             {0.5f, 90.0f, Interpolation::Smooth},
                                             {1.0f, 0.0f}}));
    data->AddAnimation("raise", 0.5f).Bone("arm", PoseTimeline::Translation({{0.0f, {0, 0}}, {0.5f, {0, 1}}}));
    data->AddAnimation("wave", 1.0f)
        .Bone("arm", PoseTimeline::Rotation({{0.0f, 90.0f}}))
        .Bone("body", PoseTimeline::Translation({{0.0f, {0, 1}}}));
    data->AddAnimation("point", 1.0f).Bone("arm", PoseTimeline::Rotation({{0.0f, 30.0f}}));
    data->AddAnimation("flash", 1.0f)
        .SlotColor("arm", {{{0.0f, {1, 1, 0.5f, 1}}}})
        .SlotVisible("body", {{{0.0f, false}}});
    return data;
}
