/*
 * Checks the camera's mapping between world and pixels in both directions, and how a follow camera
 * trails its target. The follow tests place a target, run fixed frames of a sixtieth of a second
 * and read back where the rig went.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/FollowCamera.h"

using namespace engine;

using CameraTest = RenderFixture;

TEST_F(CameraTest, WorldAndScreenMapOntoEachOtherWithWorldUpOnTop) {
    camera.GetTransform().SetLocalPosition({3, -2, -10});
    const Vector2 viewport{800, 400};  // 40 pixels per world unit
    // An orthographicSize of 5 is half the height, so the view is 10 high and, at aspect 2, 20
    // wide. Around (3, -2) that starts at (-7, -7).
    const Rect view = camera.ViewRect(2.0f);
    EXPECT_FLOAT_EQ(view.x, -7);
    EXPECT_FLOAT_EQ(view.y, -7);
    EXPECT_FLOAT_EQ(view.width, 20);
    EXPECT_FLOAT_EQ(view.height, 10);

    const struct {
        Vector2 world;
        Vector2 pixel;
    } cases[] = {
        {{3, -2}, {400, 200}},  // the camera's position is the centre
        {{-7, 3}, {0, 0}},      // the view's top-left corner is the pixel origin
        {{13, -7}, {800, 400}},
        {{4, -1}, {440, 160}},  // one unit right and up: right and up on screen
    };
    for (const auto& c : cases) {
        // World (4, -1) is 11 units right of the view's left edge and 4 below its top, which gives
        // pixel (440, 160).
        const Vector2 p = camera.WorldToScreen(c.world, viewport);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
        const Vector2 back = camera.ScreenToWorld(p, viewport);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        // The affine form has to agree with WorldToScreen, or what is drawn and what is picked
        // would drift apart.
        const Vector2 viaAffine = camera.WorldToPixel(viewport).Apply(c.world);
        EXPECT_NEAR(viaAffine.x, p.x, 1e-3f);
        EXPECT_NEAR(viaAffine.y, p.y, 1e-3f);
    }
}

namespace {
class FollowCameraTest : public RenderFixture {
protected:
    FollowCameraTest() {
        rig.transform.SetLocalPosition({0, 0, -10});
        follow.target = &targetObject.transform;
    }
    // rig has to stay above follow, which is created on it while the members initialise.
    Object& rig = scene.CreateObject("rig");
    FollowCamera& follow = rig.AddComponent<FollowCamera>();
    Object& targetObject = scene.CreateObject("target");
    Vector2 RigXY() const { return rig.transform.Position().XY(); }
};
}  // namespace

TEST_F(FollowCameraTest, ZeroDampingSnapsAndKeepsDepth) {
    follow.damping = 0.0f;
    targetObject.transform.SetLocalPosition({5, 3, 0});
    Frame();
    EXPECT_EQ(RigXY(), (Vector2{5, 3}));
    // The target's depth is 0; following must leave the rig's own -10 alone.
    EXPECT_EQ(rig.transform.Position().z, -10.0f);
}

TEST_F(FollowCameraTest, DampingConvergesMonotonicallyWithoutOvershoot) {
    follow.damping = 0.2f;
    targetObject.transform.SetLocalPosition({10, -4, 0});
    float previous = Vector2::Distance(RigXY(), {10, -4});
    // The distance starts at about 10.8 and must shrink on every frame, so a single step past the
    // target or a stall fails.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        const float distance = Vector2::Distance(RigXY(), {10, -4});
        ASSERT_LT(distance, previous) << "frame " << frame;
        ASSERT_LE(RigXY().x, 10.0f);
        previous = distance;
    }
    EXPECT_LT(previous, 0.01f) << "two seconds are ten time constants";
}

TEST_F(FollowCameraTest, LookAheadLeadsAMovingTargetAndNullTargetStays) {
    follow.damping = 0.0f;
    follow.lookAhead = 0.5f;
    const float speed = 6.0f;  // world units per second along +x
    for (int frame = 1; frame <= 180; ++frame) {
        targetObject.transform.SetLocalPosition({speed * frame / 60.0f, 0, 0});
        Frame();
    }
    // With no damping the look-ahead is the sole offset: 6 units per second times 0.5 seconds puts
    // the rig 3 units ahead.
    const float lead = RigXY().x - targetObject.transform.LocalPosition().x;
    EXPECT_NEAR(lead, speed * follow.lookAhead, 0.05f) << "velocity smoothing has settled after 3 s";
    EXPECT_NEAR(RigXY().y, 0.0f, 1e-5f);

    follow.target = nullptr;
    const Vector2 before = RigXY();
    targetObject.transform.SetLocalPosition({-50, 20, 0});
    Frame();
    EXPECT_EQ(RigXY(), before);
}
