#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/LocalPose.h"
#include "engine/render/Shape.h"

namespace engine {

class AnimationBuilder;

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    LocalPose setup;  // relative to the parent bone (or the skeleton's object)
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();  // the setup tint
};

// What one skin draws in one slot: shapes in the slot's bone space, and each one's bounds
// there (kept by AddShape: a pose's bounds take them every frame).
struct SkinAttachment {
    int slot = 0;
    std::vector<Shape> shapes;
    std::vector<Rect> shapeBounds;
};

struct SkinData {
    std::string name;
    std::vector<SkinAttachment> attachments;
};

// The shared, immutable description of a skeleton: bones, slots (drawn in order, back to
// front), skins and animations. Built by hand in code, once, then shared by every
// SkeletonAnimation that shows it:
//
//   auto data = std::make_shared<SkeletonData>();
//   data->AddBone("body", "", {0, 0});
//   data->AddBone("arm", "body", {0.4f, 0.2f, -20});
//   data->AddSlot("body", "body");
//   data->AddSlot("arm", "arm");
//   data->AddShape("default", "body", Shape::Circle({0, 0}, 0.5f, Color::White()));
//   data->AddAnimation("swing", 0.5f).Bone("arm", PoseTimeline::Rotation({{0, 0}, {0.25f, 60}, {0.5f, 0}}));
//
// Names that do not exist throw std::invalid_argument: the data is code, and a misspelt
// bone is a bug to catch at start-up.
class SkeletonData {
public:
    // Skin that supplies the attachments of slots the active skin lacks.
    static constexpr std::string_view DEFAULT_SKIN = "default";

    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // draw order
    std::vector<SkinData> skins;
    std::vector<Animation> animations;

    // Adds a bone under `parent` ("" for a root); returns its index.
    int AddBone(std::string name, std::string_view parent, LocalPose setup = {});
    // Adds a slot on `bone`, drawn above every slot added before it; returns its index.
    int AddSlot(std::string name, std::string_view bone, Color color = Color::White());
    // Makes the skin when there is none of that name; returns its index. A skin without
    // shapes of its own shows the default skin's everywhere.
    int AddSkin(std::string_view name);
    // Adds a shape to what `skin` (made on first use) draws in `slot`.
    SkeletonData& AddShape(std::string_view skin, std::string_view slot, Shape shape);
    AnimationBuilder AddAnimation(std::string name, float duration);

    // Index, or -1.
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // Index of the named bone or slot; throws when there is none.
    int BoneIndex(std::string_view name) const;
    int SlotIndex(std::string_view name) const;
};

}  // namespace engine
