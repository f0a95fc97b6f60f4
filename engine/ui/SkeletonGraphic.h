#pragma once
// A skeletal figure on a canvas: the same skeleton, skins, slots and animation tracks as a
// world SkeletonAnimation, drawn into its object's rect. The skeleton's origin sits at the
// rect's centre moved by `origin` (fractions of the rect), and `unitsPerHeight` skeleton units
// fill the rect's height.

#include <memory>
#include <string_view>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    float unitsPerHeight = 4.0f;
    Vector2 origin{0.0f, 0.0f};
    float timeScale = 1.0f;

    // A fresh skeleton (setup pose, "default" skin) and animation state for `data`.
    void SetData(std::shared_ptr<const SkeletonData> data);
    // The figure is ready once it has data (the screens wait for it before dressing it).
    bool HasSkeleton() const { return skeleton_ != nullptr; }
    AnimationState& State() { return *state_; }
    Skeleton& GetSkeleton() { return *skeleton_; }
    // False, with the skin unchanged, when there is no skin of that name (or no data).
    bool SetSkin(std::string_view name);
    // Bones and slots back to the setup pose.
    void SetToSetupPose();
    Slot* FindSlot(std::string_view name);

    // Advances the tracks by the unscaled frame time: menus animate while the game is paused.
    void Update() override;
    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;

private:
    void ApplyPose();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

}  // namespace engine
