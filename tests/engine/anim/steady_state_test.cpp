/*
 * Runs a skeleton, an animator and a particle system together in one scene and counts heap
 * allocations over a round of frames. The closure that drives a round is called twice: the first
 * call lets pools and buffers reach their working size, the second is measured. Callbacks stay
 * attached in both, so the event count covers both rounds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "tests/engine/anim/TwoBoneSkeleton.h"
#include "support/HeapCounter.h"

using namespace engine;

namespace {

TEST(SteadyState, AnimatingFramesDoNotAllocate) {
    Scene scene;
    Object& fighter = scene.CreateObject("fighter");
    Object& arm = scene.CreateObject("arm", &fighter);
    auto& skeleton = fighter.AddComponent<SkeletonAnimation>();
    skeleton.SetData(MakeTwoBoneSkeleton());
    int events = 0;
    skeleton.State().onEvent.Add([&](TrackEntry&, std::string_view) { ++events; });
    // Starting the clip again from its own completion callback puts a restart during the step
    // under measurement too.
    skeleton.State().onComplete.Add([&](TrackEntry& e) {
        if (e.name == "raise") skeleton.State().SetAnimation(1, "raise", false);
    });

    auto swing = std::make_shared<AnimationClip>("swing", 0.5f);
    swing->Pose("arm", PoseTimeline::Rotation({{0.0f, 0.0f}, {0.5f, 40.0f}}));
    auto fsm = std::make_shared<AnimatorController>();
    fsm->AddTrigger("go").AddState("rest", nullptr).AddState("swing", swing, false);
    fsm->AddTransition("rest", "swing", {.conditions = {{"go"}}});
    fsm->AddTransition("swing", "rest", {.exitTime = true});
    auto& animator = fighter.AddComponent<Animator>();
    animator.SetController(fsm);

    auto& dust = arm.AddComponent<ParticleSystem>(32);
    // At 40 a second, each living 0.6 s at most, about 24 particles are alive at once, fewer than
    // the 32 given above.
    dust.emissionRate = 40.0f;
    dust.lifetime = {0.2f, 0.6f};
    dust.Play();

    auto frames = [&] {
        skeleton.State().SetAnimation(0, "swing", true);
        skeleton.State().SetAnimation(1, "raise", false);
        for (int i = 0; i < 120; ++i) {
            // Fires at frames 0, 40 and 80. Forty frames last about 0.67 s, longer than the 0.5 s
            // swing clip, which leaves time to return to rest.
            if (i % 40 == 0) animator.SetTrigger("go");
            scene.Step(1.0f / 60.0f);
            (void)skeleton.WorldBounds();
            (void)dust.WorldBounds();
            scene.EndFrame();
        }
    };
    frames();  // binds the animator's targets and fills the particle pool
    EXPECT_EQ(CountAllocations(frames), 0);
    EXPECT_EQ(events, 4) << "swing's hit event, twice a round";
}

}  // namespace
