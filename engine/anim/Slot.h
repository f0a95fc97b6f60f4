#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

struct SlotData;

// Where a skeleton draws an attachment: on a bone, at a place in the draw order.
struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;  // index in the skeleton's bones
    // The tint the game gives the slot, multiplied into its shapes; starts as the setup
    // colour and stays until set again or until SetSlotsToSetupPose.
    Color color = Color::White();
    // Set by the animations each frame: a colour multiplied in after the tint, and whether
    // the attachment shows. White and shown in the setup pose.
    Color poseColor = Color::White();
    bool visible = true;
    // The active skin's shapes for this slot, or the default skin's; null when neither has any.
    const std::vector<Shape>* shapes = nullptr;
    const std::vector<Rect>* shapeBounds = nullptr;  // each shape's, in the bone's space
    Rect shapesBox{};  // the box around all of shapeBounds, in the bone's space
};

}  // namespace engine
