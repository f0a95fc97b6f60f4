/*
 * Drives a three-state animation controller on a small object tree and checks which state is
 * current, how far it has played and what it does to the objects. The fixture builds the tree,
 * sets its rest pose and installs the controller; the tests then set parameters or call Play and
 * advance the scene in quarter-second frames. A parameter is acted on in the next frame, and the
 * frame that changes state leaves the new one at time 0, so its clip moves from the frame after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A hero with an arm holding a hand. States:
//   idle    (no keys)
//   walk    arm rotation 0 -> 30 over 1 s, looping
//   attack  hand moves (0, 0) -> (1, 0) and the arm fades to 0.5 over 0.5 s, once
// idle <-> walk on the bool "moving"; any state -> attack on the trigger "attack";
// attack -> idle at its clip's end.
class AnimatorTest : public testing::Test {
protected:
    // Non-zero rest values tell an offset from a replacement: walk at 15 degrees on a rest of 10
    // gives 25, while a keyed alpha of 0.75 on a rest of 0.8 gives 0.75, not the product 0.6.
    AnimatorTest() {
        arm.transform.SetLocalPosition({0.5f, 0.0f, 0.0f});
        arm.transform.SetLocalRotation(10.0f);
        hand.transform.SetLocalPosition({1.0f, 2.0f, 3.0f});
        armSprite.color.a = 0.8f;

        auto walk = std::make_shared<AnimationClip>("walk", 1.0f);
        walk->Pose("arm", PoseTimeline::Rotation({{0.0f, 0.0f}, {1.0f, 30.0f}}));
        auto attack = std::make_shared<AnimationClip>("attack", 0.5f);
        // Paths start below the animator's own object, so the hand is reached through the arm.
        attack->Pose("arm/hand", PoseTimeline::Translation({{0.0f, {0, 0}}, {0.5f, {1, 0}}}))
            .Alpha("arm", {{{0.0f, 1.0f}, {0.5f, 0.5f}}});

        auto fsm = std::make_shared<AnimatorController>();
        fsm->AddBool("moving").AddTrigger("attack");
        // No call names a start state; the tests expect idle, the first one added, to be current
        // before any frame has run.
        fsm->AddState("idle", nullptr).AddState("walk", walk).AddState("attack", attack, false);
        fsm->AddTransition("idle", "walk", {.conditions = {{"moving", true}}});
        fsm->AddTransition("walk", "idle", {.conditions = {{"moving", false}}});
        fsm->AddAnyStateTransition("attack", {.conditions = {{"attack"}}});
        fsm->AddTransition("attack", "idle", {.exitTime = true});
        animator.SetController(fsm);
        animator.onStateEnd.Add([this](std::string_view state) { ends.emplace_back(state); });
    }
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) {
            scene.Step(dt);
            scene.EndFrame();
        }
    }

    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Scene scene;
    Object& hero = scene.CreateObject("hero");
    Object& arm = scene.CreateObject("arm", &hero);
    Object& hand = scene.CreateObject("hand", &arm);
    SpriteRenderer& armSprite = arm.AddComponent<SpriteRenderer>();
    Animator& animator = hero.AddComponent<Animator>();
    std::vector<std::string> ends;
};

TEST_F(AnimatorTest, BoolConditionsMoveBetweenStates) {
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetBool("moving", true);
    EXPECT_TRUE(animator.GetBool("moving"));
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "walk");
    // The frame above only entered walk at time 0; these two bring it to 0.5 s, half of 0 -> 30.
    Frames(2);
    EXPECT_NEAR(arm.transform.LocalRotation(), 10.0f + 15.0f, 1e-4f) << "offsets from the rest pose";
    animator.SetBool("moving", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    EXPECT_EQ(arm.transform.LocalRotation(), 10.0f) << "leaving a state puts what it keyed back to rest";
}

TEST_F(AnimatorTest, ATriggerMovesTheStateOnceAndIsConsumed) {
    animator.SetTrigger("attack");
    animator.SetTrigger("attack");  // a trigger is a flag, not a count
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "attack");
    Frames(1);
    EXPECT_EQ(animator.StateTime(), 0.25f);
    Frames(1);  // attack's clip ends at 0.5 s and leaves by exit time
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    // A trigger left set would start attack again on the first of these frames, end it on the
    // third and be back in it on the fourth.
    Frames(4);
    EXPECT_EQ(animator.CurrentStateName(), "idle") << "the trigger was used up";

    animator.SetTrigger("attack");
    animator.ResetTrigger("attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");

    animator.Play("attack");
    animator.SetTrigger("attack");
    // The trigger is pending while its target is already current; a restart would leave the time
    // at 0.
    Frames(1);
    EXPECT_EQ(animator.StateTime(), 0.25f) << "a transition from any state does not restart its own target";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipEndAndStateEndsAreRaised) {
    animator.SetBool("moving", true);
    Frames(1);
    // The loop ends fall at 1 s and 2 s, hence two entries. Idle has no clip and adds none.
    Frames(10);  // 2.5 s of the looping walk
    EXPECT_EQ(ends, (std::vector<std::string>{"walk", "walk"}));
    animator.SetTrigger("attack");  // from any state
    Frames(1);
    ASSERT_EQ(animator.CurrentStateName(), "attack");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "attack") << "0.25 s of a 0.5 s clip: no exit yet";
    EXPECT_NEAR(hand.transform.LocalPosition().x, 1.0f + 0.5f, 1e-4f) << "a nested path";
    EXPECT_EQ(hand.transform.LocalPosition().z, 3.0f);
    EXPECT_NEAR(armSprite.color.a, 0.75f, 1e-4f);
    Frames(1);
    EXPECT_EQ(ends.back(), "attack");
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    EXPECT_EQ(hand.transform.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(armSprite.color.a, 0.8f, 1e-6f) << "alpha back to rest";
    // "moving" has been true all along, yet the exit from attack stopped at idle; walk needs this
    // further frame.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "walk") << "one transition a frame";
}

TEST_F(AnimatorTest, ADisabledAnimatorStopsAdvancing) {
    // Set before Play, because walk leaves for idle on the first frame that finds "moving" false.
    animator.SetBool("moving", true);
    animator.Play("walk");
    Frames(2);
    const float time = animator.StateTime();
    const float rotation = arm.transform.LocalRotation();
    animator.SetEnabled(false);
    // Parameters can be changed while disabled; the value is kept and acted on in the first frame
    // after enabling.
    animator.SetBool("moving", false);
    Frames(4);
    EXPECT_EQ(animator.StateTime(), time);
    EXPECT_EQ(arm.transform.LocalRotation(), rotation);
    EXPECT_EQ(animator.CurrentStateName(), "walk");
    animator.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
}

}  // namespace
