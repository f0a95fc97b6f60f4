/*
 * Tests the skeleton and its animation state directly, with no scene: world transforms, keyed
 * values, looping, track layering, callbacks, skins, slot timelines, bounds and the refusal of
 * unknown names. Most tests set an animation on a track and call Step, which moves track time,
 * writes local poses and derives world transforms from them. Poses are rebuilt from the setup pose
 * on each step, so a cleared animation leaves nothing behind. The tint a game gives a slot is
 * separate and survives this.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/TwoBoneSkeleton.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonTest : public testing::Test {
protected:
    // Advances the state, poses the skeleton and updates its world transforms.
    void Step(float dt) {
        // The order matters: Apply poses the bones at the times Update has reached, and the world
        // transforms are computed from those poses. Swapped, the results would lag one step
        // behind.
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    Bone& Arm() { return *skeleton.FindBone("arm"); }
    Bone& Body() { return *skeleton.FindBone("body"); }

    // Declared before the skeleton and the state, which are both initialised from it.
    std::shared_ptr<SkeletonData> data = MakeTwoBoneSkeleton();
    Skeleton skeleton{data};
    AnimationState state{data};
};

TEST_F(SkeletonTest, SetupPoseWorldTransformsChainParentToChild) {
    // body: at (1, 2), turned 90, scale 2; its +x points up and is two units long.
    ExpectNear(Body().SkeletonPosition(), {1, 2}, "body origin");
    // These read world transforms before any step, so a new skeleton must already have them
    // computed.
    ExpectNear(Body().world.Apply({1, 0}), {1, 4}, "body +x");
    ExpectNear(Arm().SkeletonPosition(), {1, 4}, "arm origin, one body unit up");
    ExpectNear(Arm().world.Apply({1, 0}), {1, 6}, "arm +x inherits the turn and scale");
    Step(0.25f);  // nothing on any track: still the setup pose
    ExpectNear(Arm().world.Apply({1, 0}), {1, 6}, "arm +x with no animation");
}

TEST_F(SkeletonTest, KeyedValuesAtKeysAndInterpolatedBetween) {
    struct Case {
        const char* animation;
        std::vector<std::pair<float, float>> rotations;  // (time, arm rotation)
    };
    const Case cases[] = {
        {"swing", {{0.0f, 0.0f}, {0.25f, 45.0f}, {0.5f, 90.0f}, {0.75f, 45.0f}}},
        // Stepped holds 0 until the next key; smooth eases 90 -> 0 by 3t^2 - 2t^3.
        {"eased", {{0.0f, 0.0f}, {0.25f, 0.0f}, {0.5f, 90.0f}, {0.6f, 90.0f * (1 - 0.104f)}, {0.75f, 45.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        // Replaces the previous case's entry and starts again from time 0, which is why now is
        // reset too.
        state.SetAnimation(0, c.animation, false);
        float now = 0.0f;
        for (const auto& [time, rotation] : c.rotations) {
            // The listed times are absolute, so each step covers only the difference; the first is
            // a step of 0.
            Step(time - now);
            now = time;
            EXPECT_NEAR(Arm().pose.rotation, rotation, 1e-3f) << "t = " << time;
        }
    }
    // The last case ends with the arm at 45. Its unturned +x is (0, 2), up and two long through
    // the body, and turns by that angle.
    ExpectNear(Arm().world.Apply({1, 0}) - Arm().SkeletonPosition(), Vector2{0, 2}.Rotated(45), "posed world");
}

TEST_F(SkeletonTest, LoopingWrapsAndCompletesEveryLoop) {
    std::vector<std::string> journal;
    state.onComplete.Add([&](TrackEntry& e) { journal.push_back("complete " + std::string(e.name)); });
    state.onEvent.Add([&](TrackEntry&, std::string_view name) { journal.push_back(std::string(name)); });
    TrackEntry* entry = state.SetAnimation(0, "swing", true);
    ASSERT_NE(entry, nullptr);
    // Passes the event at 0.5 s and the loop end at 1 s, giving the journal's first two entries.
    for (int i = 0; i < 5; ++i) Step(0.25f);  // 1.25 s
    EXPECT_NEAR(entry->AnimationTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(Arm().pose.rotation, 45.0f, 1e-3f);
    EXPECT_TRUE(entry->IsComplete());
    // The large step crosses 1.5, 2.0 and 2.5 s, adding hit, complete, hit.
    Step(1.5f);  // to 2.75 s in one step: the events and the loop end on the way, in time order
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "complete swing", "hit", "complete swing", "hit"}));
    // trackTime keeps counting across loops; only AnimationTime wraps, to 0.25 after the first
    // five steps.
    EXPECT_NEAR(entry->trackTime, 2.75f, 1e-5f);
    EXPECT_EQ(state.GetCurrent(0), entry);
}

TEST_F(SkeletonTest, NonLoopingHoldsItsLastFrameAndStaysCurrent) {
    int completes = 0;
    state.onComplete.Add([&](TrackEntry&) { ++completes; });
    TrackEntry* entry = state.SetAnimation(0, "raise", false);
    // Two seconds of a half-second animation: completion is reported once, not again on each step
    // past the end.
    for (int i = 0; i < 8; ++i) Step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(state.GetCurrent(0), entry);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(entry->AnimationTime(), 0.5f);
    EXPECT_EQ(Arm().pose.y, 1.0f);
}

TEST_F(SkeletonTest, AHigherTrackOverridesOnlyWhatItKeys) {
    struct Case {
        const char* track1;
        float armRotation, armY;
    };
    // Wave on track 0 keys the arm to 90. Point replaces that with 30 rather than adding up to
    // 120; raise keys only translation, so the 90 stays.
    for (const Case c : {Case{"point", 30.0f, 0.0f}, Case{"raise", 90.0f, 1.0f}}) {
        SCOPED_TRACE(c.track1);
        state.ClearTracks();
        state.SetAnimation(0, "wave", true);
        state.SetAnimation(1, c.track1, false);
        // Longer than raise, which does not loop and so holds its last key, y = 1.
        Step(1.0f);
        EXPECT_NEAR(Arm().pose.rotation, c.armRotation, 1e-4f);
        EXPECT_NEAR(Arm().pose.y, c.armY, 1e-4f);
        // The body's setup y of 2 plus wave's offset of 1.
        EXPECT_NEAR(Body().pose.y, 3.0f, 1e-4f) << "the body is left to track 0";
    }
    state.ClearTrack(1);
    Step(0.1f);
    EXPECT_NEAR(Arm().pose.rotation, 90.0f, 1e-4f);
    // Raise had lifted the arm to 1; with its track cleared, y is back at the setup value.
    EXPECT_EQ(Arm().pose.y, 0.0f);
    state.ClearTracks();
    Step(0.1f);
    EXPECT_EQ(Arm().pose.rotation, 0.0f) << "no entries: setup pose";
    EXPECT_EQ(Body().pose.y, 2.0f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletonTest, AHandlerCanReplaceTheEntryThatCompletes) {
    state.onComplete.Add([&](TrackEntry& e) {
        // Replaces the entry on the very track that is being advanced. The name test keeps swing's
        // own loop ends from restarting it.
        if (e.name == "raise") state.SetAnimation(0, "swing", true);
    });
    state.SetAnimation(0, "raise", false);
    Step(0.75f);  // raise ends at 0.5; the rest of the step is not played into swing
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->name, "swing");
    EXPECT_EQ(state.GetCurrent(0)->AnimationTime(), 0.0f);
    Step(0.25f);
    EXPECT_NEAR(Arm().pose.rotation, 45.0f, 1e-3f);
    // Swing does not key translation, so the height of 1 reached by raise must not linger.
    EXPECT_EQ(Arm().pose.y, 0.0f);
}

TEST_F(SkeletonTest, SkinsSwitchAttachmentsAndFallBackToDefault) {
    // Both references are kept across SetSkin: the slots stay in place and only what shapes points
    // to changes.
    const Slot& arm = *skeleton.FindSlot("arm");
    const Slot& body = *skeleton.FindSlot("body");
    ASSERT_NE(arm.shapes, nullptr);
    EXPECT_EQ(arm.shapes->front().kind, ShapeKind::RoundedRect);
    EXPECT_TRUE(skeleton.SetSkin("red"));
    ASSERT_NE(arm.shapes, nullptr);
    EXPECT_EQ(arm.shapes->front().kind, ShapeKind::Circle);
    EXPECT_EQ(arm.shapes->front().fill, (Color{1, 0, 0, 1}));
    ASSERT_NE(body.shapes, nullptr) << "the red skin has no body: the default's";
    // 0.5 is the radius of the default skin's body circle.
    EXPECT_EQ(body.shapes->front().size.x, 0.5f);
    // An unknown skin is refused and leaves the current one in use.
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.Skin()->name, "red");
}

TEST_F(SkeletonTest, SlotTimelinesColourAndHideUntilCleared) {
    Slot& arm = *skeleton.FindSlot("arm");
    Slot& body = *skeleton.FindSlot("body");
    arm.color = {0.2f, 0.4f, 0.6f, 1.0f};  // the game's tint
    state.SetAnimation(0, "flash", true);
    Step(0.5f);
    EXPECT_EQ(arm.poseColor, (Color{1, 1, 0.5f, 1}));
    EXPECT_FALSE(body.visible);
    EXPECT_EQ(arm.color, (Color{0.2f, 0.4f, 0.6f, 1.0f})) << "animation does not touch the tint";
    // Taken while only the arm shows: its upright bar is 0.5 x 2 = 1 wide, against 2 for the body
    // circle.
    const Rect hidden = skeleton.Bounds();
    state.ClearTracks();
    Step(0.1f);
    EXPECT_EQ(arm.poseColor, Color::White());
    EXPECT_TRUE(body.visible);
    EXPECT_GT(skeleton.Bounds().width, hidden.width) << "the body shows again";
    // Clearing the tracks resets poseColor and visibility but not the tint; this call returns the
    // tint to the slot's setup colour.
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(arm.color, (Color{1.0f, 0.5f, 0.5f, 1.0f}));
}

// The reach the visibility test takes before it knows whether it needs the exact bounds: it
// must hold them in every pose (else an art piece at a view's edge would count as unseen), and
// stay close to them (else every piece near a view would pay for its exact bounds).
TEST_F(SkeletonTest, TheReachBoxHoldsTheBoundsInEveryPose) {
    struct Case {
        const char* what;
        LocalPose body, arm;
        bool bodyShown;
    };
    const Case cases[] = {
        {"setup pose", {}, {0.4f, 0.2f, -20}, true},
        {"turned", {0, 0, 37}, {0.4f, 0.2f, 110}, true},
        {"far from the origin", {250.0f, -1200.0f, 15}, {0.4f, 0.2f, -75}, true},
        {"stretched and mirrored", {1, 2, 200, -1.5f, 0.25f}, {0.4f, 0.2f, 45, 3.0f, -2.0f}, true},
        {"squashed to almost nothing", {0, 0, 10, 1e-4f, 1e-4f}, {0.4f, 0.2f, 0, 1, 1}, true},
        {"body hidden", {3, 3, 90}, {0.4f, 0.2f, 30}, false},
    };
    for (const Case& c : cases) {
        // Poses are written directly and only the world transforms updated. Step would not do
        // here, as Apply would overwrite them with the setup pose.
        Body().pose = c.body;
        Arm().pose = c.arm;
        skeleton.FindSlot("body")->visible = c.bodyShown;
        skeleton.UpdateWorldTransform();
        const Rect bounds = skeleton.Bounds();
        const Rect reach = skeleton.ReachBox();
        // The comparisons have no tolerance: the reach must hold the bounds even after rounding,
        // including far from the origin, where floats are coarser.
        EXPECT_LE(reach.x, bounds.x) << c.what;
        EXPECT_LE(reach.y, bounds.y) << c.what;
        EXPECT_GE(reach.x + reach.width, bounds.x + bounds.width) << c.what;
        EXPECT_GE(reach.y + reach.height, bounds.y + bounds.height) << c.what;
        // A box per slot rather than per shape: larger only where a slot's shapes leave room.
        EXPECT_LE(reach.width * reach.height, 4.0f * bounds.width * bounds.height + 1e-3f) << c.what;
    }
    skeleton.FindSlot("body")->visible = false;
    skeleton.FindSlot("arm")->visible = false;
    EXPECT_TRUE(skeleton.ReachBox().SameBitsAs(skeleton.Bounds())) << "nothing shows: both are the empty box at the origin";
}

TEST_F(SkeletonTest, MisspeltNamesAreRefused) {
    // An unknown animation name gives null and leaves the track empty, whereas building data on an
    // unknown bone throws.
    EXPECT_EQ(state.SetAnimation(0, "swim", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_THROW(data->AddSlot("leg", "thigh"), std::invalid_argument);
    EXPECT_THROW(data->AddAnimation("kick", 1.0f).Bone("leg", PoseTimeline::Rotation({{0, 0}})), std::invalid_argument);
}

}  // namespace
