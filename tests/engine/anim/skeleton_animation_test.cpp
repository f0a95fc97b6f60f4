/*
 * Tests the component that plays a skeleton's animations on a scene object: its clock, its world
 * bounds, bones bound to transforms, and drawing. A test starts an animation on track 0 through
 * State(), lets scene frames advance and pose the skeleton, then reads bones, bounds or pixels. A
 * frame of zero length poses without moving time, which the tests use to read a pose at an exact
 * moment. Bone positions are relative to the object, while bounds are in world space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/backend/headless/HeadlessTarget.h"
#include "engine/core/Scene.h"
#include "tests/engine/anim/TwoBoneSkeleton.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class SkeletonAnimationTest : public testing::Test {
protected:
    SkeletonAnimationTest() {
        // Added to this fixture's own data only, and before SetData hands it to the component.
        data->AddAnimation("tint", 1.0f).SlotColor("body", {{{0.0f, {1, 1, 0.5f, 1}}}});
        object.transform.SetLocalPosition({-1.0f, -2.0f, 0.0f});  // puts the body bone at the world origin
        fighter.SetData(data);
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            scene.Step(dt);
            scene.EndFrame();
        }
    }
    float ArmRotation() { return fighter.FindBone("arm")->pose.rotation; }

    std::shared_ptr<SkeletonData> data = MakeTwoBoneSkeleton();
    Scene scene;
    Object& object = scene.CreateObject("fighter");
    SkeletonAnimation& fighter = object.AddComponent<SkeletonAnimation>();
};

TEST_F(SkeletonAnimationTest, AdvancesByScaledTimeAndFreezesWhenNotAnimating) {
    TrackEntry* entry = fighter.State().SetAnimation(0, "swing", true);
    fighter.timeScale = 0.5f;
    // Half a second at half speed is 0.25 s of swing, midway between the keys 0 and 90.
    Frames(2, 0.25f);
    EXPECT_NEAR(entry->trackTime, 0.25f, 1e-6f);
    EXPECT_NEAR(ArmRotation(), 45.0f, 1e-3f);

    fighter.animating = false;
    Frames(3, 0.25f);
    EXPECT_NEAR(entry->trackTime, 0.25f, 1e-6f) << "time stands still";
    EXPECT_NEAR(ArmRotation(), 45.0f, 1e-3f) << "and so does the pose";
    fighter.animating = true;
    // Resumes from 0.25 s without catching up on the frozen frames, reaching the 90 degree key at
    // 0.5 s.
    Frames(2, 0.25f);
    EXPECT_NEAR(ArmRotation(), 90.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, WorldBoundsFollowThePoseAndTheObject) {
    fighter.State().SetAnimation(0, "swing", false);
    Frames(1, 0.0f);
    const Rect setup = fighter.WorldBounds();
    // Setup pose: the body circle (radius 1) at the origin, the arm bar straight up to y = 4.
    EXPECT_NEAR(setup.x, -1.0f, 1e-4f);
    EXPECT_NEAR(setup.y, -1.0f, 1e-4f);
    EXPECT_NEAR(setup.y + setup.height, 4.0f, 1e-4f);
    Frames(2, 0.25f);  // arm turned 90 more: it points to -x, from (0, 2) to (-2, 2)
    const Rect swung = fighter.WorldBounds();
    EXPECT_NEAR(swung.x, -2.0f, 1e-3f);
    // The bar is 0.5 thick and scaled by 2, so it now spans y 1.5 to 2.5; in the setup pose the
    // top was 4.
    EXPECT_LT(swung.y + swung.height, 3.0f);
    object.transform.SetLocalPosition(object.transform.LocalPosition() + Vector3{10.0f, 0.0f, 0.0f});
    // No frame runs after the move, so the bounds must use the object's current transform: -2 + 10
    // = 8.
    EXPECT_NEAR(fighter.WorldBounds().x, 8.0f, 1e-3f);
}

TEST_F(SkeletonAnimationTest, ABoundBoneFollowsItsTransformWhateverItsParentDoes) {
    Object& pivot = scene.CreateObject("pivot", &object);
    pivot.transform.SetLocalPosition({1.0f, 0.0f, 0.0f});
    Object& hand = scene.CreateObject("hand", &pivot);
    hand.transform.SetLocalPosition({0.5f, 0.5f, 0.0f});
    hand.transform.SetLocalRotation(30.0f);
    fighter.BindBone("arm", hand.transform);  // the arm's parent, the body, is turned and scaled
    fighter.State().SetAnimation(0, "swing", false);
    Frames(1, 0.25f);  // the swing turns the arm 45 degrees from where it is put

    const Bone& arm = *fighter.FindBone("arm");
    // Pivot (1, 0) plus hand (0.5, 0.5), in the fighter object's space; the object's own (-1, -2)
    // does not enter.
    ExpectNear(arm.SkeletonPosition(), {1.5f, 0.5f});
    // ApplyVector leaves out the translation, so the length shows the scale and the angle the
    // rotation. Unbound, the arm would have length 2 and angle 90 + 45 = 135.
    const Vector2 axis = arm.world.ApplyVector({1, 0});
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-4f) << "the body's scale does not reach it";
    EXPECT_NEAR(std::atan2(axis.y, axis.x) * RAD2DEG, 30.0f + 45.0f, 1e-3f);

    // Moves the parent of the bound transform, not the transform itself, so the binding has to
    // follow the whole chain.
    pivot.transform.SetLocalPosition(pivot.transform.LocalPosition().WithY(2.0f));
    Frames(1, 0.0f);
    ExpectNear(fighter.FindBone("arm")->SkeletonPosition(), {1.5f, 2.5f});
}

TEST_F(SkeletonAnimationTest, DrawsSlotsTintedBySlotAnimationAndRendererColours) {
    // Three different colours in three places, so a factor that is left out changes at least one
    // channel of the body probe.
    fighter.FindSlot("body")->color = {1.0f, 0.5f, 0.25f, 1.0f};
    fighter.color = {0.5f, 1.0f, 1.0f, 1.0f};
    fighter.State().SetAnimation(0, "tint", true);
    Frames(1, 0.1f);

    std::string error;
    const auto target = HeadlessTarget::Create(64, 64, &error);
    // Stops the test here, since the target is dereferenced next.
    ASSERT_NE(target, nullptr) << error;
    Painter& painter = target->GetPainter();
    painter.Clear(Color::Black());
    painter.SetTransform({8.0f, 0.0f, 0.0f, -8.0f, 32.0f, 32.0f});  // 8 pixels a unit, y up, origin centred
    fighter.Draw(painter);
    PixelImage image;
    ASSERT_TRUE(target->ReadPixels(image, &error)) << error;

    struct Probe {
        const char* what;
        int x, y;
        Rgba8 expected;
    };
    // A world point (x, y) lands on pixel (32 + 8x, 32 - 8y): (0, 3) gives (32, 8) and (2, -2)
    // gives (48, 48). The shapes are white, so the pixels show the tint product alone.
    const Probe probes[] = {
        // tint (1, 0.5, 0.25) x animation (1, 1, 0.5) x renderer (0.5, 1, 1)
        {"body at the origin", 32, 32, {128, 128, 32, 255}},
        // setup tint (1, 0.5, 0.5) x renderer (0.5, 1, 1), drawn where the arm bone puts it
        {"arm bar at (0, 3)", 32, 8, {128, 128, 128, 255}},
        {"nothing at (2, -2)", 48, 48, {0, 0, 0, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const Rgba8 got = image.At(p.x, p.y);
        // The tolerance covers rounding: 0.5 x 255 is 127.5 and 0.125 x 255 is about 31.9.
        EXPECT_NEAR(got.r, p.expected.r, 3);
        EXPECT_NEAR(got.g, p.expected.g, 3);
        EXPECT_NEAR(got.b, p.expected.b, 3);
    }
}

}  // namespace
