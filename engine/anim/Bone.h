#pragma once
#include "engine/anim/LocalPose.h"
#include "engine/render/Shape.h"

namespace engine {

struct BoneData;

// A posed bone of a Skeleton. `pose` is set from the setup pose and the animations each
// frame; `world` follows from the poses of the bone and its parents.
struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;  // index in the skeleton's bones, -1 for a root
    LocalPose pose;   // relative to the parent bone
    Affine2 world;    // bone space to skeleton space (the local space of the skeleton's object)

    Vector2 SkeletonPosition() const { return {world.tx, world.ty}; }
};

}  // namespace engine
