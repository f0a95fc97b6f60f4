#include "game/FighterRig.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "game/Human.h"

namespace thumpyard {

void FighterRig::LateUpdate() {
    if (!human) return;
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition().WithY(LABEL_GAP + LABEL_HEIGHT_PER_HEAD * human->headSize));
    // The score pop rises beside the name, starting just past its right end (the crown takes
    // the left), so that the two never cover each other whatever the name's length.
    if (engine::TextMesh* pop = human->bonusScoreText) {
        pop->anchor = engine::TextAnchor::MiddleLeft;
        const float nameHalf = human->playerName ? human->playerName->WorldWidth() / 2 : 0.0f;
        const float x = std::max(nameHalf, POP_MIN_SIDE * human->headSize) + POP_GAP;
        engine::Transform& popAt = pop->GetTransform();
        popAt.SetLocalPosition(popAt.LocalPosition().WithX(x));
    }
    if (stun && stun->GetObject().ActiveSelf()) {
        stun->SetLocalRotation(stun->LocalRotation() + STUN_SPIN_DEGREES_PER_SECOND * GetScene().time.deltaTime);
        stun->SetLocalPosition(stun->LocalPosition().WithY(human->headSize));  // over the head, whatever its size
    }
}

std::shared_ptr<const engine::AnimatorController> FighterRig::HammerController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::PoseTimeline;
        auto rest = std::make_shared<engine::AnimationClip>("Rest", 0.5f);
        auto swing = std::make_shared<engine::AnimationClip>("Constant", 0.3f);
        // The hammer node leans into the swing a touch; the skeleton does the big motion.
        swing->Pose("", PoseTimeline::Rotation({{0, 0}, {0.15f, -6}, {0.3f, 0}}));
        auto fsm = std::make_shared<engine::AnimatorController>();
        fsm->AddBool("Constant");
        fsm->AddState("Rest", rest).AddState("Constant", swing);
        fsm->AddTransition("Rest", "Constant", {.conditions = {{"Constant", true}}});
        fsm->AddTransition("Constant", "Rest", {.conditions = {{"Constant", false}}});
        return fsm;
    }();
    return controller;
}

}  // namespace thumpyard
